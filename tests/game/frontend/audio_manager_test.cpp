/*
 * Plays short made-up sounds through the audio manager and checks which slot, volume and clip they
 * end up with. A sound asked for gets the ID of a slot in a shared pool, and the slot is given
 * back when the sound ends or is stopped. Volumes go through the preferences, so a manager loaded
 * later takes them up. The last tests cover the menu music, which outlives its scene, and a player
 * for single clips.
 */
#include "game/frontend/audio_manager.h"

#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/clip_player.h"
#include "game/frontend/music_player.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

class AudioManagerTest : public EngineTest {
protected:
    // The lengths 1, 2 and 3 differ, so a test can tell from the time passed which sound must have
    // ended.
    AudioManagerTest() {
        AddContent(R"(
sound one: {layers: [{length: 1}]}
sound two: {layers: [{length: 2}]}
sound air: {layers: [{length: 3}]}
)");
    }

    static Asset<AudioClip> Sound(std::string_view name) { return Assets<AudioClip>::Find(name); }
    // An ID outside the pool makes at() throw, so a wrong ID ends the test instead of reading past
    // the pool.
    static AudioSource& Source(int ID) { return *AudioManager::audioObject.at(ID).source; }
    static bool InUse(int ID) { return AudioManager::audioObject.at(ID).inUse; }
    void LoadManager(const std::string& fields) {
        LoadObjects("Sound: {base: Audio/Scene, AudioManager: {" + fields + "}}");
    }
};

TEST_F(AudioManagerTest, TheFirstSoundMakesAManagerAndFreesItsSlotWhenItEnds) {
    EXPECT_EQ(AudioManager::PlaySound(nullptr), AudioManager::kNoSound);
    // -1 and kPoolSize lie just outside the pool, and slot 0 has nothing playing. Stopping them
    // must do nothing.
    for (const int ID : {-1, 0, AudioManager::kPoolSize}) AudioManager::StopSound(ID);

    EXPECT_EQ(AudioManager::PlaySound(Sound("one")), 0);
    EXPECT_EQ(AudioManager::PlaySound(Sound("two")), 1);
    EXPECT_EQ(Prefs().GetString("SFXText"), "50%");
    // 1.2 lies between the two lengths: "one" has ended and freed slot 0, while "two" still holds
    // slot 1.
    Run(1.2F);
    EXPECT_FALSE(InUse(0));
    EXPECT_TRUE(InUse(1));
}

TEST_F(AudioManagerTest, ASoundAskedForBeforeTheScenesManagerWakesStillUsesIt) {
    struct Early final : Component {
        void OnWake() override { AudioManager::PlaySound(Sound("one")); }
    };
    // First stands before Sound and so wakes first. The stage stays inactive until Early has been
    // added, so that both wake in the one SetActive call.
    LoadObjects("Stage: {active: false, children: {First: {}, Sound: {AudioManager: {groundType: metal}}}}");
    const Ref<Object> stage = SceneRoots().back();
    stage->FindChild("First")->Add<Early>();
    stage->SetActive(true);
    EXPECT_EQ(FindAll<AudioManager>().size(), 1U);
    // The metal ground comes from the scene's text, so the manager in use is the scene's and not
    // one made up for the early call.
    EXPECT_EQ(AudioManager::instance->groundType, GroundType::metal);
    EXPECT_TRUE(InUse(0));
}

TEST_F(AudioManagerTest, ASourceOutlivesTheUnitThatSpokeThroughIt) {
    LoadManager("");
    const Ref<Object> speaker = Object::Create("Speaker");
    const int ID = AudioManager::PlaySound(Sound("one"), speaker);
    DestroyNow(speaker);
    // The source belongs to the pool and not to the speaker, so destroying the speaker must not
    // cut the sound off.
    EXPECT_TRUE(Source(ID).IsPlaying());
    EXPECT_EQ(Source(ID).group, MixerGroup::Voice);
}

