#include "engine/prefs/save_file.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <utility>

namespace sixfold {
namespace {

namespace fs = std::filesystem;

struct Table {
    const char* name;
    PrefStore& (*store)();
};
constexpr std::array kTables{Table{"prefs", &Prefs}, Table{"file_prefs", &FilePrefs}};

SaveFile* current = nullptr;
std::vector<std::string> notices;
std::set<std::string, std::less<>> damagedKeys;
/// Saves tried in this run, and how many there had been when a quit last waited for the player.
int savesTried = 0;
int savesTriedWhenQuitWaited = -1;

void Notify(std::string notice) {
    Log::Error(notice);
    AddSaveNotice(std::move(notice));
}

struct SqlError : std::runtime_error {
    explicit SqlError(int errorCode) : std::runtime_error(sqlite3_errstr(errorCode)), code(errorCode) {}
    int code;
};

void Expect(int code) {
    if (code != SQLITE_OK) throw SqlError(code);
}

/// Closing rolls back a transaction that was not committed.
class Database {
public:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    Database(const std::string& path, int flags) {
        sqlite3* opened = nullptr;
        const int code = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
        connection_.reset(opened);
        Expect(code);
    }

    void Run(const std::string& sql) const {
        Expect(sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr));
    }

    Statement Prepare(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        Expect(sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &statement, nullptr));
        return {statement, &sqlite3_finalize};
    }

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_{nullptr, &sqlite3_close};
};

/// True while there is a row.
bool Step(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) throw SqlError(code);
    return code == SQLITE_ROW;
}

