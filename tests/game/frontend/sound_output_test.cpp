/*
 * Checks the sound the game really gives out, by recording the mixed output to a file and
 * measuring its peaks. A Recorder has to exist before the sounds it is to hear. Its questions all
 * read on through Peak, which takes up the file where the last call stopped, so the order of calls
 * in a test is part of its meaning. The last test records nothing and looks at the playing
 * components instead.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/footstep_player.h"
#include "engine/audio/synthesiser.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/frontend/audio_manager.h"
#include "game/units/unit_qn.h"
#include "playtest/player.h"
#include "support/battle_fixture.h"

namespace sixfold {
namespace {

constexpr float kAudible = 0.02F;
constexpr float kClipped = 0.95F;

/// A real device that writes to a file, several times faster than it would play.
class Recorder {
public:
    Recorder() {
        // SDL reads these when the audio device is opened, so they are set before `device_` is
        // filled; `path_` is already initialised when the constructor's body runs.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "3", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
        device_.emplace();
        unsetenv("SDL_AUDIODRIVER");
    }

    /// Lets `seconds` more be written, and gives the highest sample since the last call, from 0 to 1.
    float Peak(float seconds) {
        constexpr std::size_t kBytesPerFrame = 2 * sizeof(std::int16_t);
        // The wait counts from what is written by now, but the reading starts at `bytesRead_`, so
        // sound made between two calls is measured too. A frame is two 16-bit samples, 4 bytes, so
        // half a second at rate r adds 2r bytes.
        const std::size_t end = std::filesystem::file_size(path_) + std::size_t(seconds * kSampleRate) * kBytesPerFrame;
        while (std::filesystem::file_size(path_) < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));

        std::vector<std::int16_t> samples((end - bytesRead_) / sizeof(std::int16_t));
        // `std::exchange` yields the old offset to seek to and stores the new one; `samples` was
        // sized above, while `bytesRead_` still held the old value.
        std::ifstream(path_, std::ios::binary)
            .seekg(std::streamoff(std::exchange(bytesRead_, end)))
            .read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(std::int16_t)));
        int peak = 0;
        for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(sample));
        return float(peak) / kFullScale;
    }

    /// Sounds are made on other threads, so how soon one is heard depends on the machine.
    bool HearsAbove(float level) {
        constexpr int kPatienceSeconds = 120;
        for (int second = 0; second < kPatienceSeconds; ++second) {
            const float peak = Peak(1);
            EXPECT_LT(peak, kClipped);
            if (peak > level) return true;
        }
        return false;
    }

    /// Whether a second is silent once what is under way has had `settling` seconds to pass.
    bool FallsSilent(float settling = 0.5F) {
        // This peak is thrown away; reading it moves `bytesRead_` past the sound that is dying
        // out. The next must be exactly 0, so even a sample of 1 fails.
        Peak(settling);
        return Peak(1) == 0;
    }

private:
    // The order matters: `path_` is built from `folder_`, and `device_`, declared last, is
    // destroyed first, so the device is gone before the folder is.
    TempFolder folder_;
    std::string path_ = folder_.Path() + "/output.raw";
    std::size_t bytesRead_ = 0;
    std::optional<AudioDevice> device_;
};

class SoundOutputTest : public BattleTest {
protected:
    static Asset<AudioClip> Sound(std::string_view name) { return Assets<AudioClip>::Find(name); }
};

TEST_F(SoundOutputTest, EffectsAndMusicEachFollowTheirOwnVolume) {
    Recorder recorder;
    Prefs().SetFlag("Play Ambiant Sounds", true);
    LoadObjects("Sound: {base: Audio/Camp}");
    AudioManager::SetSFXVolume(0);
    Step();
    recorder.Peak(0.5F);
    EXPECT_TRUE(recorder.HearsAbove(kAudible)) << "the music";

    AudioManager::SetMusicVolume(0);
    AudioManager::PlaySound(Sound("explosion"));
    Step();
    EXPECT_TRUE(recorder.FallsSilent());

    AudioManager::SetSFXVolume(0.5F);
    AudioManager::PlaySound(Sound("sword-hit"));
    EXPECT_TRUE(recorder.HearsAbove(kAudible)) << "the effect";
}

TEST_F(SoundOutputTest, ABusyBattleAtFullVolumeIsLoudButNeverClips) {
    Recorder recorder;
    StartBattle(R"(
        board: {map: "P a b\nP a b\nP a b"}
        units: {a: Orc Brute, b: Goblin Bomber})");
    AudioManager::SetSFXVolume(1);
    AudioManager::SetMusicVolume(1);
    EndTurn();
    EXPECT_TRUE(recorder.HearsAbove(kAudible));

    // As loops, the whole pool is sure to sound at once.
    for (int slot = 0; slot < AudioManager::kPoolSize; ++slot) AudioManager::PlaySoundLoop(Sound("explosion"));
    // HearsAbove also expects each second to stay under 0.95, so the peak has to land between 0.8
    // and that.
    EXPECT_TRUE(recorder.HearsAbove(0.8F));
    EXPECT_LT(recorder.Peak(2), kClipped);
}

TEST_F(SoundOutputTest, APieceRunsOnIntoTheNextSceneAndGivesWayToANewerOne) {
    // After its one chord the piece rests for minutes, so any later sound would be a fresh start.
    AddContent(R"(
sound chord:
  score:
    tempo: 120
    beats: 600
    parts: {horn: {instrument: horn, volume: 1}}
    sections: {Only: {chords: C, horn: "x:4 r:596"}}
sound hush: {base: chord, score: {sections: {Only: {horn: "r:600"}}}}
)");
    Recorder recorder;
    LoadObjects("Sound: {AudioManager: {musicList: [chord]}}");
    ASSERT_TRUE(recorder.HearsAbove(kAudible));
    // At 120 beats a minute the chord's 4 beats last 2 seconds and the 596 beats of rest 298, so
    // the silence after 8 seconds is the piece resting, not its end.
    ASSERT_TRUE(recorder.FallsSilent(8));
    LoadObjects("Sound: {AudioManager: {musicList: [chord]}}");
    EXPECT_LT(recorder.Peak(4), kAudible);

    LoadObjects("Sound: {base: Audio/Battle}");
    ASSERT_TRUE(recorder.HearsAbove(kAudible));
    // `hush` is nothing but rest, so it shows itself by the battle music falling silent under it;
    // stopping it by the returned number must bring that music back.
    const int cue = AudioManager::PlaySound(Sound("hush"));
    EXPECT_TRUE(recorder.FallsSilent(2));
    AudioManager::StopSound(cue);
    EXPECT_TRUE(recorder.HearsAbove(kAudible));
}

TEST_F(SoundOutputTest, WithoutAnInstrumentBankTheEffectsStillPlay) {
    // Set before the Recorder is made and unset after its scope has closed, so the device lives
    // wholly under these values and later tests do not inherit them.
    setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
    setenv("SDL_SOUNDFONTS", "/no such bank.sf2", 1);
    {
        Recorder recorder;
        LoadObjects("Sound: {base: Audio/Story}");
        recorder.Peak(2);
        AudioManager::PlaySound(Sound("sword-hit"));
        EXPECT_TRUE(recorder.HearsAbove(kAudible));
    }
    unsetenv("SDL_FORCE_SOUNDFONTS");
    unsetenv("SDL_SOUNDFONTS");
}

TEST_F(SoundOutputTest, ABattleSoundsOfItsBiomeAndStepsEndWithTheRun) {
    withScreens = true;
    Prefs().SetFlag("Play Ambiant Sounds", true);
    StartBattle(R"(
        biome: fortress
        board: {map: "P . . . . . . . . a"}
        units: {a: Post})");
    EXPECT_EQ(AudioManager::audioObject.front().source->clip, Sound("ambience-fortress"));

    const Ref<FootstepPlayer> steps = FindFirst<FootstepPlayer>();
    EXPECT_EQ(steps->ground, int(GroundType::metal));
    Hero(0)->Move(At(2, 0), false);
    EXPECT_TRUE(RunUntil([steps] { return steps->IsPlaying(); }, 3));
    RunUntilIdle();
    EXPECT_FALSE(steps->IsPlaying());
}

} // namespace
} // namespace sixfold
