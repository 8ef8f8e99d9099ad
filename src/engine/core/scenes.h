#pragma once

#include "engine/core/object.h"

namespace sixfold {

/// A scene on its way in. The running scene goes on until it is ready.
struct SceneLoad {
    float progress = 0; ///< From 0 to 1.
    bool hold = false;  ///< While set, the finished load waits before it replaces the running scene.
};

/// Scene changes happen between frames, and the first request wins.
class Scenes {
public:
    /// False, with an error logged, when no scene has this name.
    static bool Load(std::string_view name);
    /// Null when no scene has this name.
    static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);
    static bool IsChangePending();

    static const std::string& ActiveName();
    /// How many scenes have been entered; tells a reload from staying.
    static int EnteredCount();
    static bool Exists(std::string_view name);
    static std::vector<std::string> Names();

    /// The tree of `object`'s root outlives scene changes from now on.
    static void KeepAcrossScenes(Ref<Object> object);
};

/// The dormant trees of the content, by resource path ("Units/Warg").
class Templates {
public:
    /// Null when no template has this path.
    static Ref<Object> Find(std::string_view path);
    /// The `T` on the template's root, or null.
    template <class T> static Ref<T> Find(std::string_view path) {
        const Ref<Object> found = Find(path);
        return found ? found->Get<T>() : nullptr;
    }
    /// A template that the code relies on. A missing one, or one without a `T`, is a `ContentError` that names it.
    static Ref<Object> Need(std::string_view path);
    template <class T> static Ref<T> Need(std::string_view path) {
        const Ref<T> found = Need(path)->Get<T>();
        if (!found) FailNeed(path);
        return found;
    }
    /// In the order of the content's files and entries.
    static std::vector<std::string> Paths(std::string_view prefix = "");

private:
    [[noreturn]] static void FailNeed(std::string_view path);
};

} // namespace sixfold
