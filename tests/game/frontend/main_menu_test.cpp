/*
 * Opens, leaves and reopens the main menu, its news ticker and its credits, running the clock
 * between steps so that timed movements can finish. Most checks use the real Main Menu scene,
 * which the fixture loads before each test. The last test builds the same components with their
 * fields unset and takes them through the same calls.
 */
#include "engine/core/lists.h"
#include "engine/widgets/label.h"
#include "game/frontend/credits.h"
#include "game/frontend/main_menu.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

class MainMenuTest : public EngineTest {
protected:
    MainMenuTest() {
        LoadScene("Main Menu");
        menu = FindFirst<UIMainMenu>();
    }
    Ref<UIMainMenu> menu;
};

TEST_F(MainMenuTest, OpensWithItsSceneAndComesBackFromEitherWayOfLeaving) {
    const UIMainMenu::Mover& panel = menu->containers.front();
    // MinimiseUI leaves the menu's object active while CloseUI switches it off. OpenUI has to
    // recover from both, and the checks at the top of the second round prove it for MinimiseUI.
    for (const auto leave : {&UIMainMenu::MinimiseUI, &UIMainMenu::CloseUI}) {
        Run(1.5F);
        EXPECT_TRUE(menu->ControlsEnabled());
        EXPECT_EQ(panel.object->LocalPosition(), panel.open);
        ((*menu).*leave)();
        // The ticker must vanish at once, before any frame runs, while the controls are given 1.5
        // seconds to go off.
        EXPECT_EQ(menu->newsTicker->tickerLabel->alpha, 0);
        Run(1.5F);
        EXPECT_FALSE(menu->ControlsEnabled());
        EXPECT_EQ(menu->object().IsActive(), leave == &UIMainMenu::MinimiseUI);
        menu->OpenUI();
    }
}

TEST_F(MainMenuTest, TheTickerGoesRoundItsMessagesAndSurvivesHavingNone) {
    UINewsTicker& ticker = *menu->newsTicker;
    ticker.tickerData = {"one", "two"};
    // The second "one" shows that the ticker wraps round after its last message.
    for (const char* expected : {"one", "two", "one"}) {
        EXPECT_TRUE(RunUntil([&] { return ticker.tickerLabel->text == expected; }, 5)) << expected;
    }
    // The list is emptied while the ticker is running, so its next turn must cope with having no
    // message to pick.
    ticker.tickerData.clear();
    Run(10);
}

TEST_F(MainMenuTest, TheCreditsCrawlFromTheTopAndCloseThemselves) {
    const Ref<UICredits> credits = FindObject("Interface")->GetInTree<UICredits>(Include::Inactive);
    credits->OpenUI();
    // The first crawl is cut short after nine seconds. The titles gathered afterwards must still
    // begin with "Developers", so OpenUI has to start from the top.
    Run(9);
    credits->CloseUI();
    credits->OpenUI();

    std::vector<std::string> titles;
    EXPECT_TRUE(RunUntil([&] {
        // Entries are looked up afresh each time, and a title is kept only when first seen, so the
        // vector holds the order of appearance without repeats.
        for (const Ref<UICreditsEntry> entry : FindAll<UICreditsEntry>()) {
            if (!Contains(titles, entry->titleLabel->text)) titles.push_back(entry->titleLabel->text);
        }
        return !credits->object().IsActive();
    }));
    ASSERT_EQ(titles.size(), 9U);
    EXPECT_EQ(titles.front(), "Developers");
    EXPECT_EQ(titles.back(), "Animation");
}

TEST_F(MainMenuTest, AMenuAndCreditsWithNothingSetOpenAndCloseQuietly) {
    LoadObjects(R"(
Menu: {UIMainMenu: {containers: [{}]}}
Ticker: {UINewsTicker: {}}
Credits: {UICredits: {}}
Opener: {UIController: {}}
)");
    // SceneRoots includes inactive objects, so Menu and Credits are found whichever state their
    // start left them in.
    const auto find = [](std::string_view name) {
        for (const Ref<Object> root : SceneRoots()) {
            if (root->name == name) return root;
        }
        throw std::logic_error("no " + std::string(name));
    };
    const Ref<UIMainMenu> menu = find("Menu")->Get<UIMainMenu>();
    const Ref<UICredits> credits = find("Credits")->Get<UICredits>();
    FindFirst<UINewsTicker>()->StartBroadcast();
    for (const bool minimises : {true, false}) {
        menu->OpenUI();
        credits->OpenUI();
        Run(2);
        EXPECT_TRUE(menu->ControlsEnabled());
        if (minimises) menu->MinimiseUI();
        else menu->CloseUI();
        credits->CloseUI();
        Run(2);
        EXPECT_FALSE(credits->object().IsActive());
    }
}

} // namespace
} // namespace sixfold
