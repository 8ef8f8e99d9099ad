/*
 * Fills `$` parameters into trees of content. `Substituted` copies a node, replaces the mentions
 * that a map of values has and leaves the rest as written, so it can run over the same tree again
 * with other values. `WithArguments` merges arguments with an entry's defaults before it calls
 * `Substituted`. `WithoutParameters` has to come last, because it turns `$$` into a bare dollar
 * that a further pass would read as a new mention.
 */
#include "engine/data/parameters.h"

#include <algorithm>
#include <cctype>

namespace sixfold {
namespace {

/// A `$name`, `$(name)` or `$$` within a text.
struct Mention {
    std::string_view name; ///< "$" for `$$`; empty for a dollar that begins no name.
    std::size_t length = 1;
};

// `text` must begin with the dollar. "$(a)b" gives the name "a" and length 4, while "$a_b" gives
// "a" and length 2, as only letters and digits continue a bare name. An unclosed "$(a" counts as a
// lone dollar.
Mention MentionAt(std::string_view text) {
    if (text.starts_with("$$")) return {"$", 2};
    const std::size_t close = text.find(')');
    if (text.starts_with("$(") && close != std::string_view::npos) return {text.substr(2, close - 2), close + 1};
    std::size_t end = 1;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    return {text.substr(1, end - 1), end};
}

/// `replace(name, written)` gives the text for each mention.
template <class Replace> std::string Rewritten(std::string_view text, const Replace& replace) {
    std::string result;
    for (std::size_t dollar = text.find('$'); dollar != std::string_view::npos; dollar = text.find('$')) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar);
        const Mention mention = MentionAt(text);
        // The replacement goes straight to `result` and is not scanned again, so a dollar inside a
        // value waits for a later pass.
        result += replace(mention.name, text.substr(0, mention.length));
        text.remove_prefix(mention.length);
    }
    return result.append(text);
}

bool HasDollar(const DataNode& node) {
    if (node.IsList()) return std::ranges::any_of(node.Items(), HasDollar);
    if (!node.IsMap()) return node.Text().find('$') != std::string::npos;
    return std::ranges::any_of(node.Entries(), [](const DataNode::Entry& entry) {
        return entry.key.find('$') != std::string::npos || HasDollar(entry.value);
    });
}

std::string SubstitutedText(std::string_view text, const DataNode& values) {
    return Rewritten(text, [&values](std::string_view name, std::string_view written) {
        return values.Has(name) ? std::string_view(values[name].Text()) : written;
    });
}

std::string FinalText(std::string_view text, const DataNode& origin) {
    return Rewritten(text, [&origin](std::string_view name, std::string_view written) {
        // "costs $5" fails here, since digits form a name too; content has to write "costs $$5".
        if (!name.empty() && name != "$") origin.Fail("unknown parameter " + std::string(written));
        return "$";
    });
}

/// A repeated child has counters of its own, which hide those of a repetition around it.
DataNode ValuesSeenBy(const DataNode& child, DataNode values) {
    if (child.Has("repeat") || child.Has("each")) {
        // `values` is a copy, so the siblings of this child still see the outer counters.
        values.Erase("i");
        values.Erase("n");
    }
    return values;
}

} // namespace

DataNode Substituted(const DataNode& node, const DataNode& values) {
    if (!HasDollar(node)) return node;
    if (node.IsScalar()) {
        const std::string& text = node.Text();
        const Mention whole = text.starts_with('$') ? MentionAt(text) : Mention{};
        // A text that is nothing but one mention takes the value node itself, so a parameter can
        // stand for a list or a map. With `size` as [1, 2], "$size" becomes that list, whereas
        // "a$size" is built from the value's text.
        if (whole.length == text.size() && values.Has(whole.name)) return values[whole.name];
        return DataNode::Scalar(SubstitutedText(text, values), node);
    }
    if (node.IsList()) {
        DataNode list = DataNode::List({}, node);
        for (const DataNode& item : node.Items()) list.Append(Substituted(item, values));
        return list;
    }
    DataNode map = DataNode::Map(node);
    for (const auto& [key, value] : node.Entries()) {
        const DataNode seen = ValuesSeenBy(value, values);
        map.Set(SubstitutedText(key, seen), Substituted(value, seen));
    }
    return map;
}

DataNode WithArguments(const DataNode& entry, const DataNode& arguments) {
    DataNode values = entry["params"];
    DataNode passedOn;
    // Declared names override their default, the others are set aside. With `params` {size: 1} and
    // arguments {size: 2, tint: red}, `size` becomes 2 and `tint` ends up in `with`.
    for (const auto& [name, value] : arguments.Entries()) (values.Has(name) ? values : passedOn).Set(name, value);

    DataNode filled = entry;
    filled.Erase("params");
    if (values.IsMap()) filled = Substituted(filled, values);
    // This follows the substitution, so that a dollar inside a passed-on value is not resolved
    // against this entry's own parameters.
    for (const auto& [name, value] : passedOn.Entries()) filled.SetAt({"with", name}, value);
    return filled;
}

DataNode WithoutParameters(const DataNode& node) {
    if (!HasDollar(node)) return node;
    if (node.IsScalar()) return DataNode::Scalar(FinalText(node.Text(), node), node);
    DataNode result = node.IsList() ? DataNode::List({}, node) : DataNode::Map(node);
    if (node.IsList()) {
        for (const DataNode& item : node.Items()) result.Append(WithoutParameters(item));
    } else {
        // A key is a plain string without a place in the content, so a failure in it is reported
        // at its value.
        for (const auto& [key, value] : node.Entries()) result.Set(FinalText(key, value), WithoutParameters(value));
    }
    return result;
}

} // namespace sixfold
