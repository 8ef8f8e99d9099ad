/*
 * Turns a conveniently written data entry into one with full fields. Mixins are merged first and
 * short keys replaced afterwards, so a short key that comes from a mixin is expanded too. The
 * converters at the end make an ability ID or a template reference out of a bare name.
 */
#include "game/units/short_form.h"

#include "engine/core/lists.h"
#include "engine/data/content_index.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

/// Fields that several entries share. They are checked where they are used.
struct Mixin {
    static constexpr std::string_view kKind = "mixin";
};

/// `within` names the mixins that this entry is part of, which it cannot be like in turn.
DataNode WithMixins(DataNode entry, std::vector<std::string>& within) {
    const DataNode like = entry["like"];
    entry.Erase("like");
    DataNode merged = DataNode::Map(entry);
    // A later mixin is laid over an earlier one, and the entry over them all: with cost 1 in the
    // first, 2 in the second and 3 in the entry, the result is 3.
    for (const DataNode& name : like.IsScalar() ? std::vector{like} : like.Items()) {
        if (!ContentIndex::Current().Has(Mixin::kKind, name.Text()))
            name.Fail("there is no mixin '" + name.Text() + "'");
        if (Contains(within, name.Text())) name.Fail("the mixin '" + name.Text() + "' is like itself");
        within.push_back(name.Text());
        merged = merged.MergedWith(WithMixins(ContentIndex::Current().Resolved(Mixin::kKind, name.Text()), within));
        // The list holds only the path now being followed, so two branches may share a mixin while
        // a loop still fails.
        within.pop_back();
    }
    return merged.MergedWith(entry);
}

DataNode WithMixins(const DataNode& entry) {
    std::vector<std::string> within;
    return WithMixins(entry, within);
}

DataNode Converted(const DataNode& value, const ShortKey& key) {
    if (!key.convert || value.IsNull()) return value;
    if (!value.IsList()) return key.convert(value);
    DataNode list = DataNode::List({}, value);
    for (const DataNode& item : value.Items()) list.Append(key.convert(item));
    return list;
}

// The name Spark in the folder Shots/ gives template:Shots/Spark.
DataNode TemplateIn(const char* folder, const DataNode& name) {
    return DataNode::Scalar(std::string("template:") + folder + name.Text(), name);
}

} // namespace

template <> struct Codec<Mixin> {
    // The merged result is dropped; merging is done here for its checks of the mixin names.
    static void Read(Mixin& /*mixin*/, const DataNode& node, const ReadContext& /*context*/) { WithMixins(node); }
};

const RegisterAssets<Mixin> registeredMixins;

DataNode ExpandShortForm(const DataNode& entry, std::span<const ShortKey> keys) {
    DataNode fields = WithMixins(entry);
    for (const ShortKey& key : keys) {
        if (!fields.Has(key.key)) continue;
        const DataNode value = Converted(fields[key.key], key);
        // Erased before the field is set, so that a key may bear the same name as its field.
        fields.Erase(key.key);
        fields.Set(key.field, value);
    }
    return fields;
}

DataNode AbilityIDOf(const DataNode& name) {
    ContentIndex& content = ContentIndex::Current();
    if (!content.Has("ability", name.Text())) name.Fail("there is no ability '" + name.Text() + "'");
    return content.Resolved("ability", name.Text()).Required("ID");
}

DataNode EffectTemplate(const DataNode& name) { return TemplateIn("Effects/", name); }
DataNode ShotTemplate(const DataNode& name) { return TemplateIn("Shots/", name); }
DataNode UnitTemplate(const DataNode& name) { return TemplateIn("Units/", name); }

} // namespace sixfold
