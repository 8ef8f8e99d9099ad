#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sixfold {

/// Ints, floats and strings by key, read through memory. A missing key, or one of another type, reads as `fallback`.
class PrefStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    /// A count, index or length, which the game can hold no more than `most` of. A value outside 0..most is damaged
    /// data: the player is told of it and it reads as `fallback`, so that nothing is sized by it.
    int GetCount(std::string_view key, int most, int fallback = 0) const;
    /// A setting that its control holds within `lowest`..`highest`. A value outside them, or no number at all, is
    /// damaged data: the player is told of it and it reads as `fallback`.
    float GetSetting(std::string_view key, float lowest, float highest, float fallback) const;
    bool HasKey(std::string_view key) const { return values_.contains(key); }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void Set(std::string_view key, Value value);
    void DeleteKey(std::string_view key);
    void DeleteKeysStartingWith(std::string_view prefix);
    void DeleteAll() { DeleteKeysStartingWith(""); }

    /// Flags are stored as the strings "true" and "false"; anything else reads as false.
    bool GetFlag(std::string_view key) const { return GetString(key) == "true"; }
    void SetFlag(std::string_view key, bool value) { SetString(key, value ? "true" : "false"); }

    const Values& All() const { return values_; }

private:
    friend class SaveFile;
    Values values_;
    std::set<std::string> changed_;
};

/// Options and save slots.
PrefStore& Prefs();
/// The second store, for bulky data: the battle snapshot.
PrefStore& FilePrefs();

/// Commits both stores in one transaction, as every scene change and quit does. After a failure the player gets a
/// notice and the next save tries again.
void SavePrefs();
/// The same, as the game ends: a failure is told even when the one before it was. True when the quit is to wait until
/// the player has read what the save has to tell, which it does once: not for a quit straight after one that waited.
bool SavePrefsBeforeQuit();

/// Tells the player that the save holds a value that cannot be right, which has been left out: the first of a start
/// is shown, and each is logged once.
void NoticeDamagedValue(std::string_view key, std::string_view value);

/// What the player must be told about the save file (it was damaged, it cannot be written) since the last call. The
/// game shows these in a window of its own kit.
std::vector<std::string> TakeSaveNotices();
bool HasSaveNotices();
/// One more for the player, which is also written to the terminal at once.
void AddSaveNotice(std::string notice);

class SaveFileInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sixfold
