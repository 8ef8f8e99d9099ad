/*
 * Cuts YAML texts into top-level entries by looking at the start of each line, and leaves the
 * parsing until an entry is asked for. `AddText` keeps the text and records each entry as a slice
 * of offsets into it. `Raw` parses a slice, and `Resolved` merges the result with its chain of
 * bases; both store what they made in the slice and return a reference to it. Texts are only ever
 * added, which keeps the file numbers in the slices valid.
 */
#include "engine/data/content_index.h"

#include "engine/data/content_library.h"
#include "engine/data/parameters.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sixfold {
namespace {

std::string Heading(std::string_view kind, std::string_view name) { return fmt::format("{} {}", kind, name); }

// An entry starts in the first column. An indented line, a comment or a closing bracket at the
// margin belongs to what came before.
bool BeginsEntry(std::string_view line) {
    return !line.empty() && std::string_view(" \t\r#]}").find(line[0]) == std::string_view::npos;
}

/// "kind Name" of a line "kind Name: ...", or empty.
std::string_view HeadingOf(std::string_view line) {
    const std::size_t colon = line.find(':');
    // In "sound Hit: x" the blank is at 5 and the colon at 9, which gives "sound Hit". With no
    // blank at all, `npos + 1` wraps to 0 and "Name:" gets through, which is why `AddText` looks
    // for the blank itself.
    return colon != std::string_view::npos && line.find(' ') + 1 < colon ? line.substr(0, colon) : "";
}

} // namespace

ContentIndex& ContentIndex::Current() { return ContentLibrary::Current().Index(); }

void ContentIndex::AddFolder(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.path().extension() == ".yaml") paths.push_back(entry.path().string());
    }
    // A folder that cannot be opened gives an empty walk and sets `error`, so it is reported here.
    if (error) throw ContentError(fmt::format("{}: {}", folder, error.message()));
    // A directory walk has no fixed order; sorting gives the entries the same order everywhere.
    std::ranges::sort(paths);

    for (const std::string& path : paths) {
        const std::ifstream file(path);
        if (!file) throw ContentError(path + ": cannot be read");
        std::ostringstream text;
        text << file.rdbuf();
        AddText(std::move(text).str(), path);
    }
}

void ContentIndex::AddText(std::string yaml, const std::string& file) {
    // Some editors begin a file with a mark of its encoding, which is no part of the text.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (yaml.starts_with(kByteOrderMark)) yaml.erase(0, kByteOrderMark.size());
    files_.push_back({file, std::move(yaml)});
    // A view into the stored text, which holds because `files_` does not grow during the scan.
    // `open` stays valid too, since a map does not move its elements.
    const std::string_view text = files_.back().text;
    Slice* open = nullptr;
    int lineNumber = 1;
    for (std::size_t begin = 0; begin < text.size(); ++lineNumber) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view line = text.substr(begin, end - begin);
        const std::size_t first = line.find_first_not_of(" \t\r");
        const bool isBlank = first == std::string_view::npos || line[first] == '#';
        if (!isBlank && (BeginsEntry(line) || !open)) {
            if (!BeginsEntry(line) || HeadingOf(line).empty() || line.find(' ') == std::string_view::npos) {
                throw ContentError(fmt::format("{}:{}: expected an entry 'kind Name:'", file, lineNumber));
            }
            open = &AddEntry(HeadingOf(line), {files_.size() - 1, begin, end, lineNumber});
        }
        // The slice grows line by line, blank lines and comments included. In "sound A: 1\nsound
        // B: 2" the first one covers 0 to 11, with its line break, and the second 11 to 21, where
        // the text ends.
        if (open) open->end = std::min(end + 1, text.size());
        begin = end + 1;
    }
}

