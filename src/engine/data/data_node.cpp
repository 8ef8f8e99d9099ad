/*
 * Parses YAML into DataNode trees that remember where each value was written, and offers the
 * reading, editing and merging of those trees. Parse lets the YAML parser send events to a
 * YamlReader, which keeps a stack of open lists and maps and attaches each finished node to the
 * innermost one. A DataNode is a handle to a shared Body, so copying it copies a pointer. The
 * editing methods go through Edit, which separates a shared body before it is changed. Errors
 * leave through Fail, which puts the position in front of the message.
 */
#include "engine/data/data_node.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace sixfold {

// The contents that copies of a node share. Only the member that fits `kind` is filled: `text`,
// `items` or `entries`. `file` is null for nodes made without an origin.
struct DataNode::Body {
    Kind kind = Kind::Null;
    std::shared_ptr<const std::string> file;
    int line = 0;
    std::string text;
    std::vector<DataNode> items;
    std::vector<Entry> entries;
};

/// Builds nodes from the parser's events, which is much faster than going through its own tree.
class YamlReader final : public YAML::EventHandler {
public:
    /// Far more than any entry holds. Aliases of aliases can stand for more values than any memory holds, which
    /// everything that goes through them would then visit one by one.
    static constexpr std::size_t kMostValues = 1'000'000;

    YamlReader(std::string_view file, int firstLine)
        : file_(std::make_shared<const std::string>(file)), firstLine_(firstLine) {}

    // Set by Finish once no list or map is open; stays null when the text holds no value.
    DataNode result;

    void OnDocumentStart(const YAML::Mark& /*mark*/) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Count(1, mark);
        Finish(Make(DataNode::Kind::Null, mark), anchor, 1);
    }
    // The alias shares the anchored node's body. It is finished with anchor 0, so it is not
    // recorded again, but with the full count of the values it stands for.
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        const auto [node, values] = anchors_[anchor];
        Count(values, mark);
        Finish(node, 0, values);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                  const std::string& value) override {
        Count(1, mark);
        const DataNode node = Make(DataNode::Kind::Scalar, mark);
        node.body_->text = value;
        Finish(node, anchor, 1);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value /*style*/) override {
        Count(1, mark);
        // The node is attached to its parent only at the end event, so its anchor has to wait here
        // with it.
        open_.push_back({.node = Make(DataNode::Kind::List, mark), .anchor = anchor});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value /*style*/) override {
        Count(1, mark);
        open_.push_back({.node = Make(DataNode::Kind::Map, mark), .anchor = anchor});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

private:
    // A list or map whose end has not been reached. `key` and `hasKey` matter for maps only, and
    // hold a key that still waits for its value.
    struct Open {
        DataNode node;
        YAML::anchor_t anchor = 0;
        DataNode key;
        bool hasKey = false;
        /// The values within, each alias counted as all that it stands for.
        std::size_t values = 1;
    };

    DataNode Make(DataNode::Kind kind, const YAML::Mark& mark) const {
        DataNode node;
        node.body_ = std::make_shared<DataNode::Body>(DataNode::Body{kind, file_, firstLine_ + mark.line});
        return node;
    }

    void Count(std::size_t values, const YAML::Mark& mark) {
        // Comparing with what is left, rather than adding first, cannot overflow, because total_
        // never exceeds kMostValues. A list of ten scalars counts as 11 values, and a list of ten
        // aliases to it as 1 + 10 * 11 = 111.
        if (values > kMostValues - total_) {
            Make(DataNode::Kind::Null, mark)
                .Fail(fmt::format(
                    "the entry holds more than {} values here, each alias counted as all that it stands for",
                    kMostValues));
        }
        total_ += values;
    }

    void Close() {
        // Taken off the stack before Finish is called, which treats the last open node as the
        // parent.
        const Open closed = std::move(open_.back());
        open_.pop_back();
        Finish(closed.node, closed.anchor, closed.values);
    }

    void Finish(const DataNode& node, YAML::anchor_t anchor, std::size_t values) {
        // The parser gives 0 to values without an anchor. The count is stored along with the node,
        // so an alias need not walk the tree to know its size.
        if (anchor != 0) anchors_[anchor] = {node, values};
        if (!open_.empty()) open_.back().values += values;
        if (open_.empty()) result = node;
        else if (open_.back().node.IsList()) open_.back().node.body_->items.push_back(node);
        else AddToMap(open_.back(), node);
    }

    // A map's events alternate between key and value, and hasKey flips with each: the first node
    // is put aside as the key, the second completes the entry.
    static void AddToMap(Open& map, const DataNode& node) {
        map.hasKey = !map.hasKey;
        if (map.hasKey) {
            map.key = node;
            return;
        }
        // Text also fails here for a key that is itself a list or map.
        if (map.node.Has(map.key.Text())) map.key.Fail("'" + map.key.Text() + "' is given twice");
        // A block begins on the line after its key, but the key is what a message is about.
        if (node.body_ && node.body_.use_count() == 1) node.body_->line = map.key.body_->line;
        map.node.body_->entries.push_back({map.key.Text(), node});
    }

    std::shared_ptr<const std::string> file_;
    int firstLine_;
    std::vector<Open> open_;
    std::map<YAML::anchor_t, std::pair<DataNode, std::size_t>> anchors_;
    /// The values so far, each alias counted as all that it stands for.
    std::size_t total_ = 0;
};

