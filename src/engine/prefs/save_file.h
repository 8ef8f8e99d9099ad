#pragma once

#include "engine/prefs/prefs.h"

namespace sixfold {

/// Ties the two preference stores to their SQLite file while it exists.
class SaveFile {
public:
    static constexpr const char* kFileName = "saves.sqlite";

    /// Fills the stores from the file in `folder`; with "" they start empty and stay in memory.
    explicit SaveFile(const std::string& folder);
    /// Commits, and empties the stores.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    enum class Telling { FirstOfARun, Always };
    /// After a failure the player is told as `telling` says, and the next commit tries again.
    void Commit(Telling telling = Telling::FirstOfARun);

private:
    enum class Reading { Sound, Damaged, Unreachable };

    void Lock(const std::string& folder);
    void Load();
    void Recover();
    static Reading Read(const std::string& path);
    void Write() const;
    std::string BackupPath() const { return path_ + ".backup"; }

    /// Empty when nothing may be written.
    std::string path_;
    int lock_ = -1;
    bool lastCommitFailed_ = false;
};

} // namespace sixfold
