#pragma once

#include "engine/data/data_node.h"

#include <map>
#include <optional>

namespace sixfold {

/// Knows every entry (`kind Name:`) of the content's YAML files, and parses one when it is first asked for.
/// Names are only ever looked up here; none is joined to a path.
class ContentIndex {
public:
    struct Key {
        std::string kind;
        std::string name;
    };

    /// The index that the running engine was given.
    static ContentIndex& Current();

    /// Adds every .yaml file below `folder`, in path order. Throws `ContentError`, also for a name given twice.
    void AddFolder(const std::string& folder);
    void AddText(std::string yaml, const std::string& file = "<text>");

    int FileCount() const { return static_cast<int>(files_.size()); }
    /// The files that hold no entry at all, which is never meant.
    std::vector<std::string> EmptyFiles() const;
    /// In the order of files and entries.
    const std::vector<Key>& Keys() const { return keys_; }
    std::vector<std::string> Names(std::string_view kind) const;
    bool Has(std::string_view kind, std::string_view name) const;
    /// "file:line" of an entry that exists.
    std::string Where(std::string_view kind, std::string_view name) const;

    /// The entry as written. Throws when it is missing.
    const DataNode& Raw(std::string_view kind, std::string_view name);
    /// The entry laid over its `base` (another entry of that kind), with its `params` filled in.
    const DataNode& Resolved(std::string_view kind, std::string_view name);

private:
    struct File {
        std::string name;
        std::string text;
    };
    struct Slice {
        std::size_t file = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
        int line = 0;
        std::optional<DataNode> raw;
        std::optional<DataNode> resolved;
    };
    Slice& AddEntry(std::string_view heading, const Slice& slice);
    Slice& SliceOf(std::string_view kind, std::string_view name);
    DataNode Inherited(std::string_view kind, std::string_view name, const DataNode& arguments, int depth);

    std::vector<File> files_;
    std::vector<Key> keys_;
    std::map<std::string, Slice, std::less<>> slices_; ///< By "kind name".
};

} // namespace sixfold
