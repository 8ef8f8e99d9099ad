/*
 * Checks that what the game stores through Prefs and FilePrefs survives restarts, damage to the
 * file, failed writes and kills. A SaveFile stands for one run of the game: opening it loads both
 * stores, or restores the backup if the file is unusable, and its end saves them. The tests
 * therefore close one SaveFile before opening the next on the same folder, and do their damage in
 * between. Trouble is reported through TakeSaveNotices, which empties the list as it reads it.
 * Tests that need a killed process or a limit that might end it fork a child.
 */
#include "build_info.h"
#include "engine/data/content_index.h"
#include "engine/prefs/save_file.h"
#include "playtest/player.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

namespace sixfold {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SaveFileTest : public testing::Test {
protected:
    /// One run of the game that stores a number.
    void Store(int number) const {
        // Nothing here calls SavePrefs: the number reaches the file when `saves` is destroyed at
        // the end of the function, which also frees the folder for the next run.
        const SaveFile saves(folder.Path());
        Prefs().SetInt("number", number);
    }

    /// As another program might change the file.
    void RunSql(const std::string& sql) const {
        // SQLite creates the file if there is none, which some tests use to build a database of
        // their own from nothing.
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(database);
    }

    TempFolder folder;
    // Built from `folder`, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    std::string path = folder.Path() + "/" + SaveFile::kFileName;
};

TEST_F(SaveFileTest, ValuesKeepTheirTypeAndTheirStore) {
    const std::string awkward = "it's \"; DROP TABLE prefs; -- \xC3\xA9";
    {
        // The block ends this run before the next SaveFile opens the folder; two at once would be
        // refused.
        const SaveFile saves(folder.Path());
        Prefs().SetFloat("whole float", 2);
        Prefs().SetString(awkward, "12");
        Prefs().SetInt("gone", 1);
        FilePrefs().SetInt("other", 7);
        // Puts "gone" into the file first, so that the deletion has to remove a stored row and not
        // merely forget a value that was never written.
        SavePrefs();
        Prefs().DeleteKey("gone");
    }
    const SaveFile saves(folder.Path());
    EXPECT_EQ(Prefs().GetFloat("whole float"), 2);
    // The fallback comes back because the stored 2 is still a float, although it is a whole
    // number; in the same way the string "12" below does not read as an int.
    EXPECT_EQ(Prefs().GetInt("whole float", -1), -1);
    EXPECT_EQ(Prefs().GetString(awkward), "12");
    EXPECT_EQ(Prefs().GetInt(awkward), 0);
    EXPECT_FALSE(Prefs().HasKey("gone") || Prefs().HasKey("other"));
    EXPECT_EQ(FilePrefs().GetInt("other"), 7);
}

TEST_F(SaveFileTest, ASecondCopyOfTheGameIsRefused) {
    const SaveFile saves(folder.Path());
    // Both copies live in this one process, so the refusal cannot rest on a lock that is felt by
    // other processes alone.
    EXPECT_THROW(SaveFile{folder.Path()}, SaveFileInUse);
}

TEST_F(SaveFileTest, ADamagedFileIsSetAsideAndTheBackupRestored) {
    // The returned functions run later, in the loop, when the parameter is gone, so they hold
    // their own copy of the text.
    const auto rewrite = [this](std::string sql) { return [this, sql] { RunSql(sql); }; };
    const auto link = [this](std::string target) {
        return [this, target] {
            fs::remove(path);
            fs::create_symlink(target, path);
        };
    };
    const std::function<void()> damages[] = {
        [this] { fs::resize_file(path, 0); }, [this] { fs::resize_file(path, fs::file_size(path) / 2); },
        [this] { std::ofstream(path) << std::string(9000, 'x'); },
        // Sound to SQLite, but a table without its key gains a row at every save and reads back the oldest.
        rewrite("CREATE TABLE copy AS SELECT * FROM prefs; DROP TABLE prefs; ALTER TABLE copy RENAME TO prefs"),
        rewrite("ALTER TABLE file_prefs ADD COLUMN extra"), link("nowhere"),
        link(SaveFile::kFileName), // round in a loop
    };
    // Counts on through the loop, because the files set aside in earlier rounds stay in the
    // folder: the first becomes ".damaged-1", the next ".damaged-2".
    int damaged = 0;
    for (const auto& damage : damages) {
        Store(1);
        Store(2); // This start takes the backup, which holds 1.
        damage();
        // Looked up before the SaveFile opens, since that moves the file away. file_size follows
        // links and would throw for one that leads nowhere or round in a loop, so links are not
        // measured.
        const bool isLink = fs::is_symlink(path);
        const auto damagedSize = isLink ? 0 : fs::file_size(path);

        const SaveFile saves(folder.Path());
        EXPECT_EQ(Prefs().GetInt("number"), 1);
        EXPECT_THAT(TakeSaveNotices(), ElementsAre(HasSubstr("backup has been restored")));
        const std::string aside = path + ".damaged-" + std::to_string(++damaged);
        if (isLink) EXPECT_TRUE(fs::is_symlink(aside));
        else EXPECT_EQ(fs::file_size(aside), damagedSize);
    }
}

TEST_F(SaveFileTest, AFileCutOrOverwrittenAnywhereCostsNoMoreThanTheLastStart) {
    // Enough to fill some pages, as a few slots do.
    const auto storeWithFiller = [this](int number) {
        const SaveFile saves(folder.Path());
        for (int key = 0; key < 400; ++key)
            FilePrefs().SetString("filler " + std::to_string(key), std::string(90, 'f'));
        Prefs().SetInt("number", number);
    };
    // A first run just to learn how long the file gets; the damages below are placed by that size.
    // The 400 values of 90 characters alone come to 36,000 bytes, so cutting 4096 off the end
    // still leaves most of the file.
    storeWithFiller(1);
    const auto size = static_cast<std::streamoff>(fs::file_size(path));
    const auto cut = [this](std::streamoff length) { return [this, length] { fs::resize_file(path, length); }; };
    const auto noise = [this](std::streamoff at, int length) {
        return [this, at, length] {
            // Opening for reading as well as writing keeps the rest of the file; for writing
            // alone, the stream would empty it first.
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            // Seeded with the offset, so a failing case writes the same bytes when it is run
            // again.
            std::mt19937 random(static_cast<unsigned>(at));
            file.seekp(at);
            for (int i = 0; i < length; ++i) file.put(static_cast<char>(random()));
        };
    };
    const std::function<void()> damages[] = {cut(1),
                                             cut(16),
                                             cut(100),
                                             cut(4096),
                                             cut(size / 2),
                                             cut(size - 4096),
                                             cut(size - 1),
                                             noise(0, 100),
                                             noise(28, 4),
                                             noise(100, 4000),
                                             noise(size / 2, 512),
                                             noise(size - 600, 600),
                                             noise(0, static_cast<int>(size))};
    for (const auto& damage : damages) {
        storeWithFiller(1);
        storeWithFiller(2); // This start takes the backup, which holds 1.
        damage();
        const SaveFile saves(folder.Path());
        // Kept in a variable because taking the notices empties the list. Two outcomes pass: no
        // notice and the newest number, 2, or a notice and the backup's number, 1. An older number
        // without a notice fails.
        const std::vector<std::string> notices = TakeSaveNotices();
        // Damage to pages that held nothing goes unnoticed, and costs nothing.
        if (notices.empty()) EXPECT_EQ(Prefs().GetInt("number"), 2);
        else EXPECT_THAT(notices, ElementsAre(HasSubstr("backup has been restored")));
        if (!notices.empty()) EXPECT_EQ(Prefs().GetInt("number"), 1);
    }
}

TEST_F(SaveFileTest, AbsurdValuesInASoundFileReadAsTheNearestThatTheStoresHold) {
    // No SaveFile has run yet, so this builds the whole file, with both tables, and the store must
    // accept it as its own.
    RunSql("CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
           "CREATE TABLE file_prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
           "INSERT INTO prefs VALUES ('huge', 1099511627776), ('tiny', -1099511627776),"
           "('far', 1e300), ('near', -1e-300), ('blob', x'0102'), ('nothing', NULL), ('', 5), (7, 'seven');"
           "INSERT INTO file_prefs VALUES ('huge', 9223372036854775807);");
    const SaveFile saves(folder.Path());
    EXPECT_THAT(TakeSaveNotices(), IsEmpty());
    // The stored number is 2 to the power of 40, far beyond a 32-bit int, and is held at the limit
    // instead of being cut to its lower bits, which would give 0.
    EXPECT_EQ(Prefs().GetInt("huge"), INT_MAX);
    EXPECT_EQ(Prefs().GetInt("tiny"), INT_MIN);
    EXPECT_EQ(FilePrefs().GetInt("huge"), INT_MAX);
    // 1e300 is too large for a float and -1e-300 too small. Both must read as 0 and not as the
    // fallback 1, which would mean that the key was missing.
    EXPECT_EQ(Prefs().GetFloat("far", 1), 0);
    EXPECT_EQ(Prefs().GetFloat("near", 1), 0);
    // A blob and a NULL fit no type that the stores hold, so both reads give their fallback: 1 + 1
    // = 2.
    EXPECT_EQ(Prefs().GetInt("blob", 1) + Prefs().GetInt("nothing", 1), 2);
    EXPECT_EQ(Prefs().GetInt(""), 5);
    // The key was inserted as the number 7, but SQLite turns it into text because the column is
    // declared TEXT.
    EXPECT_EQ(Prefs().GetString("7"), "seven");
}

TEST_F(SaveFileTest, AnotherProgramsDatabaseIsSetAsideAndTheBackupRestored) {
    Store(1);
    Store(2);
    // Without this the table would be added to the game's own file. Now RunSql starts a new one,
    // which is sound to SQLite but has neither of the game's tables.
    fs::remove(path);
    RunSql("CREATE TABLE notes (text)");
    const SaveFile saves(folder.Path());
    EXPECT_EQ(Prefs().GetInt("number"), 1);
    EXPECT_THAT(TakeSaveNotices(), ElementsAre(HasSubstr("backup has been restored")));
}

TEST_F(SaveFileTest, AFailedWriteIsToldOnceAndTheNextSaveMakesUpForIt) {
    {
        const SaveFile saves(folder.Path());
        // This works because opening the store in an empty folder has written no file yet;
        // create_directory throws if a plain file has the name.
        fs::create_directory(path); // Nothing can be written there, not even by root.
        Prefs().SetInt("first", 1);
        SavePrefs();
        Prefs().SetInt("second", 2);
        SavePrefs();
        EXPECT_THAT(TakeSaveNotices(), ElementsAre(HasSubstr("could not be saved")));
        // Clears the way before the block ends, so that the save made by the destructor of `saves`
        // can write both numbers, the one from the first failed save included.
        fs::remove(path);
    }
    const SaveFile saves(folder.Path());
    EXPECT_EQ(Prefs().GetInt("first") + Prefs().GetInt("second"), 3);
}

TEST_F(SaveFileTest, AFailedSaveAtTheQuitIsToldAlthoughTheOneBeforeWasToo) {
    const SaveFile saves(folder.Path());
    fs::create_directory(path);
    Prefs().SetInt("first", 1);
    SavePrefs();
    EXPECT_THAT(TakeSaveNotices(), ElementsAre(HasSubstr("could not be saved")));
    // Changes a value each time, so that there is something new to save, and expects the failure
    // to pass in silence because the player has been told already.
    const auto playOn = [] {
        Prefs().SetInt("more", Prefs().GetInt("more") + 1);
        SavePrefs();
        EXPECT_THAT(TakeSaveNotices(), IsEmpty()); // A run of failures is told once.
    };
    // The notice read, the game goes on saving in vain, and every quit after more play waits once to tell of it.
    for (int quit = 1; quit <= 2; ++quit) {
        SCOPED_TRACE(quit);
        playOn();
        // True means that the quit has to wait, so that the player can read the notice below.
        EXPECT_TRUE(SavePrefsBeforeQuit());
        EXPECT_THAT(TakeSaveNotices(), ElementsAre(HasSubstr("could not be saved")));
    }
    // A quit straight after one that waited ends the game.
    EXPECT_FALSE(SavePrefsBeforeQuit());
    // A quit whose save succeeds ends it too.
    TakeSaveNotices();
    // With the directory gone the path can be written again, so playOn's save succeeds and the
    // quit has nothing to wait for.
    fs::remove(path);
    playOn();
    EXPECT_FALSE(SavePrefsBeforeQuit());
}

TEST_F(SaveFileTest, AFileSizeLimitFailsTheSaveAndTheGameGoesOn) {
    Store(1);
    // The limit and a possible death by signal must not touch the test program itself, so the game
    // runs in a child.
    const pid_t game = fork();
    if (game == 0) {
        // A save far past the limit, with the signal as the system sets it for a new program.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Lowers the soft limit to 64 KiB, a sixteenth of the string that is stored below.
        limit.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        const SaveFile saves(folder.Path());
        FilePrefs().SetString("bulk", std::string(1024 * 1024, 'b'));
        SavePrefs();
        // _exit runs no destructors, so `saves` does not save again and the fixture is not
        // destroyed in the child. The status carries the answer to the parent: 0 if a notice
        // waits, 2 if none does.
        _exit(HasSaveNotices() ? 0 : 2);
    }
    int status = 0;
    waitpid(game, &status, 0);
    // If the signal had killed the child, it would not count as exited and the message would name
    // the signal.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the player was not told";

    // Opened after waitpid, when the child no longer holds the file. The failed save must have
    // left the earlier contents whole, with the number 1 and nothing to restore.
    const SaveFile saves(folder.Path());
    EXPECT_THAT(TakeSaveNotices(), IsEmpty());
    EXPECT_EQ(Prefs().GetInt("number"), 1);
}

TEST_F(SaveFileTest, AFullDiskLeavesNoHalfCopyBehind) {
    Store(1);
    Store(2); // Takes a backup, so that a damaged start has one to restore.
    // No file may grow past `room` bytes, as on a disk with that much left.
    const auto startWithRoomFor = [this](std::uintmax_t room) {
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        // Ignoring the signal lets a write past the limit fail with an error instead of ending the
        // test program. It is set before the limit and put back after the limit is lifted, so the
        // signal cannot strike in between.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit stays as it was, since a process without privileges could not raise it
        // again afterwards.
        const rlimit full{.rlim_cur = room, .rlim_max = original.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        {
            // The inner block makes the run end, with whatever it still writes, while the limit
            // holds.
            const SaveFile saves(folder.Path());
            TakeSaveNotices();
        }
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, oldHandler);
    };
    const auto leftovers = [this] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            // Lists what may remain: the save file, its backup, and damaged files that hold
            // something. An empty ".damaged-" file is a copy that failed, and a file of another
            // name is a remnant too.
            const bool isWhole = name == SaveFile::kFileName || name.ends_with(".backup") ||
                                 (name.find(".damaged-") != std::string::npos && fs::file_size(entry) > 0);
            if (!isWhole) found.push_back(name);
        }
        return found;
    };

    // A sound start copies the file to the backup.
    startWithRoomFor(0);
    EXPECT_THAT(leftovers(), IsEmpty());
    // A damaged one sets it aside, which fits, and copies the backup back, which does not.
    fs::resize_file(path, fs::file_size(path) / 2);
    // The room is measured now, after the cut, so it is exactly the size of the damaged file.
    startWithRoomFor(fs::file_size(path));
    EXPECT_THAT(leftovers(), IsEmpty());
    // Here not even the damaged file fits beside itself.
    std::ofstream(path) << std::string(9000, 'x');
    startWithRoomFor(0);
    EXPECT_THAT(leftovers(), IsEmpty());
}

