/*
 * Drives the animation, audio and sequencer of units in a simulated battle and reads back animator
 * states, clips, the sound pool and the flags of UIWidgets. Step, Run and RunUntil move time on,
 * so a check on a blend or a clip event comes after one of them. The pool and the flags are shared
 * by the whole battle: the pool is emptied before a sound is looked for, and flags are raised by
 * hand to see who lowers them. withScreens and party are set before the battle starts.
 */
#include <map>

#include "engine/audio/footstep_player.h"
#include "engine/audio/synthesiser.h"
#include "engine/navigation/nav_agent.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/audio_manager.h"
#include "game/party/hero_classes.h"
#include "game/units/battle_sequencer.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"
#include "game/units/unit_qn_audio.h"
#include "support/battle_fixture.h"

namespace sixfold {
namespace {

class UnitPresentationTest : public BattleTest {
protected:
    /// A hero in the open, and a beast, which has a plain clip player.
    void StartDuel() {
        StartBattle(R"(
            board: {map: "P . . . . . . . . a"}
            units: {a: Warg})");
        hero = Hero(0);
        // Column 9 is the last cell of the ten in the map above; the two must change together.
        beast = UnitAt(9, 0);
    }

    static std::string_view StateOf(Ref<UnitQN> unit) { return unit->animationQN->animArray.at(0)->CurrentState(); }

    /// The sounds that the manager's pool holds, which is then emptied.
    static std::vector<std::string> TakeSounds() {
        std::vector<std::string> names;
        for (int ID = 0; ID < AudioManager::kPoolSize; ++ID) {
            const AudioObject& slot = AudioManager::audioObject.at(ID);
            // The name is read before StopSound empties the slot. The list runs by slot number,
            // not by the time at which sounds began.
            if (slot.inUse) names.push_back(slot.source->clip->name);
            AudioManager::StopSound(ID);
        }
        return names;
    }