namespace {

/// The edits that turn one key into the other, up to `most` + 1.
int EditsBetween(std::string_view from, std::string_view to, int most) {
    // Each edit changes the length by at most one, so the difference in length is a lower bound
    // and the table can be skipped.
    if (std::abs(int(from.size()) - int(to.size())) > most) return most + 1;
    // Keeps one row of the edit distance table: after round i, row[j] is the number of edits from
    // the first i characters of `from` to the first j of `to`. "sped" to "speed" ends at 1.
    std::vector<int> row(to.size() + 1);
    for (std::size_t j = 0; j <= to.size(); ++j) row[j] = int(j);
    for (std::size_t i = 1; i <= from.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const int replaced = diagonal + (from[i - 1] == to[j - 1] ? 0 : 1);
            diagonal = row[j];
            // The cheapest of replacing or keeping the character, dropping one of `from`, and
            // inserting one of `to`. At this point row[j] still holds the previous round and row[j
            // - 1] already this one.
            row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
        }
    }
    return row[to.size()];
}

// Null has an empty text and fails like any other text that is not a number.
template <class Number> Number ParseNumber(const DataNode& node, std::string_view expected) {
    std::string_view text = node.Text();
    // std::from_chars does not accept a leading plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must take up the whole text: "12px" fails, and so does "12.5" as an int, where
    // reading stops at the point. Values out of range come back as an error, while "nan" parses as
    // a float and needs its own check.
    if (error != std::errc() || end != text.data() + text.size() || std::isnan(number)) {
        node.Fail(fmt::format("expected {}, not '{}'", expected, node.Text()));
    }
    return number;
}

template <class Entries> auto FindEntry(Entries& entries, std::string_view key) {
    return std::find_if(entries.begin(), entries.end(), [key](const auto& entry) { return entry.key == key; });
}

} // namespace

// Reads the first document in the text only. Parser errors are turned into ContentError with the
// line of the surrounding file, while a ContentError thrown by the reader passes through as it is.
DataNode DataNode::Parse(std::string_view yaml, std::string_view file, int firstLine) {
    std::istringstream stream{std::string(yaml)};
    YamlReader reader(file, firstLine);
    try {
        YAML::Parser(stream).HandleNextDocument(reader);
    } catch (const YAML::Exception& error) {
        throw ContentError(fmt::format("{}:{}: {}", file, firstLine + error.mark.line, error.msg));
    }
    return reader.result;
}

DataNode DataNode::Make(Kind kind, const DataNode& origin) {
    DataNode node;
    node.body_ = std::make_shared<Body>(origin.body_ ? Body{kind, origin.body_->file, origin.body_->line} : Body{kind});
    return node;
}

DataNode DataNode::Scalar(std::string text, const DataNode& origin) {
    DataNode node = Make(Kind::Scalar, origin);
    node.body_->text = std::move(text);
    return node;
}

DataNode DataNode::List(std::vector<DataNode> items, const DataNode& origin) {
    DataNode node = Make(Kind::List, origin);
    node.body_->items = std::move(items);
    return node;
}

DataNode DataNode::Map(const DataNode& origin) { return Make(Kind::Map, origin); }

// The way to a body that may be changed. A null node first becomes an empty `kind` that keeps its
// position, and a node of another kind fails.
DataNode::Body& DataNode::Edit(Kind kind) {
    if (IsNull()) *this = Make(kind, *this);
    if (body_->kind != kind) Fail(kind == Kind::Map ? "expected a map" : "expected a list");
    // This keeps copies independent. The copy is shallow: the children stay shared until they are
    // edited themselves.
    if (body_.use_count() > 1) body_ = std::make_shared<Body>(*body_);
    return *body_;
}

void DataNode::Set(std::string_view key, DataNode value) {
    std::vector<Entry>& entries = Edit(Kind::Map).entries;
    const auto found = FindEntry(entries, key);
    if (found == entries.end()) entries.push_back({std::string(key), std::move(value)});
    else found->value = std::move(value);
}

void DataNode::SetAt(std::initializer_list<std::string_view> keys, DataNode value) {
    DataNode* node = this;
    for (const std::string_view key : keys) {
        // A missing step is put in as null, which the next round's Edit turns into a map. For the
        // keys "a", "b" on an empty node the result is {a: {b: value}}.
        if (!node->Has(key)) node->Set(key, Make(Kind::Null, value));
        node = &FindEntry(node->Edit(Kind::Map).entries, key)->value;
    }
    *node = std::move(value);
}