TEST_F(SaveFileTest, EverySceneChangeCommitsWhatAKillWouldLose) {
    Player player{{.contentDir = std::string(kSourceDir) + "/content", .dataDir = folder.Path()}};
    player.Content().AddText("scene First: {}\nscene Second: {}");
    player.LoadScene("First");
    Prefs().SetInt("number", 5);
    FilePrefs().SetInt("number", 5);
    player.LoadScene("Second");
    // Set after the last scene change, so the kill loses it and both stores read 5 again.
    Prefs().SetInt("number", 6);
    player.Kill();
    EXPECT_EQ(Prefs().GetInt("number"), 5);
    EXPECT_EQ(FilePrefs().GetInt("number"), 5);
}

TEST_F(SaveFileTest, AKillWhileSavingLeavesBothStoresWholeAndInStep) {
    constexpr int kKeys = 300;
    // Never returns, so the child cannot run on into the parent's part of the loop below. It
    // writes the same round number to all keys of both stores, so a half-finished save would show
    // as a mixture of two rounds. It goes on from the stored round, which is 0 at first.
    const auto saveForEver = [this] {
        const SaveFile saves(folder.Path());
        for (int round = Prefs().GetInt("0") + 1;; ++round) {
            for (int key = 0; key < kKeys; ++key) {
                Prefs().SetInt(std::to_string(key), round);
                FilePrefs().SetInt(std::to_string(key), round);
            }
            SavePrefs();
        }
    };
    int lastRound = 0;
    // The wait before the kill grows from 1.3 to 39 milliseconds, to strike at different moments
    // of a save. On a slow machine the attempts go on until at least one round has reached the
    // file, as otherwise nothing would have been tested.
    for (unsigned attempt = 1; attempt <= 30 || lastRound == 0; ++attempt) {
        const pid_t game = fork();
        if (game == 0) saveForEver();
        usleep(attempt * 1300);
        kill(game, SIGKILL);
        // Waits until the child is really gone, so that it no longer holds the file when the
        // parent opens it.
        waitpid(game, nullptr, 0);

        const SaveFile saves(folder.Path());
        ASSERT_THAT(TakeSaveNotices(), IsEmpty());
        // A round once seen in the file may not be lost. It may be the same as before, though,
        // when the kill came before the first save was done.
        ASSERT_GE(Prefs().GetInt("0"), lastRound);
        lastRound = Prefs().GetInt("0");
        for (int key = 0; key < kKeys; ++key) {
            ASSERT_EQ(Prefs().GetInt(std::to_string(key)), lastRound);
            ASSERT_EQ(FilePrefs().GetInt(std::to_string(key)), lastRound);
        }
    }
}

} // namespace
} // namespace sixfold
