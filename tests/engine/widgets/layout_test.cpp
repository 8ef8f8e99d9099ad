/*
 * Lays out interface objects from short texts and checks where they end up, how text is fitted,
 * what is painted and what the content check reports. Rectangles are in screen pixels from the
 * lower left, given as x, y, width and height, while the texts use canvas units, which are the
 * same on the 1280 by 720 test screen. Painting goes into an Overlay whose vertices and batches
 * the tests count, four vertices to a letter or picture.
 */
#include "engine/data/content_check.h"
#include "engine/render/overlay.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "support/interface_test.h"

namespace sixfold {
namespace {

class LayoutTest : public InterfaceTest {
protected:
    static void ExpectRect(std::string_view name, Rect expected) {
        const Rect actual = RectOf(name);
        // Adds up how far the lower left and upper right corners are off, so a wrong size fails as
        // a wrong place does.
        EXPECT_LT(DistanceBetween(actual.Min(), expected.Min()) + DistanceBetween(actual.Max(), expected.Max()), 0.01F)
            << name << " is at " << actual.x << ", " << actual.y << ", " << actual.width << " by " << actual.height;
    }

    static Overlay Painted() {
        Overlay overlay;
        overlay.Begin(Screen::Size());
        OverlayPainter::PaintAll(overlay);
        return overlay;
    }
};

TEST_F(LayoutTest, WidgetsFollowTheirAnchorsOnEveryScreen) {
    LoadObjects(R"(
Root:
  Panel: {}
  children:
    Corner: {position: [-10, -20], Widget: {size: [100, 50], anchor: TopRight}}
    Strip: {Widget: {size: [0, 40], anchor: Bottom, stretch: Horizontal, margin: [10, 0, 30, 0]}}
    Group:
      position: [0, 100]
      children:
        Scaled: {scale: 2, Widget: {size: 20, anchor: Left}}
    Stray: {position: [5000, 0], Widget: {size: 100, keepOnScreen: true}}
)");
    // The right edge is 1280 - 10 = 1270 and the top 720 - 20 = 700; taking off the size gives
    // 1170 and 650. The stray widget would lie 5000 units to the right and is held at 1280 - 100 =
    // 1180.
    ExpectRect("Corner", {1170, 650, 100, 50});
    ExpectRect("Strip", {10, 0, 1240, 40});
    ExpectRect("Scaled", {0, 440, 40, 40});
    ExpectRect("Stray", {1180, 310, 100, 100});

    Screen::SetSize(2560, 1080);
    // At a height of 1080 a unit is 1080 / 720 = 1.5 pixels, so the offsets of 10 and 20 become 15
    // and 30, and the size 150 by 75.
    ExpectRect("Corner", {2395, 975, 150, 75});
    Screen::SetSize(480, 720);
    // On this narrow screen a unit is half a pixel, which leaves the canvas 960 units of width.
    EXPECT_EQ(Canvas::Size(), (Vec2{960, 1440}));

    // The point is in pixels but the offset in canvas units: 10 units are 5 pixels here, so the
    // left edge lands at 205. The widget is centred on that height, 10 pixels to either side of
    // 300.
    Canvas::MoveTo(Named("Scaled"), {200, 300}, {10, 0});
    ExpectRect("Scaled", {205, 290, 20, 20});
}

TEST_F(LayoutTest, ARectangleOverlapsOnlyTouchAreasThatAreShownWhereItLies) {
    LoadObjects(R"(
Root:
  Panel: {}
  children:
    Button: {Widget: {size: [100, 40], anchor: BottomRight}, TouchArea: {}}
    Picture: {Widget: {size: [100, 40], anchor: BottomLeft}}
    Hidden: {active: false, Widget: {size: 200, anchor: TopLeft}, TouchArea: {}}
    Window:
      Panel: {size: 100, anchor: Top, clip: true}
      children:
        Half Out: {position: [0, -60], Widget: {size: 50}, TouchArea: {}}
)");
    // The button covers x from 1180 to 1280. The window's lower edge is at 620 and "Half Out"
    // reaches from 585 to 635, so just its strip above 620 can be touched.
    const struct {
        Rect rect;
        const char* overlapped;
    } cases[] = {
        {{1150, 30, 40, 20}, "Button"},  // wholly on it
        {{1100, 0, 81, 10}, "Button"},   // by one pixel
        {{1100, 0, 80, 10}, nullptr},    // edge to edge
        {{0, 0, 100, 40}, nullptr},      // a picture takes no touches
        {{0, 680, 100, 40}, nullptr},    // nor does what is hidden
        {{615, 590, 50, 20}, nullptr},   // nor the part that its window clips away
        {{615, 625, 50, 5}, "Half Out"}, // but the part that the window shows
    };
    for (const auto& [rect, overlapped] : cases) {
        const Ref<Object> found = Canvas::ObjectOverlapping(rect);
        EXPECT_EQ(found ? found->name : "", overlapped ? overlapped : "") << rect.x << ", " << rect.y;
    }
}

TEST_F(LayoutTest, ATableFitsItsActiveChildrenAndAGridFillsRowsFromTheTop) {
    LoadObjects(R"(
Root:
  Panel: {}
  children:
    Box:
      Widget: {anchor: BottomLeft}
      Table: {spacing: 5, padding: 10, align: Left}
      children:
        Ground: {Widget: {stretch: Both}}
        Wide: {Widget: {size: [100, 20]}}
        Line: {Widget: {size: [0, 2], stretch: Horizontal}}
        Narrow: {Widget: {size: [40, 30], anchor: TopRight}}
    Cells:
      Widget: {size: 200, anchor: TopLeft}
      Grid: {columns: 2, cell: 50, align: TopLeft}
      children:
        Cell $i: {repeat: 3, Widget: {size: 50}}
)");
    // The box is as wide as its widest child plus padding, 10 + 100 + 10 = 120, and as high as the
    // rows with their gaps, 10 + 20 + 5 + 2 + 5 + 30 + 10 = 82. "Ground" stretches both ways, so
    // it fills the box and takes no row.
    ExpectRect("Ground", {0, 0, 120, 82});
    ExpectRect("Wide", {10, 52, 100, 20});
    ExpectRect("Line", {0, 45, 120, 2});
    ExpectRect("Narrow", {10, 10, 40, 30});
    Named("Wide")->SetActive(false);
    // Without "Wide" its row and one gap go too: the height is 82 - 25 = 57, and "Narrow" sets the
    // width, 10 + 40 + 10 = 60.
    ExpectRect("Box", {0, 0, 60, 57});

    // The repeats count from 0, so 1 ends the first row of two and 2 starts the next one below.
    ExpectRect("Cell 1", {50, 670, 50, 50});
    ExpectRect("Cell 2", {0, 620, 50, 50});
}

TEST_F(LayoutTest, TextWrapsThenShrinksToStayInsideItsLabel) {
    LoadObjects("Words: {Label: {text: 'Six heroes cross the [FF0000]toll[-] bridge [at] dawn', fontSize: 20}}");
    const Ref<Label> label = On<Label>("Words");
    // The colour codes vanish from the plain text, but "[at]" is no code and stays as it was
    // written.
    EXPECT_EQ(label->PlainText(), "Six heroes cross the toll bridge [at] dawn");
    const Vec2 oneLine = label->Size();

    // A height of 0 sets no limit, so the text may wrap to as many lines as it needs.
    label->size = {oneLine.x, 0};
    EXPECT_EQ(label->Height(), oneLine.y);
    label->size = {oneLine.x * 0.6F, 0};
    EXPECT_EQ(label->Height(), 2 * oneLine.y);
    EXPECT_EQ(label->PrintedFontSize(), 20);

    // The first room is too narrow for one line and too low for two. The second has no limit in
    // height but is very narrow. In both, wrapping alone does not help and the letters must
    // shrink.
    for (const Vec2 room : {Vec2{oneLine.x * 0.6F, oneLine.y}, Vec2{30, 0}}) {
        label->size = room;
        EXPECT_LT(label->PrintedFontSize(), 20);
        EXPECT_LE(label->PrintedWidth(), room.x);
    }

    label->size = {};
    label->font = Font::Title;
    EXPECT_GT(label->Width(), oneLine.x);
}

TEST_F(LayoutTest, TextAndPicturesShareOneBatchAndWhatIsUnknownDrawsNothing) {
    LoadObjects(R"(
Root:
  Panel: {}
  children:
    Button $i: {repeat: 5, base: ui/Button, with: {text: Onward $i}}
    Icon: {Sprite: {name: broadsword}}
)");
    const Overlay all = Painted();
    EXPECT_EQ(all.Batches().size(), 1U);

    On<Sprite>("Icon")->spriteName = "no-such-icon";
    // The unknown picture takes its four vertices away and leaves the rest as it was.
    EXPECT_EQ(Painted().Vertices().size(), all.Vertices().size() - 4);
    On<Widget>("Root")->alpha = 0;
    EXPECT_TRUE(Painted().Vertices().empty());
}

TEST_F(LayoutTest, ColourCodesTintTheirLettersAndATypewriterHoldsTheRestBack) {
    LoadObjects(R"(
Root:
  Panel: {}
  children:
    Words:
      Label: {text: 'a[FF0000]b[00FF00]c[-]d[-]e'}
      Typewriter: {charactersPerSecond: 2}
)");
    // At two characters a second, 1.1 seconds show two letters; the colour codes between them use
    // up no time.
    Run(1.1F);
    EXPECT_EQ(Painted().Vertices().size(), 2 * 4U);

    On<Typewriter>("Words")->Finish();
    const Overlay overlay = Painted();
    // A "[-]" returns to the colour before the last code, not straight to white: after green, "d"
    // is red again, and the second one brings "e" back to white.
    const Color expected[] = {kWhite, kRed, kGreen, kRed, kWhite};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(overlay.Vertices().at(4 * i).color, Pack(expected[i])) << "letter " << i;
    }
}

TEST_F(LayoutTest, TheContentCheckNamesMissingPictures) {
    AddContent(R"(
template Misspelt: {Sprite: {name: broadswrod}}
sprite misnamed: {icon: fierball}
scene Misspelt Scene: {children: {Box: {children: {Crest: {Sprite: {name: sheild}}}}}}
)");
    // CheckContent is passed nothing, so this object has to make the name known by being
    // constructed before the check runs.
    const SpriteNameInCode fromCode("Shield_Fulll");
    std::string report;
    for (const std::string& line : CheckContent()) report += line;
    EXPECT_NE(report.find("the code shows the sprite 'Shield_Fulll', which the content lacks"), std::string::npos);
    EXPECT_NE(report.find("no sprite or icon 'broadswrod'"), std::string::npos);
    EXPECT_NE(report.find("no sprite or icon 'fierball'"), std::string::npos);
    EXPECT_NE(report.find("Misspelt Scene, Box/Crest: there is no sprite or icon 'sheild'"), std::string::npos)
        << "the object is named";
}

} // namespace
} // namespace sixfold
