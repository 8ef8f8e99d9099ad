/*
 * Drives the widget layer with raw mouse, finger and pad events and checks what the buttons,
 * slider and window make of them. The constructor lays out one small scene and hangs a recorder on
 * the six action lists of both buttons, so that each event adds a word such as "pressA" to one
 * shared string. A test sends input, then compares that string with the exact order it expects.
 * Reading the string empties it, so each expectation covers just what came since the last one.
 */
#include "engine/core/clock.h"
#include "engine/widgets/button.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/widget.h"
#include "support/interface_test.h"

namespace sixfold {
namespace {

/// Two buttons side by side, with the game paused: the interface must not care.
class PointerTest : public InterfaceTest {
protected:
    PointerTest() {
        LoadObjects(R"(
Root:
  base: ui/MenuRoot
  children:
    Cover: {active: false, Panel: {depth: 1}, TouchArea: {}}
    Group:
      Panel: {}
      children:
        A: {base: ui/Button}
        B: {base: ui/Button, position: [300, 0]}
    Slider: {base: ui/Slider, with: {steps: 5}, position: [0, 200]}
    Bar: {base: ui/Bar, position: [0, -200]}
    Window: {position: [0, -100], Widget: {size: 50}, Draggable: {}}
)");
        // With a time scale of 0, hovering, the pad and the waits in these tests have to get by
        // without game time.
        Clock::SetTimeScale(0);
        for (const std::string name : {"A", "B"}) {
            const Ref<Button> button = On<Button>(name);
            const std::pair<Actions*, const char*> lists[] = {
                {&button->onHoverOver, "over"},  {&button->onHoverOut, "out"}, {&button->onPress, "press"},
                {&button->onRelease, "release"}, {&button->onClick, "click"},  {&button->onDrop, "drop"}};
            for (const auto& [actions, verb] : lists) {
                // Each entry carries its own finished text, for example "over" + "A" + " ", so the
                // order of the words in the string is the order in which the actions ran.
                actions->Add(button, [this, line = verb + name + " "] { heard_ += line; });
            }
        }
    }

    std::string Heard() { return std::exchange(heard_, ""); }

private:
    std::string heard_;
};

TEST_F(PointerTest, MouseFingerAndControllerAllClick) {
    Click("A");
    EXPECT_EQ(Heard(), "overA pressA releaseA clickA ");

    // The mouse still rests on A, so the finger on B first brings "outA". A lifted finger rests
    // nowhere, which is why the sequence ends in "outB" although nothing else moved.
    Send(FingerEvent{FingerEvent::Change::Down, 3, RectOf("B").Center()});
    Send(FingerEvent{FingerEvent::Change::Up, 3, RectOf("B").Center()});
    EXPECT_EQ(Heard(), "outA overB pressB releaseB clickB outB ");

    // After the finger nothing is hovered. The stick first lands on B and then goes left to A,
    // hence "overB outB overA". It is centred again before the press so that the hover stays on A.
    Send(PadAxisEvent{PadAxis::LeftX, -1});
    ASSERT_TRUE(RunUntil([] { return Cursor::HoveredObject() == Named("A"); }, 2));
    Send(PadAxisEvent{PadAxis::LeftX, 0});
    Send(PadButtonEvent{PadButton::A, true});
    Send(PadButtonEvent{PadButton::A, false});
    EXPECT_EQ(Heard(), "overB outB overA pressA releaseA clickA ");
}

TEST_F(PointerTest, APressThatEndsElsewhereIsADropAndOneThatIsLetGoIsNothing) {
    MoveOnto("A");
    HoldMouse(true);
    MoveOnto("B");
    // Letting go over B gives A its release but no click, and B the drop.
    HoldMouse(false);
    EXPECT_EQ(Heard(), "overA pressA outA overB releaseA dropB ");

    HoldMouse(true);
    // A forced release ends the press with neither click nor drop, even though the pointer is
    // still over the pressed button.
    Send(ReleaseAllEvent{});
    Step();
    EXPECT_EQ(Heard(), "pressB releaseB ");
}

TEST_F(PointerTest, WhatIsHiddenOrDisabledTakesNoClickFromPointerOrCode) {
    struct Case {
        const char* name;
        void (*set)(bool usable);
        // Whether the point over the button still counts as interface while the case holds. A
        // locked button is still there to see and covers the board; in the other three cases the
        // point falls through.
        bool blocksTheBoard;
    };
    const Case cases[] = {
        {"faded", [](bool usable) { On<Widget>("Group")->alpha = usable ? 1 : 0; }, false},
        {"inactive", [](bool usable) { Named("Group")->SetActive(usable); }, false},
        {"switched off", [](bool usable) { On<Button>("A")->SetEnabled(usable); }, false},
        {"locked", [](bool usable) { On<Button>("A")->SetInteractable(usable); }, true},
    };
    for (const Case& test : cases) {
        test.set(false);
        Click("A");
        // The direct call from code must obey the same conditions as the pointer.
        On<Button>("A")->ButtonClick();
        EXPECT_EQ(Heard(), "") << test.name;
        EXPECT_EQ(Canvas::IsOverInterface(RectOf("A").Center()), test.blocksTheBoard) << test.name;
        test.set(true);
    }

    // Cover comes before Group in the tree, but its panel has depth 1, so it lies on top and
    // swallows the click meant for B.
    Named("Cover")->SetActive(true);
    Click("B");
    EXPECT_EQ(Heard(), "") << "depth counts before tree order";
    Named("Cover")->SetActive(false);
    EXPECT_FALSE(Canvas::IsOverInterface(RectOf("Bar").Center()));
}

TEST_F(PointerTest, AButtonHiddenUnderARestingPointerIsLeft) {
    MoveOnto("A");
    // The pointer does not move again, so "outA" has to come from the change in the button itself.
    Named("A")->SetActive(false);
    Run(0.3F);
    EXPECT_EQ(Heard(), "overA outA ");
}

TEST_F(PointerTest, DraggingGivesExactQuartersAndCannotLoseAWindow) {
    const Rect track = RectOf("Slider");
    MoveOnto("Slider");
    HoldMouse(true);
    // Five steps put the stops at 0, 0.25, 0.5, 0.75 and 1. A share of 0.66 is 2.64 quarters and
    // goes to the third, 0.75; 1.4 and -0.2 lie off the track and end at 1 and 0. Quarters are
    // exact in a float, so plain equality will do.
    for (const auto& [share, value] : {std::pair{0.3F, 0.25F}, {0.66F, 0.75F}, {1.4F, 1.0F}, {-0.2F, 0.0F}}) {
        Send(MouseMoveEvent{{track.x + track.width * share, 10}});
        EXPECT_EQ(On<Slider>("Slider")->Value(), value);
    }
    HoldMouse(false);

    MoveOnto("Window");
    HoldMouse(true);
    Send(MouseMoveEvent{{-300, 100}});
    // Held by its centre, the 50 wide window would have its left edge at -300 - 25 = -325 and is
    // stopped at 0. Its other coordinate is free to follow: 100 - 25 = 75.
    EXPECT_EQ(RectOf("Window"), (Rect{0, 75, 50, 50}));
}

} // namespace
} // namespace sixfold
