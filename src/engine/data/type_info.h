#pragma once

#include "engine/core/actions.h"
#include "engine/data/data_node.h"

#include <typeinfo>
#include <unordered_map>

namespace sixfold {

/// Where a field is being read: names of objects are looked up outwards from `object`.
struct ReadContext {
    Ref<Object> object;
    /// The roots of the scene or template that is being built.
    const std::vector<Ref<Object>>* roots = nullptr;

    /// The objects that a reference names: none for null, several for a name with a `*`.
    std::vector<Ref<Object>> FindAll(const DataNode& reference) const;
    Ref<Object> FindOne(const DataNode& reference) const;
};

/// Tells a copied tree which of its references point at something that was copied with it.
class Remapping {
public:
    void Add(const Entity& original, Entity& copy) { copies_[&original] = &copy; }
    template <class T> void Apply(Ref<T>& reference) const {
        const auto found = copies_.find(reference.Get());
        if (found != copies_.end()) reference = static_cast<T*>(found->second);
    }

private:
    std::unordered_map<const Entity*, Entity*> copies_;
};

/// One declared field of a component or record, which the functions receive as `void*`.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const DataNode& node, const ReadContext& context)> read;
    std::function<void(void* self, const void* source)> assign;
    std::function<void(void* self, const Remapping& remapping)> remap;
};

/// All that loading, copying and checking know of a type: what its `Describe` declared.
struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<Handler> handlers;
    std::unique_ptr<Component> (*make)() = nullptr; ///< Set for a component that can be made.

    /// Sets the fields that the map `node` names; fails on any other key.
    void Read(void* self, const DataNode& node, const ReadContext& context) const;
    const Handler* FindHandler(std::string_view handlerName) const;
};

class ComponentTypes {
public:
    using Describer = const TypeInfo& (*)();
    static void Register(std::string_view name, const std::type_info& type, Describer describe);
    static const TypeInfo* Find(std::string_view name);
    /// Null for a component whose class is not registered.
    static const TypeInfo* Of(const Component& component);
};

/// The untyped side of `Assets<T>`.
struct AssetKind {
    std::string_view kind;
    std::shared_ptr<void> (*read)(const std::string& name, const DataNode& node);

    static void Register(AssetKind assetKind);
    /// Reads the record on first use; null when the content has no such entry.
    const void* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
};

} // namespace sixfold
