#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sixfold {

/// `message` as a person can read it: a very long one keeps its start and its end.
std::string Shortened(std::string_view message);

/// Something wrong in the content; the text begins with "file:line: ". A value quoted in it may be huge, so the text
/// is shortened.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::string_view message) : std::runtime_error(Shortened(message)) {}
};

/// A value read from a content file: nothing, a text, a list or an ordered map. Copies are cheap and independent.
class DataNode {
public:
    enum class Kind { Null, Scalar, List, Map };
    struct Entry;

    DataNode() = default;
    /// Throws `ContentError`. `firstLine` is the line of `file` at which `yaml` begins.
    static DataNode Parse(std::string_view yaml, std::string_view file = "<text>", int firstLine = 1);

    // For loaders that turn a short form into a long one. Errors in the new node point at `origin`.
    static DataNode Scalar(std::string text, const DataNode& origin = {});
    static DataNode List(std::vector<DataNode> items = {}, const DataNode& origin = {});
    static DataNode Map(const DataNode& origin = {});
    /// Replaces or appends; a null node becomes a map.
    void Set(std::string_view key, DataNode value);
    /// `Set` through nested maps, making those that are missing.
    void SetAt(std::initializer_list<std::string_view> keys, DataNode value);
    void Erase(std::string_view key);
    void Append(DataNode item);
    /// `over` laid on this: maps merge key by key, the text "remove" drops a key, anything else replaces.
    DataNode MergedWith(const DataNode& over) const;

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsScalar() const { return GetKind() == Kind::Scalar; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }

    // Each of these fails on a node of another kind. Null reads as an empty text, list or map.
    const std::string& Text() const;
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    const std::vector<DataNode>& Items() const;
    const std::vector<Entry>& Entries() const;

    bool Has(std::string_view key) const;
    /// Null when the key is missing.
    const DataNode& operator[](std::string_view key) const;
    /// Fails when the key is missing.
    const DataNode& Required(std::string_view key) const;
    /// Fails on the first key that is not listed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// "file:line".
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view message) const;

private:
    friend class YamlReader;
    struct Body;
    static DataNode Make(Kind kind, const DataNode& origin);
    Body& Edit(Kind kind);

    std::shared_ptr<Body> body_;
};

struct DataNode::Entry {
    std::string key;
    DataNode value;
};

} // namespace sixfold