void DataNode::Erase(std::string_view key) {
    // Checking first avoids copying a shared body, or failing on a node that is not a map, when
    // there is nothing to erase.
    if (Has(key)) std::erase_if(Edit(Kind::Map).entries, [key](const Entry& entry) { return entry.key == key; });
}

void DataNode::Append(DataNode item) { Edit(Kind::List).items.push_back(std::move(item)); }

// {a: 1, b: {c: 2}} under {b: {d: 3}, a: remove} gives {b: {c: 2, d: 3}}. Keys of this map keep
// their places and new ones follow. A null in `over` replaces the value like any other node that
// is not a map.
DataNode DataNode::MergedWith(const DataNode& over) const {
    if (!IsMap() || !over.IsMap()) return over;
    DataNode merged = Map(over);
    merged.body_->entries = Entries();
    for (const auto& [key, value] : over.Entries()) {
        // If this map lacks the key, the text "remove" is kept as an ordinary value.
        if (value.IsScalar() && value.Text() == "remove" && Has(key)) merged.Erase(key);
        else merged.Set(key, (*this)[key].MergedWith(value));
    }
    return merged;
}

DataNode::Kind DataNode::GetKind() const { return body_ ? body_->kind : Kind::Null; }

const std::string& DataNode::Text() const {
    static const std::string kNone;
    if (IsList() || IsMap()) Fail("expected a single value");
    return body_ ? body_->text : kNone;
}

bool DataNode::AsBool() const {
    if (Text() != "true" && Text() != "false") Fail("expected true or false, not '" + Text() + "'");
    return Text() == "true";
}

int DataNode::AsInt() const { return ParseNumber<int>(*this, "a whole number"); }

float DataNode::AsFloat() const { return ParseNumber<float>(*this, "a number"); }

const std::vector<DataNode>& DataNode::Items() const {
    static const std::vector<DataNode> kNone;
    if (IsScalar() || IsMap()) Fail("expected a list");
    return body_ ? body_->items : kNone;
}

const std::vector<DataNode::Entry>& DataNode::Entries() const {
    static const std::vector<Entry> kNone;
    if (IsScalar() || IsList()) Fail("expected a map");
    return body_ ? body_->entries : kNone;
}

bool DataNode::Has(std::string_view key) const { return IsMap() && FindEntry(Entries(), key) != Entries().end(); }

// A null node has no entries and a missing key yields null, so lookups can be chained through maps
// that are absent. On a scalar or a list this fails.
const DataNode& DataNode::operator[](std::string_view key) const {
    static const DataNode kNone;
    const auto found = FindEntry(Entries(), key);
    return found == Entries().end() ? kNone : found->value;
}

const DataNode& DataNode::Required(std::string_view key) const {
    if (Has(key)) return (*this)[key];
    // A key that is missing is most often there, misspelt: one slip in four letters is taken for that. Each key that
    // is as close is named, since a key of its own can look as much like it.
    const int mostSlips = int(key.size()) / 4;
    std::vector<std::string> alike;
    // On a node that is not a map Entries could fail with "expected a map"; the empty list lets
    // the missing key be reported instead.
    for (const auto& [written, value] : IsMap() ? Entries() : std::vector<Entry>()) {
        // For "children", eight letters allow two edits, so "chldren", one edit away, is
        // suggested. Keys of fewer than four letters allow none and get no suggestion.
        if (EditsBetween(written, key, mostSlips) <= mostSlips) alike.push_back("'" + written + "'");
    }
    if (alike.empty()) Fail(fmt::format("'{}' is missing", key));
    Fail(fmt::format("'{}' is missing; is {} meant for it?", key, fmt::join(alike, " or ")));
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Entries()) {
        if (std::ranges::find(keys, key) != keys.end()) continue;
        // Fails on the value rather than on the map, so the message points at the line of the
        // unknown key.
        value.Fail(fmt::format("unknown key '{}'; expected one of {}", key, fmt::join(keys, ", ")));
    }
}

std::string DataNode::Where() const {
    return body_ && body_->file ? fmt::format("{}:{}", *body_->file, body_->line) : "<generated>";
}

std::string Shortened(std::string_view message) {
    constexpr std::size_t kLongest = 600;
    constexpr std::size_t kStart = 400;
    constexpr std::size_t kEnd = 120;
    if (message.size() <= kLongest) return std::string(message);
    // A message of 1000 characters keeps the first 400 and the last 120, and reports 480 as left
    // out.
    return fmt::format("{} [... {} characters ...] {}", message.substr(0, kStart), message.size() - kStart - kEnd,
                       message.substr(message.size() - kEnd));
}

void DataNode::Fail(std::string_view message) const { throw ContentError(fmt::format("{}: {}", Where(), message)); }

} // namespace sixfold