TEST_F(AudioManagerTest, OnlyFootstepsAreQuiet) {
    LoadManager("");
    // Footsteps are held to 0.4: a setting of 0.8 gives 0.4, while 0.3 is already below and stays
    // 0.3.
    for (const auto& [listener, expected] : {std::pair{0.8F, 0.4F}, std::pair{0.3F, 0.3F}}) {
        AudioManager::SetSFXVolume(listener);
        const int ID = AudioManager::PlayFootStepLoop(Sound("one"));
        EXPECT_FLOAT_EQ(Source(ID).volume, expected);
        AudioManager::StopSound(ID);
    }
    // The setting is still 0.3 here, yet the source plays at 1, so an ordinary sound does not
    // carry the setting in its own volume.
    EXPECT_FLOAT_EQ(Source(AudioManager::PlaySound(Sound("one"))).volume, 1);
}

TEST_F(AudioManagerTest, AFullPoolGivesUpAOneShotAndALateReleaseSparesTheNewSound) {
    // Has to be set before the manager loads, as the ambience must take slot 0 then.
    Prefs().SetFlag("Play Ambiant Sounds", true);
    LoadManager("ambienceClip: air");
    for (int i = 1; i < AudioManager::kPoolSize; ++i) AudioManager::PlaySound(Sound("one"));
    // Slot 0 holds the ambience and the others hold one-shots, so the loop takes the first
    // one-shot's place, slot 1.
    EXPECT_EQ(AudioManager::PlaySoundLoop(Sound("two")), 1);
    // At 1.5 the one-shots of length 1 are over. The release still due for the sound that was
    // pushed out of slot 1 must not free the loop that now plays there, while slot 2 is freed as
    // usual.
    Run(1.5F);
    EXPECT_EQ(Source(0).clip, Sound("air"));
    EXPECT_TRUE(InUse(1));
    EXPECT_FALSE(InUse(2));
}

TEST_F(AudioManagerTest, TheMusicListGoesRoundAndIgnoresTheEffectsVolume) {
    LoadManager("musicList: [one, two], ambienceClip: air");
    EXPECT_FALSE(InUse(0)) << "ambience needs its option";
    const Ref<AudioSource> music = AudioManager::instance->musicSource;
    // "one" plays until 1 and "two" until 3. At 1.5 the second is heard, and at 3.5 the list has
    // started again.
    Run(1.5F);
    EXPECT_EQ(music->clip, Sound("two"));
    Run(2);
    EXPECT_EQ(music->clip, Sound("one"));

    AudioManager::SetSFXVolume(0);
    EXPECT_GT(music->HeardVolume(), 0);
    EXPECT_EQ(Source(AudioManager::PlaySound(Sound("one"))).HeardVolume(), 0);
}

TEST_F(AudioManagerTest, VolumesAreStoredButMusicOnlyWhereItPlays) {
    LoadManager("");
    AudioManager::SetSFXVolume(0.75F);
    // This manager has no music list, so the request changes nothing and the text keeps its 50%.
    AudioManager::SetMusicVolume(0.25F);
    EXPECT_EQ(Prefs().GetFloat("Sound"), 0.75F);
    EXPECT_EQ(Prefs().GetString("SFXText"), "75%");
    EXPECT_EQ(Prefs().GetString("MusicText"), "50%");

    // A second manager must find the stored effects volume, and with a list of its own it does
    // accept the music volume.
    LoadManager("musicList: [one]");
    EXPECT_EQ(AudioManager::GetSFXVolume(), 0.75F);
    AudioManager::SetMusicVolume(0.25F);
    EXPECT_EQ(AudioManager::GetMusicVolume(), 0.25F);
    EXPECT_EQ(Prefs().GetString("MusicText"), "25%");
}

TEST_F(AudioManagerTest, CuesFollowTheBattle) {
    LoadManager("newRoundSound: one, gameWonSound: two, gameLostSound: air");
    for (const int round : {1, 2}) {
        GameControlQN::roundCounter = round;
        GameControlQN::onNewRoundE.Raise(round);
        // The first round opens without the cue, and the second plays it.
        EXPECT_EQ(InUse(0), round == 2);
    }
    GameControlQN::playerFactionExisted = false;
    GameControlQN::onBattleEndE.Raise(1);
    // The round's cue lasts 1 and has left slot 0 by now. The cue for the end of the battle comes
    // between 3.8 and 4.2 after the event, and takes that slot.
    Run(3.8F);
    EXPECT_FALSE(InUse(0));
    Run(0.4F);
    EXPECT_EQ(Source(0).clip, Sound("two"));
}

