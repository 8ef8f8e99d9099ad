/*
 * Drives the windows and widgets of the interface through small scenes written as text, then reads
 * back what a player would see: alpha, angles, sprites, label texts and whether a button can be
 * pressed. Animations move on only while Run is called, so the times given to it decide which
 * moment a check looks at. The numbers expected after a Run therefore hang on the durations of the
 * widgets and on the Runs before it in the same test.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/frontend/kit_buttons.h"
#include "game/frontend/statistic_widgets.h"
#include "game/frontend/window_kit.h"
#include "support/interface_test.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

class WindowKitTest : public InterfaceTest {
protected:
    Ref<KitWindow> LoadWindow(const std::string& kind) {
        // Doubled braces come out as single ones. For "Store" this gives `Window: {base: ui/Store,
        // UIStore: {interfaceButtons: [Close]}}`, so the kind must name both a template and, after
        // "UI", a component.
        LoadObjects(fmt::format("Window: {{base: ui/{0}, UI{0}: {{interfaceButtons: [Close]}}}}", kind));
        return On<KitWindow>("Window");
    }

    static float Alpha(std::string_view name) { return On<Widget>(name)->alpha; }
    // The turn from 0 is signed, so a wing at 345 degrees reads as -15 and can be compared with
    // its mirror image at 15.
    static float Yaw(std::string_view name) { return DeltaAngle(0, Named(name)->LocalRotation().EulerAngles().y); }
    static bool BodyIsAt(std::string_view marker) {
        return Named("Body")->LocalPosition() == Named(marker)->LocalPosition();
    }
};

TEST_F(WindowKitTest, EachKindOpensAndClosesInItsOwnManner) {
    struct Case {
        const char* kind;
        // When the buttons come alive after opening, tested from both sides: for 0.8 they must
        // still be dead at 0.7 and work at 0.9.
        float arrival;
        // Whether closing also switches the window's object and buttons off. The kinds with false
        // stay active and interactable, though their alpha is 0.
        bool resets;
    };
    const Case cases[] = {{"Missions", 0.8F, false},     {"Options", 0.8F, false},      {"Achievements", 0.8F, false},
                          {"Leaderboards", 0.8F, false}, {"ConfirmDialog", 0.5F, true}, {"Statistics", 0.5F, true},
                          {"Upgrades", 0.5F, true},      {"Store", 0.5F, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        const Ref<KitWindow> window = LoadWindow(test.kind);
        const Ref<Button> button = On<Button>("Close");
        EXPECT_FALSE(window->object().IsActive());
        EXPECT_TRUE(BodyIsAt("Close Point"));

        window->OpenUI();
        Run(test.arrival - 0.1F);
        EXPECT_FALSE(button->IsInteractable());
        Run(0.2F);
        EXPECT_TRUE(button->IsInteractable());
        EXPECT_TRUE(BodyIsAt("Open Point"));

        window->CloseUI();
        Run(0.6F);
        EXPECT_EQ(Alpha("Window"), 0);
        EXPECT_TRUE(BodyIsAt("Close Point"));
        EXPECT_EQ(window->object().IsActive(), !test.resets);
        EXPECT_EQ(button->IsInteractable(), !test.resets);
    }
}

TEST_F(WindowKitTest, AWindowOpenedBeforeItsStartStaysOpen) {
    // OpenUI is called before any frame has run, so whatever the window does when it starts must
    // not undo the opening.
    Instantiate(Templates::Find("ui/ConfirmDialog"))->Get<KitWindow>()->OpenUI();
    Run(1);
    const Ref<KitWindow> window = FindFirst<KitWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->ControlsEnabled());
    EXPECT_EQ(window->Get<Widget>()->alpha, 1);
}

TEST_F(WindowKitTest, TheLastOfOpeningAndClosingWins) {
    const Ref<KitWindow> window = LoadWindow("Statistics");
    window->CloseUI();
    window->OpenUI();
    // The opening is broken off at 0.2 and looked at 0.4 after that. This kind enables its
    // controls about 0.5 after OpenUI, so an opening that had not been cancelled would have
    // switched them on by now.
    Run(0.2F);
    window->CloseUI();
    Run(0.4F);
    EXPECT_FALSE(window->ControlsEnabled());

    window->OpenUI();
    Run(2);
    EXPECT_TRUE(window->ControlsEnabled());
    EXPECT_EQ(Alpha("Window"), 1);
    EXPECT_EQ(Alpha("Left Wing"), 1);
    EXPECT_NEAR(Yaw("Left Wing"), -15, 0.1F);
    EXPECT_NEAR(Yaw("Right Wing"), 15, 0.1F);
    EXPECT_EQ(Named("Crest")->LocalScale().x, 1);

    window->CloseUI();
    Run(1);
    EXPECT_NEAR(Yaw("Left Wing"), 1, 0.1F);
    EXPECT_EQ(Named("Crest")->LocalScale().x, 0.5F);
}

TEST_F(WindowKitTest, ALeaderboardFillsTheRowsItHasAndHighlightsTheFifth) {
    LoadObjects(R"(
Row:
  Sprite: {}
  UILeaderBoardListing:
    {positionLabel: L0, nameLabel: L1, multiplierLabel: L2, timeLabel: L3, scoreLabel: L4, listingFrame: .}
  children: {L$i: {repeat: 5, Label: {}}}
List: {Widget: {}, Grid: {}}
Window: {base: ui/Leaderboards, UILeaderboards: {theList: List, entryPrefab: Row}}
)");
    const Ref<UILeaderboards> board = On<UILeaderboards>("Window");
    const PlayerScore score{7, "Mara", 3, 3725, 1200};
    board->PopulateLeaderBoard({score, score});
    const Ref<UILeaderBoardListing> row = On<UILeaderBoardListing>("LeaderboardListing 1");
    // The three texts run together: position 7 padded with zeros, then "x 3", then 3725 seconds as
    // 01:02:05, which is 3600 + 2 * 60 + 5.
    EXPECT_EQ(row->positionLabel->text + row->multiplierLabel->text + row->timeLabel->text, "000000007x 301:02:05");

    board->PopulateLeaderBoard(std::vector(5, score));
    // The two rows of the first filling are still children of the list, so five more make 7.
    EXPECT_EQ(Named("List")->Children().size(), 7U);
    EXPECT_EQ(board->entryList.at(3)->listingFrame->spriteName, "");
    EXPECT_EQ(board->entryList.at(4)->listingFrame->spriteName, "UI_ListFrame01_Selected");
}

TEST_F(WindowKitTest, StatisticLinesCountUpToExactlyTheirValues) {
    LoadObjects(R"(
Line:
  UIStatDisplay: {nameLabel: Name, valueLabel: Value}
  children: {Name: {Label: {}}, Value: {Label: {}, UITextStepper: {}}}
Box: {Widget: {}, Table: {}, UIStatsBox: {statsTable: ., statPrefab: Line}}
)");
    const Ref<UIStatsBox> box = On<UIStatsBox>("Box");
    box->GenerateStatDisplay({{"Score", 1000000}, {"Played", 254025, "time"}});
    // Counts up over 1 second, so the first line should be near half its value at 0.5 and must
    // stand exactly on it at 1.2. The second is shown as a time: 254025 seconds are 70 hours
    // (252000), 33 minutes (1980) and 45 seconds.
    box->RefreshStatsDisplay(1);
    const auto shown = [&](int line) { return box->generatedStats.at(line)->valueLabel->theLabel->text; };
    Run(0.5F);
    EXPECT_NEAR(std::stoi(shown(0)), 500000, 60000);
    Run(0.7F);
    EXPECT_EQ(shown(0), "1000000");
    EXPECT_EQ(shown(1), "70:33:45");
}

TEST_F(WindowKitTest, PieSlicesFollowEachOtherAndAnEmptyPieHasNone) {
    LoadObjects(R"(
Count $i: {repeat: 3, Label: {}, UITextStepper: {}}
Pie:
  UIPieWidget:
    {pieContainer: ., segmentSprite: disc, tintColors: [FF0000, 00FF00], titleStepper: Count 2,
     textSteppers: [Count 0, Count 1], keyIcons: [~]}
)");
    const Ref<UIPieWidget> pie = On<UIPieWidget>("Pie");
    // Gives the fill of the second slice once the animation has had time to end. Index 1 must
    // still be that slice after a second call, so a new chart has to replace the old segments and
    // not add to them.
    const auto fillAfterPlaying = [&](int first, int second) {
        pie->GeneratePieChart({{"Blades", first}, {"Arrows", second}});
        pie->PlayPieChart();
        Run(2.2F);
        return pie->generatedSegments.at(1)->theSprite->fillAmount;
    };
    // With a total of 0 there is no share to work out, and the slice must come out empty, not as
    // the result of dividing by zero.
    EXPECT_EQ(fillAfterPlaying(0, 0), 0);
    // 300 of 400 is 0.75. The first slice takes the other quarter, so the second has to begin 90
    // degrees on, with its up direction pointing right.
    EXPECT_EQ(fillAfterPlaying(100, 300), 0.75F);
    EXPECT_EQ(On<Label>("Count 2")->text, "400");
    const Vec3 startOfSecond = pie->generatedSegments.at(1)->object().Up();
    EXPECT_LT(DistanceBetween(startOfSecond, kRight), 0.001F) << "a quarter turn clockwise from the top";
}

TEST_F(WindowKitTest, AToggleButtonLightsAndLocksUntilAnotherIsChosen) {
    LoadObjects(R"(
Root:
  Panel: {}
  Table: {}
  children:
    Choice $i:
      repeat: 2
      Sprite: {size: 50}
      Toggle: {group: 1}
      UIToggleButton: {frameSprite: ., lightSprite: Light}
      children: {Light: {}}
)");
    const Ref<UIToggleButton> first = On<UIToggleButton>("Choice 0");
    Click("Choice 0");
    EXPECT_TRUE(first->lightSprite->IsActive());
    EXPECT_EQ(first->frameSprite->spriteName, "UI_Button05_Selected");
    // A chosen toggle refuses input, so clicking it again cannot leave the group with nothing
    // chosen.
    EXPECT_FALSE(first->Get<Toggle>()->TakesInput());
    Click("Choice 1");
    EXPECT_FALSE(first->lightSprite->IsActive());
    EXPECT_TRUE(first->Get<Toggle>()->TakesInput());
}

TEST_F(WindowKitTest, KitButtonsShowTheirState) {
    LoadObjects(R"(
Screen:
  Panel: {}
  children:
    Mark: {Sprite: {alpha: 0}}
    Row: {Toggle: {}, UIUpgradeItem: {selectionSprite: Mark}}
    Link:
      Label: {size: 100}
      TouchArea: {}
      UILabelButton: {buttonLabel: ., pressedOutline: FF0000, idleOutline: 00FF00}
    Glow: {position: [300, 0], Sprite: {}}
    Icon: {position: [300, 0], Sprite: {}}
    Buy:
      position: [300, 0]
      Sprite: {}
      UIUpgradeButton: {buttonFrame: ., buttonIcon: Icon, buttonGlow: Glow, buttonLabel: Link}
)");
    On<Toggle>("Row")->SetValue(true);
    Run(0.3F);
    EXPECT_EQ(On<Sprite>("Mark")->alpha, 1);
    EXPECT_FALSE(On<Toggle>("Row")->IsInteractable());

    MoveOnto("Link");
    HoldMouse(true);
    EXPECT_EQ(On<Label>("Link")->effectColor, kRed);
    HoldMouse(false);
    EXPECT_EQ(On<Label>("Link")->effectColor, kGreen);

    EXPECT_EQ(On<Sprite>("Glow")->spriteName, "UI_GlowOrange");
    On<UIUpgradeButton>("Buy")->sufficientCredits = true;
    // Setting `sufficientCredits` is followed by CheckCredits, which is what brings the glow in
    // line with the field.
    On<UIUpgradeButton>("Buy")->CheckCredits();
    EXPECT_EQ(On<Sprite>("Glow")->spriteName, "UI_GlowGreen");
}

TEST_F(WindowKitTest, TheRadialUnderlayFillsAsItFadesAndASoundsObjectRemovesItself) {
    LoadObjects("Dial: {Sprite: {}, UIFXRadialUnderlay: {timerLimit: 4}}\nChime: {UISFXSelfDestruct: {}}");
    Run(3);
    // With a limit of 4, a time of 3 gives a fill of 3/4 and an alpha of 1 - 3/4. At 5 the timer
    // has begun again, and 1/4 is filled.
    EXPECT_NEAR(On<Sprite>("Dial")->fillAmount, 0.75F, 0.02F);
    EXPECT_NEAR(On<Sprite>("Dial")->alpha, 0.25F, 0.02F);
    EXPECT_TRUE(Named("Chime"));
    Run(2);
    EXPECT_NEAR(On<Sprite>("Dial")->fillAmount, 0.25F, 0.02F);
    EXPECT_FALSE(Named("Chime"));
}

} // namespace
} // namespace sixfold
