/*
 * Plays small clips written in the fixture's content text and checks which clips show, which
 * events fire and which state an animator is in. Each test first calls LoadPlayer or LoadAnimator,
 * which builds one Actor holding either a ClipAnimation or an Animator beside a PlaybackWitness.
 * Clip events and state entries reach the witness, which adds a letter to seen for them, so one
 * string holds both their number and their order. Tests then move time with Run or Step and
 * compare.
 */
#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

/// Writes down the clip events and states that reach it.
class PlaybackWitness final : public StateCallback {
public:
    // The names given here are those that a clip's events use in their call entries.
    static void Describe(Schema<PlaybackWitness>& schema) {
        schema.Inherit<StateCallback>()
            .Handler("Tick", &PlaybackWitness::Tick)
            .Handler("Land", &PlaybackWitness::Land)
            .Handler("Vanish", &PlaybackWitness::Vanish);
    }
    void Tick() { seen += 't'; }
    void Land() { seen += 'L'; }
    // This destroys the object, and the clip player on it, while the player is still calling its
    // events.
    void Vanish() { DestroyNow(object()); }
    void OnStateEnter() override { seen += 'S'; }

    std::string seen;
};

const RegisterComponents<PlaybackWitness> registered;

class PlaybackTest : public EngineTest {
protected:
    PlaybackTest() {
        // Rest has neither trigger nor condition, so it is what remains when nothing else applies.
        // Wild Swing stands before Swing with the same trigger and priority, so it is the one
        // taken while Wild is set.
        AddContent(R"(
clip rest: {loop: true, keys: [{at: 1}]}
clip low: {loop: true, keys: [{at: 2}]}
clip march: {loop: true, keys: [{at: 0.5}], events: [{at: 0.5, call: Tick}]}
clip swing: {keys: [{at: 1}], events: [{at: 0.5, call: Land}]}
clip wince: {keys: [{at: 0.4}]}
clip fall: {holds: true, keys: [{at: 0.5}]}
clip leave: {keys: [{at: 1}], events: [{at: 0.1, call: Vanish}, {at: 0.1, call: Tick}]}
animator Test:
  states:
    - {name: Fall, clip: fall, triggers: [Fall], priority: 9}
    - {name: Wild Swing, clip: swing, triggers: [Swing], when: Wild, priority: 3}
    - {name: Swing, clip: swing, triggers: [Swing], priority: 3}
    - {name: Wince, clip: wince, triggers: [Hit], priority: 2}
    - {name: Glance, clip: wince, triggers: [Glance]}
    - {name: March, clip: march, when: Move, priority: 1}
    - {name: Rest, clip: rest, blendClip: low, blendBy: Low}
)");
    }

    // The actor gets only the driver named in the text, so a test may use player or animator but
    // not both. The witness listens for March alone, so an S in seen means that March was entered.
    void Load(const std::string& driver) {
        LoadObjects("Actor: {" + driver + ", PlaybackWitness: {states: [March]}}");
        witness = FindFirst<PlaybackWitness>();
        player = FindFirst<ClipAnimation>();
        animator = FindFirst<Animator>();
    }
    void LoadPlayer() { Load("ClipAnimation: {clips: [rest, march, swing, wince, fall, leave]}"); }
    void LoadAnimator() { Load("Animator: {graph: Test}"); }

    /// The names of the clips that show, lowest first.
    std::string Shown() const {
        // Get asks for ClipDriver, which serves for both kinds of driver. Each name is followed by
        // a space, which is why the expected strings end in one.
        std::string names;
        for (const ClipSample& sample : witness->Get<ClipDriver>()->Samples()) names += sample.clip->name + " ";
        return names;
    }

    Ref<PlaybackWitness> witness;
    Ref<ClipAnimation> player;
    Ref<Animator> animator;
};

TEST_F(PlaybackTest, AClipPlaysOnceAndCallsItsEventOnTime) {
    LoadPlayer();
    EXPECT_FALSE(player->Play("no such clip"));
    EXPECT_FLOAT_EQ(player->ClipLength("swing"), 1);
    ASSERT_TRUE(player->Play("swing"));
    // The event lies at 0.5: 0.4 falls short of it and 0.6 is past it. The clip ends at 1, well
    // within the last run.
    Run(0.4F);
    EXPECT_EQ(witness->seen, "");
    Run(0.2F);
    EXPECT_EQ(witness->seen, "L");
    Run(2);
    EXPECT_EQ(witness->seen, "L");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Shown(), "");
}

TEST_F(PlaybackTest, ALoopFollowsTheTimeScaleAndLosesNoEventInALongFrame) {
    LoadPlayer();
    player->Play("march");
    Clock::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(witness->seen, "");
    // One step now moves the clip by 1.7 seconds. The loop lasts 0.5, so its event is passed at
    // 0.5, 1.0 and 1.5, which gives three calls in a single frame.
    Clock::SetTimeScale(1.7F / kFrameTime);
    Step();
    EXPECT_EQ(witness->seen, "ttt");
}

TEST_F(PlaybackTest, AClipThatTheTimeScaleHoldsIsNotInMotion) {
    LoadPlayer();
    player->Play("swing");
    Run(0.1F);
    EXPECT_TRUE(ClipDriver::AnyInMotion());
    Clock::SetTimeScale(0);
    Step(60);
    EXPECT_FALSE(ClipDriver::AnyInMotion()) << "a held clip would keep the screen busy for ever";
    player->CrossFade("rest", 0.4F);
    Step(60);
    EXPECT_FALSE(ClipDriver::AnyInMotion()) << "nor would a fade";
    Clock::SetTimeScale(1);
    Step();
    EXPECT_TRUE(ClipDriver::AnyInMotion());
}

