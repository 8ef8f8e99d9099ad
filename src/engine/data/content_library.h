#pragma once

#include <set>

#include "engine/data/content_index.h"
#include "engine/data/content_kinds.h"
#include "engine/data/type_info.h"

namespace sixfold {

/// What the running engine has made of the content: templates and assets, each on first use. Internal to the engine.
class ContentLibrary {
public:
    /// Where a scene or template is written.
    struct Source {
        std::string kind;
        std::string name;
    };

    explicit ContentLibrary(std::shared_ptr<ContentIndex> index);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    static ContentLibrary& Current();

    ContentIndex& Index() const { return *index_; }

    std::optional<Source> SceneSource(std::string_view name) const;
    bool HasScene(std::string_view name) const { return SceneSource(name).has_value(); }
    std::vector<std::string> SceneNames() const;
    /// The scene with all inheritance and repetition spelled out.
    DataNode SceneData(const std::string& name) const;
    /// Makes the objects of `SceneData` in the running scene, which the caller has put to sleep.
    void BuildScene(const std::string& name, const DataNode& data) const;

    std::optional<Source> TemplateSource(std::string_view path) const;
    std::vector<std::string> TemplatePaths() const;
    Ref<Object> FindTemplate(std::string_view path);

    /// A scene's or template's ordinary data, before inheritance: a short form is expanded by its kind.
    DataNode Written(const Source& source) const;

    /// Whether something that has been expanded so far starts from this template.
    bool IsBase(const std::string& path) const { return bases_.contains(path); }
    void NoteBase(const std::string& path) const { bases_.insert(path); }

    const void* FindAsset(const AssetKind& kind, std::string_view name);
    /// Null for a kind that is not registered as an asset.
    static const AssetKind* FindAssetKind(std::string_view kind);

private:
    std::shared_ptr<ContentIndex> index_;
    std::map<std::string, Ref<Object>, std::less<>> templates_;
    mutable std::set<std::string> bases_;
    /// By kind and name. A null record is one that is being read.
    std::map<std::string_view, std::map<std::string, std::shared_ptr<void>, std::less<>>> assets_;
};

} // namespace sixfold
