/*
 * Posts raw events and checks what Input reports after each step. Events wait until Step takes
 * them in, and a press and its release posted together are spread over two steps, so that game
 * code sees both. Touches, keys and named inputs are all read for the current frame.
 */
#include "engine/input/input.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

using InputTest = EngineTest;

TEST_F(InputTest, AClickWithinOneFrameIsStillATouchThatBeginsAndEnds) {
    Input::Post(MouseMoveEvent{{10, 20}});
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    Input::Post(MouseMoveEvent{{13, 20}});
    Input::Post(MouseButtonEvent{MouseButton::Left, false});
    Step();
    ASSERT_EQ(Input::Touches().size(), 1U);
    // The first frame stops at the press: the touch is at 10, not yet at 13. The move and the
    // release come with the next step, hence the delta of 3.
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::Touches()[0].position, (Vec2{10, 20}));
    Step();
    EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches().at(0).delta, (Vec2{3, 0}));
    Step();
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_FALSE(Input::Of(MouseButton::Left).released);
}

TEST_F(InputTest, ANamedInputJoinsKeysAndController) {
    AddContent("input Steer: {keys: [D], negativeKeys: [A], axes: {LeftX: 1}}");
    Input::Post(KeyEvent{Key::A, true});
    Step();
    EXPECT_TRUE(Input::Button("Steer").pressed);
    EXPECT_EQ(Input::Axis("Steer"), -1);

    Input::Post(KeyEvent{Key::A, true}); // A repeat.
    Step();
    EXPECT_TRUE(Input::Button("Steer").held && !Input::Button("Steer").pressed);

    // A is still down and would give -1. Typing silences the keys but not the controller, and a
    // drift of 0.1 counts as zero.
    Input::SetTyping(true);
    Input::Post(PadAxisEvent{PadAxis::LeftX, 0.1F}); // A resting stick drifts.
    Step();
    EXPECT_EQ(Input::Axis("Steer"), 0);
    Input::Post(PadAxisEvent{PadAxis::LeftX, 1});
    Step();
    EXPECT_EQ(Input::Axis("Steer"), 1);
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    Input::Post(KeyEvent{Key::W, true});
    Input::Post(FingerEvent{FingerEvent::Change::Down, 2, {5, 5}});
    Input::Post(ReleaseAllEvent{});
    // Two steps, because the presses were posted in the same batch: the first step shows them, the
    // second their release.
    Step(2);
    EXPECT_TRUE(Input::Of(Key::W).released);
    EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Ended);
}

} // namespace
} // namespace sixfold
