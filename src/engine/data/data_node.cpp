#include "engine/data/data_node.h"

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace sixfold {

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
    YamlReader(std::string_view file, int firstLine)
        : file_(std::make_shared<const std::string>(file)), firstLine_(firstLine) {}

    DataNode result;

    void OnDocumentStart(const YAML::Mark& /*mark*/) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Finish(Make(DataNode::Kind::Null, mark), anchor);
    }
    void OnAlias(const YAML::Mark& /*mark*/, YAML::anchor_t anchor) override { Finish(anchors_[anchor], 0); }
    void OnScalar(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                  const std::string& value) override {
        const DataNode node = Make(DataNode::Kind::Scalar, mark);
        node.body_->text = value;
        Finish(node, anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value /*style*/) override {
        open_.push_back({Make(DataNode::Kind::List, mark), anchor});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value /*style*/) override {
        open_.push_back({Make(DataNode::Kind::Map, mark), anchor});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

private:
    struct Open {
        DataNode node;
        YAML::anchor_t anchor = 0;
        DataNode key;
        bool hasKey = false;
    };

    DataNode Make(DataNode::Kind kind, const YAML::Mark& mark) const {
        DataNode node;
        node.body_ = std::make_shared<DataNode::Body>(DataNode::Body{kind, file_, firstLine_ + mark.line});
        return node;
    }

    void Close() {
        const Open closed = std::move(open_.back());
        open_.pop_back();
        Finish(closed.node, closed.anchor);
    }

    void Finish(const DataNode& node, YAML::anchor_t anchor) {
        if (anchor != 0) anchors_[anchor] = node;
        if (open_.empty()) result = node;
        else if (open_.back().node.IsList()) open_.back().node.body_->items.push_back(node);
        else AddToMap(open_.back(), node);
    }

    static void AddToMap(Open& map, const DataNode& node) {
        map.hasKey = !map.hasKey;
        if (map.hasKey) {
            map.key = node;
            return;
        }
        if (map.node.Has(map.key.Text())) map.key.Fail("'" + map.key.Text() + "' is given twice");
        // A block begins on the line after its key, but the key is what a message is about.
        if (node.body_ && node.body_.use_count() == 1) node.body_->line = map.key.body_->line;
        map.node.body_->entries.push_back({map.key.Text(), node});
    }

    std::shared_ptr<const std::string> file_;
    int firstLine_;
    std::vector<Open> open_;
    std::map<YAML::anchor_t, DataNode> anchors_;
};

namespace {

template <class Number> Number ParseNumber(const DataNode& node, std::string_view expected) {
    std::string_view text = node.Text();
    if (text.starts_with('+')) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || std::isnan(number)) {
        node.Fail(fmt::format("expected {}, not '{}'", expected, node.Text()));
    }
    return number;
}

template <class Entries> auto FindEntry(Entries& entries, std::string_view key) {
    return std::find_if(entries.begin(), entries.end(), [key](const auto& entry) { return entry.key == key; });
}

} // namespace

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

DataNode::Body& DataNode::Edit(Kind kind) {
    if (IsNull()) *this = Make(kind, *this);
    if (body_->kind != kind) Fail(kind == Kind::Map ? "expected a map" : "expected a list");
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
        if (!node->Has(key)) node->Set(key, Make(Kind::Null, value));
        node = &FindEntry(node->Edit(Kind::Map).entries, key)->value;
    }
    *node = std::move(value);
}

void DataNode::Erase(std::string_view key) {
    if (Has(key)) std::erase_if(Edit(Kind::Map).entries, [key](const Entry& entry) { return entry.key == key; });
}

void DataNode::Append(DataNode item) { Edit(Kind::List).items.push_back(std::move(item)); }

DataNode DataNode::MergedWith(const DataNode& over) const {
    if (!IsMap() || !over.IsMap()) return over;
    DataNode merged = Map(over);
    merged.body_->entries = Entries();
    for (const auto& [key, value] : over.Entries()) {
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

const DataNode& DataNode::operator[](std::string_view key) const {
    static const DataNode kNone;
    const auto found = FindEntry(Entries(), key);
    return found == Entries().end() ? kNone : found->value;
}

const DataNode& DataNode::Required(std::string_view key) const {
    if (!Has(key)) Fail(fmt::format("'{}' is missing", key));
    return (*this)[key];
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Entries()) {
        if (std::ranges::find(keys, key) != keys.end()) continue;
        value.Fail(fmt::format("unknown key '{}'; expected one of {}", key, fmt::join(keys, ", ")));
    }
}

std::string DataNode::Where() const {
    return body_ && body_->file ? fmt::format("{}:{}", *body_->file, body_->line) : "<generated>";
}

void DataNode::Fail(std::string_view message) const { throw ContentError(fmt::format("{}: {}", Where(), message)); }

} // namespace sixfold
