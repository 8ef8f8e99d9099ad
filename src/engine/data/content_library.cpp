/*
 * Locates scenes, templates and assets in the content index and turns them into data, objects or
 * asset records. A lookup first finds the entry's source, either the plain kind or a registered
 * short form, and Written then yields its ordinary data, which ExpandScene and ExpandTemplate
 * receive the library to work from. Templates and assets are made on first request and kept, while
 * scene data is expanded anew on each call. The registries of kinds exist independently of a
 * library, but everything that goes through Current needs one to be alive.
 */
#include "engine/data/content_library.h"

#include "engine/core/world.h"
#include "engine/data/object_data.h"
#include "engine/data/tree_builder.h"

namespace sixfold {
namespace {

constexpr std::string_view kScene = "scene";
constexpr std::string_view kTemplate = "template";

ContentLibrary* current = nullptr;

// One map for each Definition type. Being local to the function, it is built on first use, so
// kinds declared at namespace scope in other sources can register in whatever order they are
// initialised. The keys are views, so the text of a kind must outlive the map.
template <class Definition> std::map<std::string_view, Definition>& Registered() {
    static std::map<std::string_view, Definition> byKind;
    return byKind;
}

template <class Definition> const Definition* FindRegistered(std::string_view kind) {
    const auto found = Registered<Definition>().find(kind);
    return found == Registered<Definition>().end() ? nullptr : &found->second;
}

} // namespace

SceneKind::SceneKind(Definition definition) { Registered<Definition>().emplace(definition.kind, definition); }

TemplateKind::TemplateKind(Definition definition) { Registered<Definition>().emplace(definition.kind, definition); }

void AssetKind::Register(AssetKind assetKind) { Registered<AssetKind>().emplace(assetKind.kind, assetKind); }

const void* AssetKind::Find(std::string_view name) const { return ContentLibrary::Current().FindAsset(*this, name); }

std::vector<std::string> AssetKind::Names() const { return ContentIndex::Current().Names(kind); }

// A null index becomes an empty one, so the other methods can use index_ without checking it.
ContentLibrary::ContentLibrary(std::shared_ptr<ContentIndex> index)
    : index_(index ? std::move(index) : std::make_shared<ContentIndex>()) {
    current = this;
}

ContentLibrary::~ContentLibrary() { current = nullptr; }

ContentLibrary& ContentLibrary::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

// A plain `scene` entry wins over a short form of the same name. Short forms are then tried in the
// sorted order of their kinds, not in the order of registration.
std::optional<ContentLibrary::Source> ContentLibrary::SceneSource(std::string_view name) const {
    if (index_->Has(kScene, name)) return Source{std::string(kScene), std::string(name)};
    for (const auto& [kind, definition] : Registered<SceneKind::Definition>()) {
        if (index_->Has(kind, name)) return Source{std::string(kind), std::string(name)};
    }
    return std::nullopt;
}

std::vector<std::string> ContentLibrary::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [kind, name] : index_->Keys()) {
        if (kind == kScene || FindRegistered<SceneKind::Definition>(kind)) names.push_back(name);
    }
    return names;
}

DataNode ContentLibrary::SceneData(const std::string& name) const { return ExpandScene(*this, name); }

// The roots are all added and admitted before ReadFields runs, and populate comes last, when the
// scene's own objects are complete.
void ContentLibrary::BuildScene(const std::string& name, const DataNode& data) const {
    data.AllowOnly({"children"});
    TreeBuilder builder;
    for (const auto& [rootName, root] : data["children"].Entries())
        World::Current().Admit(*builder.Add(rootName, root));
    builder.ReadFields();

    // The name must be one that SceneSource finds, as value() throws on an empty optional.
    const std::string kind = SceneSource(name).value().kind;
    const auto* definition = FindRegistered<SceneKind::Definition>(kind);
    // populate receives the short entry itself, not the expanded `data`.
    if (definition && definition->populate) definition->populate(name, index_->Resolved(kind, name));
}

std::optional<ContentLibrary::Source> ContentLibrary::TemplateSource(std::string_view path) const {
    if (index_->Has(kTemplate, path)) return Source{std::string(kTemplate), std::string(path)};
    for (const auto& [kind, definition] : Registered<TemplateKind::Definition>()) {
        if (!path.starts_with(definition.prefix)) continue;
        // With the prefix "cards/", the path "cards/Ace" is looked up as the entry "Ace" of that
        // kind.
        const std::string_view name = path.substr(definition.prefix.size());
        if (index_->Has(kind, name)) return Source{std::string(kind), std::string(name)};
    }
    return std::nullopt;
}

std::vector<std::string> ContentLibrary::TemplatePaths() const {
    std::vector<std::string> paths;
    for (const auto& [kind, name] : index_->Keys()) {
        if (kind == kTemplate) paths.push_back(name);
        if (const auto* definition = FindRegistered<TemplateKind::Definition>(kind)) {
            paths.push_back(std::string(definition->prefix) + name);
        }
    }
    return paths;
}

// Returns null for an unknown path. A template that is found is built once, and later calls return
// the same object.
Ref<Object> ContentLibrary::FindTemplate(std::string_view path) {
    if (const auto found = templates_.find(path); found != templates_.end()) return found->second;
    if (!TemplateSource(path)) return nullptr;

    TreeBuilder builder;
    // The object is named after the last part of the path: "props/Chair" gives "Chair". Without a
    // slash, rfind yields npos, and adding 1 wraps to 0, which keeps the whole path.
    const Ref<Object> root = builder.Add(std::string(path.substr(path.rfind('/') + 1)), ExpandTemplate(*this, path));
    World::MakeTemplate(*root);
    // Known before its fields are read, because templates may refer to each other in a circle.
    const auto entry = templates_.emplace(path, root).first;
    try {
        builder.ReadFields();
    } catch (const ContentError&) {
        // Without this, the next call would return the half-read object instead of reporting the
        // error again.
        templates_.erase(entry);
        throw;
    }
    return root;
}

DataNode ContentLibrary::Written(const Source& source) const {
    if (const auto* definition = FindRegistered<SceneKind::Definition>(source.kind)) {
        return definition->expand(source.name, index_->Resolved(source.kind, source.name));
    }
    if (const auto* definition = FindRegistered<TemplateKind::Definition>(source.kind)) {
        return definition->expand(source.name, index_->Resolved(source.kind, source.name));
    }
    // Neither registry knows the kind, so this is a plain scene or template, returned with its
    // `base` still to be merged by the caller.
    return index_->Raw(source.kind, source.name);
}

const void* ContentLibrary::FindAsset(const AssetKind& kind, std::string_view name) {
    auto& records = assets_[kind.kind];
    if (const auto found = records.find(name); found != records.end()) {
        // A null record means that its reader is still at work further up the call stack, as when
        // A asks for B and B asks for A.
        if (!found->second) index_->Raw(kind.kind, name).Fail("this entry refers to itself");
        return found->second.get();
    }
    if (!index_->Has(kind.kind, name)) return nullptr;

    // The reader may ask for further assets and so add records, but insertion into a std::map
    // leaves `records` and `entry` valid.
    const auto entry = records.emplace(name, nullptr).first;
    try {
        entry->second = kind.read(entry->first, index_->Resolved(kind.kind, name));
    } catch (const ContentError&) {
        // A null record left behind would make the next request look like an entry that refers to
        // itself.
        records.erase(entry);
        throw;
    }
    return entry->second.get();
}

const AssetKind* ContentLibrary::FindAssetKind(std::string_view kind) { return FindRegistered<AssetKind>(kind); }

} // namespace sixfold