    // Filled by StartDuel; a test that calls StartBattle itself must fetch its units on its own.
    Ref<UnitQN> hero;
    Ref<UnitQN> beast;
};

TEST_F(UnitPresentationTest, EveryUnitsAttacksReleaseTheWaitingRoutinePromptly) {
    withScreens = true;
    StartDuel();
    const Ref<UIWidgets> hub = UIWidgets::instance;
    for (const std::string& path : Templates::Paths("Units/")) {
        const Ref<Object> unit = Instantiate(Templates::Find(path));
        const Ref<UnitQNAnimation> animation = unit->Get<UnitQNAnimation>();
        Step();
        // Stands in for the routine that waits for the blow: the attack has to lower the flag
        // within 0.6 seconds.
        hub->waitForHit = true;
        animation->PlayMeleeAttack();
        EXPECT_TRUE(RunUntil([hub] { return !hub->waitForHit; }, 0.6F)) << path;
        hub->waitForShoot = true;
        animation->PlayRangeAttack();
        EXPECT_TRUE(RunUntil([hub] { return !hub->waitForShoot; }, 0.6F)) << path;
        // Gone before the next template, or a late event of this unit could lower the flag for
        // that one.
        DestroyNow(unit);
    }
}

TEST_F(UnitPresentationTest, ALongPathIsRunAndAShortOneWalked) {
    StartDuel();
    // Read before PlayMove, which lowers moveSpeed to 0.65 of it for a walk. The run at the end
    // must bring back the full value, so the factor may not pile up from move to move.
    const float fullSpeed = hero->moveSpeed;
    hero->animationQN->PlayMove(4);
    EXPECT_EQ(StateOf(hero), "Walk");
    EXPECT_FLOAT_EQ(hero->moveSpeed, fullSpeed * 0.65F);
    EXPECT_FLOAT_EQ(hero->agent->speed, 3.5F);
    hero->animationQN->StopMove();
    EXPECT_EQ(StateOf(hero), "Idle");

    hero->animationQN->PlayMove(5);
    EXPECT_EQ(StateOf(hero), "Run");
    EXPECT_FLOAT_EQ(hero->moveSpeed, fullSpeed);
}

TEST_F(UnitPresentationTest, AUnitCrouchesOnlyBesideHalfCoverWithNoEnemyNextToIt) {
    struct Case {
        const char* map;
        bool crouches;
    };
    for (const Case test : {Case{"h P . a", true}, Case{"T P . a", false}, Case{"h P a .", false}}) {
        StartBattle(std::string("board: {map: \"") + test.map + "\"}\nunits: {a: Warg}");
        const Ref<UnitQNAnimation> animation = Hero(0)->animationQN;
        animation->GoToCorrectIdle();
        // Time for the blend to finish, as the check asks for exactly 0 or 1.
        Run(1.2F);
        EXPECT_EQ(animation->animArray.at(0)->GetFloat("Blend"), test.crouches ? 1 : 0) << test.map;
    }
}

TEST_F(UnitPresentationTest, AStoppedTurnEndsOnEveryAnimatorAndSettlesIntoCover) {
    StartBattle("board: {map: \"h P . a\"}\nunits: {a: Warg}");
    const Ref<UnitQNAnimation> animation = Hero(0)->animationQN;
    // With no animators both loops would pass without checking anything.
    ASSERT_FALSE(animation->animArray.empty());
    for (const Ref<Animator> animator : animation->animArray) animator->SetBool("Rotating", true);
    // Must lead to the crouch by itself, as nothing here calls GoToCorrectIdle.
    animation->StopRotate();
    for (const Ref<Animator> animator : animation->animArray) EXPECT_FALSE(animator->GetBool("Rotating"));
    Run(1.2F);
    EXPECT_EQ(animation->animArray.at(0)->GetFloat("Blend"), 1);
}

TEST_F(UnitPresentationTest, ACrouchBrokenOffHalfwayIsUndone) {
    StartDuel();
    hero->animationQN->shouldCrouch = true;
    // Too short for the crouch to finish, so the blend is still under way when GoToCorrectIdle, in
    // the open, asks for standing.
    Run(0.5F);
    hero->animationQN->GoToCorrectIdle();
    Run(0.7F);
    EXPECT_EQ(hero->animationQN->animArray.at(0)->GetFloat("Blend"), 0);
}

TEST_F(UnitPresentationTest, AnAbilityIsActedOutByItsKind) {
    party = {"Bastion Male"};
    StartDuel();
    hero->unitAbilityList.clear();
    // Cloned, so that later edits of the local ability stay out of the entries already learned.
    // The list ends up with a default ability, a hostile one of range 1, and the same with
    // ShootToAll.
    const auto learn = [this](const UnitAbility& ability) { hero->unitAbilityList.push_back(ability.Clone()); };
    UnitAbility ability;
    learn(ability);
    ability.targetType = AbilityTargetType::Hostile;
    ability.range = 1;
    ability.aoeRange = 0;
    learn(ability);
    ability.shootMode = AbilityShootMode::ShootToAll;
    learn(ability);

    int slot = 0;
    // Slot 3 lies past the three learned abilities and falls back to Cast. Slots 1 and 2 differ in
    // shootMode alone, which turns a strike into a shot.
    for (const char* state : {"Cast", "Special Strike", "Special Shot", "Cast"}) {
        hero->animationQN->PlayAnimatorAbility(slot++);
        EXPECT_EQ(StateOf(hero), state);
    }
}

TEST_F(UnitPresentationTest, AClipPlayerUnitMovesIdlesAndStaysDown) {
    StartDuel();
    const Ref<UnitQNAnimation> animation = beast->animationQN;
    const Ref<ClipAnimation> clips = animation->idleAnimation;
    ASSERT_FALSE(animation->usesAnimator);
    EXPECT_TRUE(animation->PlayMove(2));
    EXPECT_TRUE(clips->IsPlaying("run"));
    animation->StopMove();
    EXPECT_FALSE(clips->IsPlaying("run"));
    EXPECT_TRUE(clips->IsPlaying("idle"));
    EXPECT_EQ(animation->PlayRangeAttack("No Such Ability"), 0);

    EXPECT_FLOAT_EQ(animation->PlayDestroyed(), clips->ClipLength("die"));
    // The unit must not slip back to idle: three seconds on, the last sample is still the death
    // clip.
    Run(3);
    EXPECT_EQ(clips->Samples().back().clip->name, "die");
}

TEST_F(UnitPresentationTest, ClipEventsSoundByTheGroundUnlessTheUnitIsMuted) {
    StartDuel();
    AudioManager::instance->groundType = GroundType::metal;
    hero->animationQN->PlayMove(1);
    for (const bool enabled : {false, true}) {
        hero->enableSounds = enabled;
        TakeSounds();
        // Slot 0 was just emptied, and the next sound is expected there. The muted pass comes
        // first and waits out the full second; the walk begun above goes on through both.
        const bool heard = RunUntil([] { return AudioManager::audioObject.at(0).inUse; }, 1);
        EXPECT_EQ(heard, enabled);
    }
    EXPECT_TRUE(TakeSounds().at(0).starts_with("step-metal"));
}

TEST_F(UnitPresentationTest, VoicesObeyTheSpeakFrequencyAndRoundOneHasNoSmallTalk) {
    StartDuel();
    const Ref<UnitQNAudio> audio = hero->audioQN;
    TakeSounds();
    GameControlQN::instance->playerSpeakFrequency = 0;
    audio->PlaySelect(false, false, true);
    audio->PlayPickupSound();
    audio->PlayDungeonCleared();
    EXPECT_TRUE(TakeSounds().empty());

    GameControlQN::instance->playerSpeakFrequency = 1;
    // At frequency 1 each of the ten calls must speak, and in round one with the first select
    // sound. The pool has to hold all ten at once.
    for (int i = 0; i < 10; ++i) audio->PlaySelect(false, false, true);
    EXPECT_EQ(TakeSounds(), std::vector(10, audio->selectSounds.front()->name));
    EXPECT_FALSE(audio->hasTalkSelect);
}

TEST_F(UnitPresentationTest, EachHeroClassAndGenderIsSelectedInAVoiceOfItsOwn) {
    // Keyed by the synthesised samples, so two clips of different names but equal sound count as
    // one voice.
    std::map<std::vector<std::int16_t>, std::string> speakers;
    int heroes = 0;
    for (const std::string& path : Templates::Paths("Units/")) {
        const std::string heroClass = path.substr(std::string_view("Units/").size());
        if (!HeroTemplateOf(heroClass)) continue;
        ++heroes;
        const SoundList& sounds = Templates::Find<UnitQNAudio>(path)->selectSounds;
        EXPECT_EQ(sounds.size(), 2U) << heroClass;
        for (const Asset<AudioClip>& sound : sounds) {
            // On a repeat emplace keeps the first owner, whose name then appears in the message.
            // The clips within one class must differ too.
            const auto [speaker, added] = speakers.emplace(Synthesise(*sound), heroClass);
            EXPECT_TRUE(added) << heroClass << " sounds like " << speaker->second << " in " << sound->name;
        }
    }
    EXPECT_EQ(heroes, 33) << "the whole roster";
}

TEST_F(UnitPresentationTest, ASequencerInMenuModeKeepsOutOfTheBattle) {
    withScreens = true;
    StartDuel();
    const Ref<BattleSequencer> sequencer = hero->object().GetInTree<BattleSequencer>();
    const Ref<Object> blood = Object::Create("Blood");
    blood->SetActive(false);
    sequencer->heavyBloodEffects = {blood};
    sequencer->ShowHeavyBlood();
    EXPECT_FALSE(blood->IsActive()) << "only the menu shows it";

    sequencer->isMainMenu = true;
    // Raised by hand, so that a release in menu mode would show.
    UIWidgets::instance->waitForHit = true;
    TakeSounds();
    sequencer->ShowHeavyBlood();
    sequencer->PlayMeleeSwoosh();
    sequencer->ReleaseWaitForHit();
    EXPECT_TRUE(blood->IsActive());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_TRUE(UIWidgets::instance->waitForHit);
}

TEST_F(UnitPresentationTest, StepsEndWhenTheWalkerFalls) {
    withScreens = true;
    StartDuel();
    const Ref<FootstepPlayer> footsteps = UIWidgets::instance->footStepMgr;
    // Only the beast walks, so the hero's fall must leave the shared player running and the
    // beast's must stop it.
    beast->audioQN->PlayMove();
    hero->audioQN->PlayDestroy();
    EXPECT_TRUE(footsteps->IsPlaying());
    beast->audioQN->PlayDestroy();
    EXPECT_FALSE(footsteps->IsPlaying());
}

} // namespace
} // namespace sixfold