TEST_F(AudioManagerTest, TheFailedActionCueNeedsTheScenesManagerAndItsClip) {
    AudioManager::PlayActionFailedSound();
    EXPECT_FALSE(AudioManager::instance) << "a cue makes no manager of its own";

    LoadManager("actionFailedSound: two");
    AudioManager::PlayActionFailedSound();
    EXPECT_EQ(Source(0).clip, Sound("two"));
    AudioManager::StopSound(0);

    // A manager without the clip must stay silent too, and must not hold on to a slot.
    AudioManager::instance->actionFailedSound = nullptr;
    AudioManager::PlayActionFailedSound();
    EXPECT_TRUE(std::ranges::none_of(AudioManager::audioObject, &AudioObject::inUse));
}

TEST_F(AudioManagerTest, MenuMusicLastsUntilABattleAndNeverDoubles) {
    struct Case {
        const char* scene;
        bool battleInProgress;
        bool stays;
    };
    // The first two scenes end the music by their names alone, with no battle in progress. Meadow
    // keeps it and Meadow2 ends it because of the flag, while the story and save menu scenes keep
    // it in spite of the flag.
    for (const Case& test :
         {Case{"QV-C99", false, false}, Case{"QV-Bonus99", false, false}, Case{"Meadow", false, true},
          Case{"Meadow2", true, false}, Case{"QV-Story99", true, true}, Case{"QV-SaveMenu", true, true}}) {
        Restart();
        // Cleared first so that the players are loaded outside a battle. The case's own value is
        // set just before its scene loads.
        Prefs().SetInt(SlotKey(" Is Battle in Progress"), 0);
        LoadObjects("Music: {base: Audio/Menu Music}");
        const Ref<MusicPlayer> first = FindFirst<MusicPlayer>();
        LoadObjects("Music: {base: Audio/Menu Music}");
        // The same player is still there and the newcomer is gone, so the music does not start
        // over.
        EXPECT_EQ(FindAll<MusicPlayer>(), std::vector{first});
        LoadObjects("Local: {base: Audio/Menu Music, MusicPlayer: {bePersistant: false}}");
        EXPECT_EQ(FindAll<MusicPlayer>().size(), 2) << "a scene's own player stays beside the one that persists";

        if (!Scenes::Exists(test.scene)) AddContent(std::string("scene ") + test.scene + ": {children: {}}");
        Prefs().SetInt(SlotKey(" Is Battle in Progress"), test.battleInProgress ? 1 : 0);
        LoadScene(test.scene);
        Step();
        // The reference turns false once its object is destroyed, which is how the test sees
        // whether the music went.
        EXPECT_EQ(bool(first), test.stays) << test.scene;
    }
}

TEST_F(AudioManagerTest, AClipPlayerPlaysOnStartOrOnlySetsTheVolume) {
    AudioManager::SetSFXVolume(0.25F);
    LoadObjects(R"(
Plays: {AudioSource: {loop: true}, ClipPlayer: {aSource: ., rndClips: [one], playOnStart: true}}
Waits: {AudioSource: {}, ClipPlayer: {aSource: ., aClip: one, playOnStart: true, justSetVolume: true}}
)");
    const auto sources = FindAll<AudioSource>();
    EXPECT_TRUE(sources.at(0)->IsPlaying());
    // The source was written with loop on. The clip player switches it off for its clip.
    EXPECT_FALSE(sources.at(0)->loop);
    // justSetVolume wins over playOnStart: the source gets the effects volume of 0.25 and stays
    // silent.
    EXPECT_FALSE(sources.at(1)->IsPlaying());
    EXPECT_EQ(sources.at(1)->volume, 0.25F);
}

} // namespace
} // namespace sixfold