ContentIndex::Slice& ContentIndex::AddEntry(std::string_view heading, const Slice& slice) {
    const std::size_t blank = heading.find(' ');
    // Only the first blank separates, so "sound Door Open" is the kind "sound" with the name "Door
    // Open".
    Key key{std::string(heading.substr(0, blank)), std::string(heading.substr(blank + 1))};
    const auto [entry, isNew] = slices_.emplace(heading, slice);
    // `emplace` leaves the earlier entry in place, so `Where` gives the position of the first one.
    if (!isNew) {
        throw ContentError(fmt::format("{}:{}: '{}' is already at {}", files_[slice.file].name, slice.line, heading,
                                       Where(key.kind, key.name)));
    }
    // `slices_` is sorted by heading, so the order of the content is kept here.
    keys_.push_back(std::move(key));
    return entry->second;
}

std::vector<std::string> ContentIndex::EmptyFiles() const {
    std::vector<bool> held(files_.size());
    for (const auto& [heading, slice] : slices_) held[slice.file] = true;
    std::vector<std::string> empty;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!held[i]) empty.push_back(files_[i].name);
    }
    return empty;
}

std::vector<std::string> ContentIndex::Names(std::string_view kind) const {
    std::vector<std::string> names;
    for (const Key& key : keys_) {
        if (key.kind == kind) names.push_back(key.name);
    }
    return names;
}

bool ContentIndex::Has(std::string_view kind, std::string_view name) const {
    return slices_.contains(Heading(kind, name));
}

std::string ContentIndex::Where(std::string_view kind, std::string_view name) const {
    const Slice& slice = slices_.at(Heading(kind, name));
    return fmt::format("{}:{}", files_[slice.file].name, slice.line);
}

ContentIndex::Slice& ContentIndex::SliceOf(std::string_view kind, std::string_view name) {
    const auto found = slices_.find(Heading(kind, name));
    if (found == slices_.end()) throw ContentError(fmt::format("there is no {} '{}'", kind, name));
    return found->second;
}

const DataNode& ContentIndex::Raw(std::string_view kind, std::string_view name) {
    Slice& slice = SliceOf(kind, name);
    if (!slice.raw) {
        const File& file = files_[slice.file];
        const std::string_view text = std::string_view(file.text).substr(slice.begin, slice.end - slice.begin);
        // The text begins in the middle of a file, so the parser is also told the line it starts
        // on.
        const DataNode parsed = DataNode::Parse(text, file.name, slice.line);
        if (!parsed.IsMap() || parsed.Entries().size() != 1) parsed.Fail("expected an entry 'kind Name:'");
        slice.raw = parsed.Entries().front().value;
    }
    return *slice.raw;
}

const DataNode& ContentIndex::Resolved(std::string_view kind, std::string_view name) {
    Slice& slice = SliceOf(kind, name);
    // Stored only on success: if a base is missing, the error is thrown again the next time the
    // entry is asked for.
    if (!slice.resolved) slice.resolved = Inherited(kind, name, {}, 0);
    return *slice.resolved;
}

DataNode ContentIndex::Inherited(std::string_view kind, std::string_view name, const DataNode& arguments, int depth) {
    const DataNode& raw = Raw(kind, name);
    // An entry that is a list or a single value can name no base and is returned as written.
    if (!raw.IsMap()) return raw;
    // The arguments go in first, so `base` and `with` are read from the entry as filled in. Both
    // are then erased to keep them out of the result.
    DataNode entry = WithArguments(raw, arguments);
    const DataNode base = entry["base"];
    const DataNode with = entry["with"];
    entry.Erase("base");
    entry.Erase("with");
    if (base.IsNull()) {
        // Without a base nothing can take these arguments, so the first one is an error.
        for (const auto& [key, value] : with.Entries()) value.Fail("there is no parameter '" + key + "'");
        return entry;
    }
    if (!Has(kind, base.Text())) base.Fail(fmt::format("there is no {} '{}'", kind, base.Text()));
    // Two entries that name each other as `base` never reach one without a base; the depth ends
    // that walk.
    if (depth > kDeepestInheritance) base.Fail("this entry starts from itself");
    // If C starts from B and B from A, B is merged with A before C is added. `with` reaches only
    // the direct base, which hands on its own.
    return Inherited(kind, base.Text(), with, depth + 1).MergedWith(entry);
}

} // namespace sixfold
