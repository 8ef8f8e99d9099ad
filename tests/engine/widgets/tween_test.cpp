/*
 * Checks how tweens move, fade and scale an object, both those declared in the content and those
 * started from code. One scene serves all tests: Box slides and then replays Fade, and Pulse
 * swings on its own. The tests run the clock for set times and read position, alpha or scale,
 * using Fade's playing state to tell whether Box's finish action has run. Game time is stopped
 * throughout, so tweens must advance without it.
 */
#include "engine/core/clock.h"
#include "engine/widgets/tween.h"
#include "engine/widgets/widget.h"
#include "support/interface_test.h"

namespace sixfold {
namespace {

class TweenTest : public InterfaceTest {
protected:
    TweenTest() {
        // Fade lasts 10 seconds, longer than the tests run after starting it, so once replayed it
        // is still playing when asked.
        LoadObjects(R"(
Box:
  Widget: {}
  TweenPosition: {from: [100, 0], to: [200, 0], duration: 1, delay: 0.5, onFinished: Fade.Replay}
Fade: {TweenAlpha: {from: 0.2, duration: 10}}
Pulse: {TweenScale: {to: 2, duration: 1, style: PingPong, autoplay: true}}
)");
        Clock::SetTimeScale(0);
    }

    static float X() { return Named("Box")->LocalPosition().x; }
};

TEST_F(TweenTest, OneFromTheContentWaitsAtItsStartAndKeepsItsEndsAndActions) {
    const Ref<TweenPosition> slide = On<TweenPosition>("Box");
    const Ref<TweenAlpha> bound = On<TweenAlpha>("Fade");
    // Neither tween has autoplay, yet both have already put their "from" value on the object.
    Run(1);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(bound->Value(), 0.2F);

    slide->PlayForward();
    // 0.4 s is inside the delay of 0.5. At 1.0 s the slide is half done, at 150, and at 1.6 s it
    // is past its end at 1.5.
    Run(0.4F);
    EXPECT_EQ(X(), 100);
    Run(0.6F);
    EXPECT_NEAR(X(), 150, 5);
    Run(0.6F);
    EXPECT_EQ(X(), 200);
    EXPECT_TRUE(bound->IsPlaying());

    // Fade is stopped first, so that it can be playing again only because the reverse run also
    // finished and called the action.
    bound->Stop();
    slide->PlayReverse();
    Run(1.6F);
    EXPECT_EQ(X(), 100);
    EXPECT_TRUE(bound->IsPlaying());
}

TEST_F(TweenTest, ARestartBeginsAtTheCurrentValueAndDropsEarlierActions) {
    const Ref<Object> box = Named("Box");
    std::string finished;
    TweenPosition::Start(box, 1, {300, 0, 0})->Then(box->Get<Widget>(), [&] { finished += "first"; });
    // Half way from 100 to 300 after 0.5 s: the delay of 0.5 from the content does not hold up a
    // tween started from code.
    Run(0.5F);
    const float midway = X();
    EXPECT_NEAR(midway, 200, 8);

    TweenPosition::Start(box, 1, {}, Ease::In)->Then(box->Get<Widget>(), [&] { finished += "second"; });
    Step();
    EXPECT_NEAR(X(), midway, 1);
    Run(1);
    // The replay ends at 0 once more but adds no second "second": an action given with Then serves
    // one finish.
    On<TweenPosition>("Box")->Replay();
    Run(2);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(finished, "second");
    EXPECT_FALSE(On<TweenAlpha>("Fade")->IsPlaying());
}

TEST_F(TweenTest, AFinishActionMayStartTheSameTweenAgain) {
    const Ref<Object> box = Named("Box");
    const Ref<Widget> widget = box->Get<Widget>();
    bool returned = false;
    TweenAlpha::Start(box, 0.2F, 0)->Then(widget, [&] {
        // The inner start happens while the finish action of the same tween is still running, and
        // its own action must survive that. The first fade ends at 0.2 s and the second at about
        // 0.4, between the two checks.
        TweenAlpha::Start(box, 0.2F, 0.5F)->Then(widget, [&] { returned = true; });
    });
    EXPECT_EQ(widget->alpha, 1);
    Run(0.3F);
    EXPECT_FALSE(returned);
    Run(0.3F);
    EXPECT_TRUE(returned);
    EXPECT_EQ(widget->alpha, 0.5F);
}

TEST_F(TweenTest, OneMadeToArriveEndsAtOnceWithItsActionsAndOnlyOnce) {
    const Ref<TweenPosition> slide = On<TweenPosition>("Box");
    slide->Arrive();
    EXPECT_EQ(X(), 100) << "one at rest stays where it is";

    slide->PlayForward();
    Run(0.2F); // still in its delay
    slide->Arrive();
    EXPECT_EQ(X(), 200);
    EXPECT_FALSE(slide->IsPlaying());
    EXPECT_TRUE(On<TweenAlpha>("Fade")->IsPlaying());

    // With Fade stopped, a second finish would show as Fade playing again.
    On<TweenAlpha>("Fade")->Stop();
    slide->Arrive();
    Run(1);
    EXPECT_FALSE(On<TweenAlpha>("Fade")->IsPlaying()) << "arrived once, finished once";
}

TEST_F(TweenTest, APingPongComesBackAndGoesOn) {
    // One second per leg: scale 2 after the first, back to 1 after the second, 2 again after the
    // third.
    for (const float expected : {2, 1, 2}) {
        Run(1);
        EXPECT_NEAR(Named("Pulse")->LocalScale().x, expected, 0.12F);
    }
}

} // namespace
} // namespace sixfold