std::string TextOf(sqlite3_stmt* row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

/// Only the game writes the file, but a damaged or tampered one can hold anything: whole numbers beyond an int read as
/// the nearest int, and numbers that no float holds as 0.
PrefStore::Value ValueOf(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 whole = sqlite3_column_int64(row, column);
        return static_cast<int>(
            std::clamp<sqlite3_int64>(whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    case SQLITE_TEXT: return TextOf(row, column);
    default: {
        const double number = sqlite3_column_double(row, column);
        const bool fits = std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max();
        return fits ? static_cast<float>(number) : 0.0F;
    }
    }
}

void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
    Expect(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
}

void Bind(sqlite3_stmt* statement, int index, const PrefStore::Value& value) {
    if (const auto* whole = std::get_if<int>(&value)) Expect(sqlite3_bind_int(statement, index, *whole));
    else if (const auto* number = std::get_if<float>(&value)) Expect(sqlite3_bind_double(statement, index, *number));
    else Bind(statement, index, std::get<std::string>(value));
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

/// A link itself, whether or not it leads anywhere.
bool IsLink(const std::string& path) {
    std::error_code ignored;
    return fs::is_symlink(fs::symlink_status(path, ignored));
}

/// A link that leads nowhere, or round in a loop, is as good as a damaged file.
bool IsBrokenLink(const std::string& path) { return IsLink(path) && !Exists(path); }

/// Each table as the game makes it: a text key that is its primary key, and a value. A table that has lost its key
/// still reads, but gains a row at every save and gives back the oldest.
bool HasTheGamesShape(const Database& database, const char* table) {
    const auto columns = database.Prepare(fmt::format("PRAGMA table_info({})", table));
    std::vector<std::string> shape;
    while (Step(columns.get())) {
        const bool isKey = sqlite3_column_int(columns.get(), 5) != 0;
        shape.push_back(fmt::format("{} {} {}", TextOf(columns.get(), 1), TextOf(columns.get(), 2), isKey));
    }
    return shape == std::vector<std::string>{"key TEXT true", "value  false"};
}

/// A kill at any moment leaves `to` as it was or as a whole copy. A copy that fails, as on a full disk, is removed.
bool CopyWhole(const std::string& from, const std::string& to) {
    std::error_code error;
    const std::string partial = to + ".partial";
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, to, error);
    if (!error) return true;
    std::error_code ignored;
    fs::remove(partial, ignored);
    return false;
}

/// A damaged value can be long, or no text at all: a notice shows its start, with a stand-in for any byte that is not
/// plain printable text.
std::string Readable(std::string_view text) {
    constexpr std::size_t kMostShown = 40;
    std::string shown;
    for (const char byte : text.substr(0, kMostShown)) shown += byte >= ' ' && byte <= '~' ? byte : '?';
    if (text.size() > kMostShown) shown += "...";
    return shown;
}

std::string UnusedPathBeside(const std::string& path) {
    for (int number = 1;; ++number) {
        std::string candidate = fmt::format("{}.damaged-{}", path, number);
        if (!Exists(candidate) && !IsLink(candidate)) return candidate;
    }
}

} // namespace

SaveFile::SaveFile(const std::string& folder) {
    // A write past the limit on a file's size fails like one to a full disk, instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    notices.clear();
    damagedKeys.clear();
    savesTried = 0;
    savesTriedWhenQuitWaited = -1;
    if (!folder.empty()) {
        std::error_code ignored; // A folder that cannot be made shows as a failed save.
        fs::create_directories(folder, ignored);
        Lock(folder);
        path_ = (fs::path(folder) / kFileName).string();
        Load();
    }
    current = this;
}

SaveFile::~SaveFile() {
    Commit();
    for (const Table& table : kTables) table.store() = {};
    if (lock_ >= 0) close(lock_);
    current = nullptr;
}

void SaveFile::Lock(const std::string& folder) {
    lock_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ < 0 || flock(lock_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    close(lock_);
    throw SaveFileInUse("Sixfold is already running with the saves in " + folder);
}

void SaveFile::Load() {
    if (IsBrokenLink(path_)) return Recover();
    if (!Exists(path_)) return;
    const Reading reading = Read(path_);
    if (reading == Reading::Sound) {
        CopyWhole(path_, BackupPath());
    } else if (reading == Reading::Unreachable) {
        Notify("Your save file cannot be read. It is left as it is, and nothing will be saved this time.");
        path_.clear();
    } else if (std::error_code ignored; fs::file_size(path_, ignored) > 0 || Exists(BackupPath())) {
        Recover(); // An empty file without a backup is only a first save that never finished.
    }
}

void SaveFile::Recover() {
    const std::string aside = UnusedPathBeside(path_);
    const bool hasBackup = Exists(BackupPath()) && Read(BackupPath()) == Reading::Sound;
    // The damaged file is copied and then replaced, so that a kill in between does not look like a first start.
    std::error_code error;
    if (IsLink(path_)) fs::copy_symlink(path_, aside, error);
    else fs::copy_file(path_, aside, error);
    if (std::error_code ignored; error) fs::remove(aside, ignored); // A disk too full for the copy keeps no half of it.
    if (!error && !(hasBackup && CopyWhole(BackupPath(), path_))) fs::remove(path_, error);

    std::string notice = "Your save file was damaged. ";
    notice += hasBackup ? "The last good backup has been restored. " : "There was no backup to restore. ";
    notice += error ? "Nothing will be saved this time."
                    : fmt::format("The damaged file is kept as {}.", fs::path(aside).filename().string());
    Notify(notice);
    if (error) path_.clear();
}

SaveFile::Reading SaveFile::Read(const std::string& path) {
    try {
        const Database database(path, SQLITE_OPEN_READWRITE);
        const auto check = database.Prepare("PRAGMA integrity_check");
        if (!Step(check.get()) || TextOf(check.get(), 0) != "ok") return Reading::Damaged;
        for (const Table& table : kTables) {
            if (!HasTheGamesShape(database, table.name)) return Reading::Damaged;
        }

        std::array<PrefStore::Values, kTables.size()> values;
        for (std::size_t i = 0; i < kTables.size(); ++i) {
            const auto rows = database.Prepare(fmt::format("SELECT key, value FROM {}", kTables[i].name));
            while (Step(rows.get())) values[i].emplace(TextOf(rows.get(), 0), ValueOf(rows.get(), 1));
        }
        for (std::size_t i = 0; i < kTables.size(); ++i) kTables[i].store().values_ = std::move(values[i]);
        return Reading::Sound;
    } catch (const SqlError& error) {
        const bool isDamage = error.code == SQLITE_CORRUPT || error.code == SQLITE_NOTADB || error.code == SQLITE_ERROR;
        return isDamage ? Reading::Damaged : Reading::Unreachable;
    }
}

void SaveFile::Commit(Telling telling) {
    if (Prefs().changed_.empty() && FilePrefs().changed_.empty()) return;
    ++savesTried;
    try {
        if (!path_.empty()) Write();
        for (const Table& table : kTables) table.store().changed_.clear();
        lastCommitFailed_ = false;
    } catch (const SqlError& error) {
        // The game saves after every computer turn: a run of failures is told once, but the last one always.
        const bool toldBefore = std::exchange(lastCommitFailed_, true);
        if (toldBefore && telling == Telling::FirstOfARun) return;
        Notify(fmt::format("Your progress could not be saved ({}). The game will keep trying.", error.what()));
    }
}

void SaveFile::Write() const {
    std::error_code error;
    const bool isNewFile = fs::file_size(path_, error) == 0 || error;
    const Database database(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    database.Run("PRAGMA synchronous = NORMAL; BEGIN IMMEDIATE");
    for (const Table& table : kTables) {
        PrefStore& store = table.store();
        if (isNewFile) {
            for (const auto& entry : store.values_) store.changed_.insert(entry.first);
        }
        database.Run(
            fmt::format("CREATE TABLE IF NOT EXISTS {} (key TEXT PRIMARY KEY, value) WITHOUT ROWID", table.name));
        const auto put = database.Prepare(fmt::format("INSERT OR REPLACE INTO {} VALUES (?, ?)", table.name));
        const auto drop = database.Prepare(fmt::format("DELETE FROM {} WHERE key = ?", table.name));
        for (const std::string& key : store.changed_) {
            const auto found = store.values_.find(key);
            sqlite3_stmt* statement = found == store.values_.end() ? drop.get() : put.get();
            Bind(statement, 1, key);
            if (statement == put.get()) Bind(statement, 2, found->second);
            Step(statement);
            sqlite3_reset(statement);
        }
    }
    database.Run("COMMIT");
}

void SavePrefs() {
    if (current) current->Commit(SaveFile::Telling::FirstOfARun);
}

bool SavePrefsBeforeQuit() {
    // A quit straight after one that waited ends the game; one after more play, in which the game saved, waits again.
    const bool playedOn = savesTried != savesTriedWhenQuitWaited;
    if (current) current->Commit(SaveFile::Telling::Always);
    if (!playedOn || !HasSaveNotices()) return false;
    savesTriedWhenQuitWaited = savesTried;
    return true;
}

void NoticeDamagedValue(std::string_view key, std::string_view value) {
    const bool firstOfThisStart = damagedKeys.empty();
    if (!damagedKeys.emplace(key).second) return;
    const std::string notice = fmt::format(
        "Part of your save file was damaged (\"{}\" holds {}). It has been left out.", key, Readable(value));
    // One damaged slot can hold many such values: the player reads of the first, the log keeps them all.
    if (firstOfThisStart) Notify(notice);
    else Log::Error(notice);
}

std::vector<std::string> TakeSaveNotices() { return std::exchange(notices, {}); }

bool HasSaveNotices() { return !notices.empty(); }

void AddSaveNotice(std::string notice) {
    fmt::print(stderr, "{}\n", notice);
    notices.push_back(std::move(notice));
}

} // namespace sixfold
