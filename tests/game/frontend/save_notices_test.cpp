// What the player is told about the save file, in the game's own window over the menu.
#include "build_info.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/save_file.h"
#include "playtest/controls.h"
#include "playtest/player.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace sixfold {
namespace {

namespace fs = std::filesystem;

// Runs the whole game on a temporary data folder, so a second Start on that folder acts as
// launching the game again with the same save.
class SaveNoticeTest : public testing::Test {
protected:
    Player& Start() {
        // emplace destroys a running player before it builds the new one, so two games never share
        // the folder.
        player.emplace(PlayOptions{.contentDir = std::string(kSourceDir) + "/content", .dataDir = folder.Path()});
        return *player;
    }
    /// A party's worth of saves, and a backup of them if the game has started on them since.
    void Play(bool startAgain) {
        Start();
        Prefs().SetInt("Slot 0 Gold Total", 120);
        // The restart is what produces the backup: without it the save exists only once.
        if (startAgain) player->Restart();
        // The game has to end here, or it could write over the damage that a test does to the file
        // next.
        player.reset();
    }
    // Opening the stream empties the file first, so nothing of the old save is left among the 9000
    // letters.
    void Damage() const { std::ofstream(File()) << std::string(9000, 'x'); }
    std::string File() const { return folder.Path() + "/" + SaveFile::kFileName; }

    // Declared before player, so it is destroyed after it and the folder outlives the game that
    // uses it.
    TempFolder folder;
    std::optional<Player> player;
};

TEST_F(SaveNoticeTest, EachNoticeCoversTheMenuUntilReadAndTheNextPressReachesTheMenu) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* told;
    };
    const Case cases[] = {
        {"damaged, with a backup",
         [this] {
             Play(true);
             Damage();
             Start();
         },
         "The last good backup has been restored."},
        {"damaged, without one",
         [this] {
             Play(false);
             Damage();
             Start();
         },
         "There was no backup to restore."},
        {"not writable",
         [this] {
             Start();
             fs::create_directory(File()); // Nothing can be written there, not even by root.
             Prefs().SetInt("Slot 0 Gold Total", 120);
         },
         "Your progress could not be saved"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A save or backup left by the case before would change what the next one is told.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        test.arrange();
        // Taken only after arrange, which creates the player, and again replaces it in the damaged
        // cases.
        Player& game = *player;
        game.LoadScene("Main Menu");
        ASSERT_TRUE(game.WaitUntil([&] { return IsTextShown(test.told); }, 5));
        // Lets the notice finish coming up, so that the check below covers the settled window.
        game.Wait(2);
        EXPECT_FALSE(FindUsableControl("Quit")) << "the menu takes presses behind the notice";

        ClickControl(game, "Understood");
        // At once, while the notice still fades out.
        const std::optional<VisibleControl> quit = FindUsableControl("Quit");
        ASSERT_TRUE(quit);
        // The press must reach Quit although the old notice may still be on screen. The two waits
        // below then expect the question about leaving and the end of the notice.
        game.Click(*quit->point);
        EXPECT_TRUE(game.WaitUntil([] { return IsTextShown("Leave the Marches for now?"); }, 2));
        EXPECT_TRUE(game.WaitUntil([&] { return !IsTextShown(test.told); }, 2));
        player.reset();
        // In the last case File() is a folder, which remove_all can delete as well as a file.
        fs::remove_all(File());
    }
}

TEST_F(SaveNoticeTest, ANoticeUnreadWhenTheScreenChangesComesUpOnTheNext) {
    Play(true);
    Damage();
    Player& game = Start();
    game.LoadScene("Main Menu");
    ASSERT_TRUE(game.WaitUntil([] { return IsTextShown("Your save file was damaged."); }, 5));
    // The notice has not been pressed away, so it must come up again over the new scene. Once it
    // is read, another change of scene must not bring it back.
    game.LoadScene("QV-CampSite");
    EXPECT_TRUE(game.WaitUntil([] { return IsTextShown("Your save file was damaged."); }, 5));
    ClickControl(game, "Understood");
    game.LoadScene("Main Menu");
    game.Wait(2);
    EXPECT_FALSE(IsTextShown("Your save file was damaged."));
}

} // namespace
} // namespace sixfold
