#pragma once

#include "engine/core/object.h"
#include "engine/data/data_node.h"

// Short forms of scenes and templates that the game adds to the content. Declare each at namespace scope.
// Both receive their entry already laid over its `base` of the same kind.
namespace sixfold {

/// Entries `kind Name:` that are loaded as the scene "Name".
struct SceneKind {
    struct Definition {
        std::string_view kind;
        /// The ordinary scene data that the entry stands for, typically `base:` a shared scene plus overrides.
        DataNode (*expand)(const std::string& name, const DataNode& entry) = nullptr;
        /// Optional. Runs once that scene is built and before it wakes. Searches see the new scene only, and whatever
        /// is created or copied here stays asleep, to wake with the scene in tree order. The content check calls it
        /// too, so it must change nothing but the scene.
        void (*populate)(const std::string& name, const DataNode& entry) = nullptr;
    };
    explicit SceneKind(Definition definition);
};

/// Entries `kind Name:` that are found as the template `prefix` + "Name".
struct TemplateKind {
    struct Definition {
        std::string_view kind;
        std::string_view prefix;
        DataNode (*expand)(const std::string& name, const DataNode& entry) = nullptr;
    };
    explicit TemplateKind(Definition definition);
};

} // namespace sixfold
