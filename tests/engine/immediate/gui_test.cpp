/*
 * Checks the immediate-mode interface through a screen whose drawing each test supplies as a
 * function. Show puts that screen in a scene and steps it, after which the controls and texts of
 * the latest frame can be read from Gui. A click comes back as the return value of Gui::Button
 * while the screen draws, and the tests add these up in clicks.
 */
#include "engine/immediate/gui.h"

#include "engine/core/log.h"
#include "engine/render/overlay.h"
#include "support/interface_test.h"

#include <gmock/gmock.h>

namespace sixfold {
namespace {

using testing::ElementsAre;

class ScriptedScreen final : public GuiScreen {
public:
    void OnGui() override { draw(); }
    std::function<void()> draw;
};

class GuiTest : public InterfaceTest {
protected:
    void Show(std::function<void()> draw) {
        LoadObjects("Screen: {}");
        // draw is set before the first step, because calling an empty std::function throws.
        Named("Screen")->Add<ScriptedScreen>()->draw = std::move(draw);
        Step(2);
    }
    static Vec2 Middle(std::string_view name) {
        // The name must belong to a control of the latest frame: the search result is dereferenced
        // as it is.
        return std::ranges::find(Gui::Controls(), name, &GuiControl::name)->area.Center();
    }
    void Finger(FingerEvent::Change change, Vec2 point) { Send(FingerEvent{change, 0, point}); }
    void PressAndLetGo(Vec2 from, Vec2 to) {
        Send(MouseMoveEvent{from});
        HoldMouse(true);
        Send(MouseMoveEvent{to});
        HoldMouse(false);
    }

    int clicks = 0;
};

TEST_F(GuiTest, AButtonIsClickedByMouseOrFingerOnlyWhenLetGoOnIt) {
    Show([this] { clicks += Gui::Button({100, 50, 80, 30}, "Two\nLines", {}); });
    for (const auto& [width, height] : {std::pair{1280, 720}, {800, 600}, {3440, 1440}}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, height);
        Step();
        clicks = 0;
        // The line break in the label becomes a space in the control's name. The middle is read
        // again for each size, after a step at that size.
        const Vec2 button = Middle("Two Lines");
        // A press let go elsewhere, a press that began elsewhere and a press ended by
        // ReleaseAllEvent must all count for nothing.
        PressAndLetGo(button, {5, 5});
        PressAndLetGo({5, 5}, button);
        HoldMouse(true);
        Send(ReleaseAllEvent{});
        Step();
        EXPECT_EQ(clicks, 0);

        PressAndLetGo(button, button);
        Send(MouseMoveEvent{{5, 5}});
        Finger(FingerEvent::Change::Down, button);
        Finger(FingerEvent::Change::Up, button);
        EXPECT_EQ(clicks, 2);
    }
}

TEST_F(GuiTest, WindowsAndControlsCoverTheBoardButNotesDoNot) {
    Show([] {
        Gui::Window({0, 0, 100, 100});
        Gui::Note({200, 0, 100, 100});
        Gui::Button({400, 0, 100, 100}, "Button", {});
    });
    // Areas are scaled to the screen: 450 becomes 506.25, which is past the button's own right
    // edge of 500 and still has to hit it.
    const auto isCovered = [](float x) { return Gui::Covers({x * 1.125F, 700}); };
    EXPECT_THAT((std::array{isCovered(50), isCovered(250), isCovered(450)}), ElementsAre(true, false, true));

    Named("Screen")->SetActive(false);
    Step();
    EXPECT_FALSE(isCovered(50));
}

TEST_F(GuiTest, AListScrollsByWheelAndByDragAndHidesWhatIsOutOfView) {
    Show([this] {
        Gui::ScrollView({100, 100, 200, 100}, "List", 300, [this] {
            clicks += Gui::Button({100, 100, 100, 90}, "First", {});
            clicks += Gui::Button({100, 300, 100, 90}, "Last", {});
        });
    });
    const Vec2 top = Middle("First");
    // Last starts at 300, outside the view's 100 to 200, so a press there must not reach it,
    // although Controls still lists it.
    PressAndLetGo(Middle("Last"), Middle("Last"));
    EXPECT_THAT(Gui::Texts(), ElementsAre("First"));

    // The content follows the pointer, so First is still under it when the button is let go. The
    // press must be dropped because it became a drag.
    PressAndLetGo(top, top + Vec2{0, 30});
    Step();
    EXPECT_NEAR(Middle("First").y, top.y + 30, 2);
    EXPECT_EQ(clicks, 0);

    // At the end of the list, 300 - 100 = 200 further on, First stands at -100 to -10 and Last at
    // 100 to 190, inside the view.
    Send(WheelEvent{-20});
    Step();
    EXPECT_THAT(Gui::Texts(), ElementsAre("Last"));
    PressAndLetGo(Middle("Last"), Middle("Last"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, AScreenThatFailsInsideAListIsAFaultAndTheNextFrameGoesOn) {
    bool fails = true;
    Show([&] {
        Gui::ScrollView({0, 0, 100, 100}, "List", 50, [&] {
            // Show steps two frames: the first throws before it reaches the text, the second draws
            // it. The text lies outside the list's area, so a clip left over from the broken frame
            // would hide it.
            if (std::exchange(fails, false)) throw std::logic_error("broken");
        });
        Gui::Text({0, 200, 100, 30}, "Mended", {});
    });
    EXPECT_EQ(Log::TakeFaults().size(), 1U);
    EXPECT_THAT(Gui::Texts(), ElementsAre("Mended"));
}

TEST_F(GuiTest, PicturesArePaintedWhereTheyTakePresses) {
    Show([] {
        Gui::Picture({80, 40, 160, 80}, "solid");
        Gui::Hint({80, 40, 160, 80}, "Picture", "");
    });
    Overlay overlay;
    overlay.Begin(Screen::Size());
    OverlayPainter::PaintAll(overlay);
    ASSERT_EQ(overlay.Vertices().size(), 4U);
    // Vertices 0 and 2 are opposite corners of the one quad. The hint has the picture's rectangle
    // and so gives the area to compare with.
    EXPECT_EQ(overlay.Vertices()[0].position, Gui::Controls().at(0).area.Min());
    EXPECT_EQ(overlay.Vertices()[2].position, Gui::Controls().at(0).area.Max());
}

} // namespace
} // namespace sixfold