TEST_F(PlaybackTest, ACrossFadeShowsBothClipsButOnlyTheNewOneCallsEvents) {
    LoadPlayer();
    player->Play("swing");
    Run(0.4F);
    player->CrossFade("rest", 0.4F);
    // Swing goes on to 0.6, past its Land event at 0.5, yet seen stays empty because the clip is
    // fading out. The fade is 0.2 of 0.4 seconds through, hence a weight near one half.
    Run(0.2F);
    ASSERT_EQ(Shown(), "swing rest ");
    EXPECT_NEAR(player->Samples().back().weight, 0.5F, 0.1F);
    Run(0.3F);
    EXPECT_EQ(Shown(), "rest ");
    EXPECT_EQ(witness->seen, "");
}

TEST_F(PlaybackTest, AHigherLayerCoversALowerOneWhileItLastsOrHolds) {
    LoadPlayer();
    // LoadPlayer has already given the player both clips. Adding them again on layer 1 lets them
    // show above rest instead of being replaced by it.
    for (const char* name : {"wince", "fall"}) player->AddClip(Assets<AnimationClip>::Find(name), 1, false);
    player->Play("wince");
    player->Play("rest");
    EXPECT_EQ(Shown(), "rest wince ");
    Run(1);
    EXPECT_EQ(Shown(), "rest ");
    player->Play("fall");
    // Fall ends at 0.5 but has holds set, so it still shows after two seconds, whereas wince was
    // gone after its 0.4.
    Run(2);
    EXPECT_EQ(Shown(), "rest fall ");
}

TEST_F(PlaybackTest, QueuedClipsFollowInOrderUnlessAnotherIsPlayed) {
    LoadPlayer();
    player->Play("swing");
    player->PlayQueued("wince");
    player->PlayQueued("rest");
    // Swing ends at 1 and wince at 1.4, so 1.2 falls within wince and 1.6 within rest.
    Run(1.2F);
    EXPECT_TRUE(player->IsPlaying("wince"));
    Run(0.4F);
    EXPECT_TRUE(player->IsPlaying("rest"));

    player->Play("swing");
    player->PlayQueued("rest");
    // Playing a clip directly drops what was queued. Had rest stayed in the queue, it would loop
    // on and IsPlaying would be true at the end.
    player->Play("wince");
    Run(2);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(PlaybackTest, AnEventMayDestroyItsOwnObject) {
    LoadPlayer();
    player->Play("leave");
    Run(0.5F);
    EXPECT_FALSE(player);
}

TEST_F(PlaybackTest, TheAnimatorReturnsToWhatItsBoolsAskFor) {
    LoadAnimator();
    EXPECT_EQ(animator->CurrentState(), "Rest");
    animator->SetBool("Move", true);
    animator->SetTrigger("Hit");
    EXPECT_EQ(animator->CurrentState(), "Wince");
    // Wince lasts 0.4 seconds. Move is still set when it ends, so March is entered a second time,
    // which gives the second S.
    Run(0.5F);
    EXPECT_EQ(animator->CurrentState(), "March");
    EXPECT_EQ(witness->seen, "SS");
    animator->SetBool("Move", false);
    EXPECT_EQ(animator->CurrentClip()->name, "rest");

    animator->SetBool("Wild", true);
    animator->SetTrigger("Swing");
    EXPECT_EQ(animator->CurrentState(), "Wild Swing");
}

TEST_F(PlaybackTest, NothingLessUrgentCutsABlowShortAndNothingEndsADeath) {
    LoadAnimator();
    animator->SetTrigger("Glance");
    // March has priority 1 and Glance names none, so March takes over at once.
    animator->SetBool("Move", true);
    EXPECT_EQ(animator->CurrentState(), "March");

    animator->SetTrigger("Swing");
    // Hit leads to priority 2 and cannot interrupt Swing at 3, nor does clearing Move end it.
    // Swing therefore reaches its Land event at 0.5; the S before it is from March.
    animator->SetTrigger("Hit");
    animator->SetBool("Move", false);
    Run(0.6F);
    EXPECT_EQ(witness->seen, "SL");

    animator->SetTrigger("Fall");
    Run(2);
    animator->SetTrigger("Swing");
    animator->SetBool("Move", true);
    Run(2);
    EXPECT_EQ(Shown(), "fall ");
}

TEST_F(PlaybackTest, AFloatMixesInTheBlendClip) {
    LoadAnimator();
    animator->SetFloat("Low", 0.25F);
    ASSERT_EQ(Shown(), "rest low ");
    EXPECT_FLOAT_EQ(animator->Samples().back().weight, 0.25F);
}

TEST_F(PlaybackTest, BrokenClipsAreRefused) {
    // The mistakes are no keys, key times that go back, and an event after the last key. They are
    // raised when a clip is looked up, not when its text is added.
    AddContent(R"(
clip empty: {loop: true}
clip backwards: {keys: [{at: 1}, {at: 0.5}]}
clip late: {keys: [{at: 1}], events: [{at: 2, call: Tick}]}
)");
    for (const char* name : {"empty", "backwards", "late"})
        EXPECT_THROW(Assets<AnimationClip>::Find(name), ContentError) << name;
}

} // namespace
} // namespace sixfold
