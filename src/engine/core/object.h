#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sixfold {

class Component;

/// One bit per layer.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(int layer) { return LayerMask{1} << static_cast<unsigned>(layer); }

/// Whether a search also looks at inactive objects.
enum class Include { ActiveOnly, Inactive };

/// A node of the scene: a name, a place in the tree and in space, and the components that give it behaviour.
class Object final : public Entity {
public:
    /// A new empty object in the running scene.
    static Ref<Object> Create(std::string name, Ref<Object> parent = nullptr);
    ~Object() override;

    std::string name;
    std::string tag;
    int layer = 0;

    /// The object's own switch, whatever its ancestors' say.
    bool IsActiveSelf() const { return activeSelf_; }
    /// Switched on together with all its ancestors. Never true of a template.
    bool IsActive() const { return active_; }
    void SetActive(bool active);
    /// Part of a dormant tree that is there to be read and copied.
    bool IsTemplate() const;

    Ref<Object> Parent() const { return parent_; }
    Ref<Object> Root();
    /// Copy the list before walking it if the walk may add, move or destroy children.
    const std::vector<Ref<Object>>& Children() const { return children_; }
    enum class Keep { WorldPose, LocalPose };
    /// Becomes the last child of `parent`, or a root for null.
    void SetParent(Ref<Object> parent, Keep keep = Keep::WorldPose);
    void SetSiblingIndex(int index);
    /// True of the object itself too.
    bool IsWithin(Ref<Object> ancestor) const;
    /// The child with this name, or the descendant at a path "Child/Grandchild", active or not.
    Ref<Object> FindChild(std::string_view path) const;
    /// The object and all below it, depth first in child order.
    std::vector<Ref<Object>> Tree(Include include = Include::Inactive);
    /// "Root/Child/Name", for messages.
    std::string Path() const;

    const Pose& LocalPose() const { return local_; }
    Vec3 LocalPosition() const { return local_.position; }
    Quat LocalRotation() const { return local_.rotation; }
    Vec3 LocalScale() const { return local_.scale; }
    void SetLocalPose(const Pose& pose);
    void SetLocalPosition(Vec3 position) { SetLocalPose({position, local_.rotation, local_.scale}); }
    void SetLocalRotation(Quat rotation) { SetLocalPose({local_.position, rotation, local_.scale}); }
    void SetLocalScale(Vec3 scale) { SetLocalPose({local_.position, local_.rotation, scale}); }

    const Pose& WorldPose() const;
    Vec3 Position() const { return WorldPose().position; }
    Quat Rotation() const { return WorldPose().rotation; }
    Vec3 WorldScale() const { return WorldPose().scale; }
    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    /// Keeps the rotation when the point is the object's own position.
    void LookAt(Vec3 point);
    /// Changes whenever the world pose may have, so that a cache can tell that it is stale.
    std::uint32_t PoseVersion() const { return poseVersion_; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// On an active object the component wakes inside the call.
    template <class T> Ref<T> Add() {
        auto component = std::make_unique<T>();
        const Ref<T> added = component.get();
        Attach(std::move(component));
        return added;
    }
    void Attach(std::unique_ptr<Component> component);

    /// The first component that is a `T`, or null.
    template <class T> Ref<T> Get() const {
        for (const auto& component : components_) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T> Ref<T> GetOrAdd() {
        const Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }
    /// On this object or else its nearest ancestor that has one.
    template <class T> Ref<T> GetInParents() const {
        const Ref<T> found = Get<T>();
        return found || !parent_ ? found : parent_->GetInParents<T>();
    }
    /// On this object or else the first below it that has one.
    template <class T> Ref<T> GetInTree(Include include = Include::ActiveOnly) const {
        if (const Ref<T> found = Get<T>()) return found;
        for (const Ref<Object> child : children_) {
            if (!child->activeSelf_ && include == Include::ActiveOnly) continue;
            if (const Ref<T> found = child->GetInTree<T>(include)) return found;
        }
        return nullptr;
    }
    template <class T> std::vector<Ref<T>> GetAllInTree(Include include = Include::ActiveOnly) {
        std::vector<Ref<T>> all;
        for (const Ref<Object> object : Tree(include)) {
            for (const auto& component : object->components_) {
                if (T* found = dynamic_cast<T*>(component.get())) all.push_back(found);
            }
        }
        return all;
    }

private:
    friend class World;
    explicit Object(std::string objectName);
    void MarkMoved();

    Ref<Object> parent_;
    std::vector<Ref<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Pose local_;
    mutable Pose world_;
    mutable bool worldIsStale_ = true;
    std::uint32_t poseVersion_ = 0;
    bool activeSelf_ = true;
    bool active_ = false;
    bool dying_ = false;

    /// What a root is; a child goes by its root.
    enum class Role { InScene, Persistent, Template, Unborn };
    Role role_ = Role::Unborn;
};

/// Copies a template or a live tree into the scene, with references inside the tree pointing into the copy.
/// The copy has the source's name and local pose, and wakes inside the call.
Ref<Object> Instantiate(Ref<Object> source, Ref<Object> parent = nullptr);
/// The same, placed in the world before it wakes.
Ref<Object> Instantiate(Ref<Object> source, Vec3 position, Quat rotation = {}, Ref<Object> parent = nullptr);

/// Destroys at the end of the frame, or of the one in which `delay` scaled seconds have passed. Null is ignored.
void Destroy(Ref<Object> object, float delay = 0);
void Destroy(Ref<Component> component);
void DestroyNow(Ref<Object> object);
void DestroyNow(Ref<Component> component);

/// The roots of the running scene, those kept from earlier scenes included, oldest first.
std::vector<Ref<Object>> SceneRoots();

// Searches see the active objects of the running scene, in tree order.
Ref<Object> FindObject(std::string_view name);
Ref<Object> FindObjectWithTag(std::string_view tag);

template <class T> Ref<T> FindFirst() {
    for (const Ref<Object> root : SceneRoots()) {
        if (const Ref<T> found = root->IsActiveSelf() ? root->GetInTree<T>() : nullptr) return found;
    }
    return nullptr;
}

template <class T> std::vector<Ref<T>> FindAll() {
    std::vector<Ref<T>> all;
    for (const Ref<Object> root : SceneRoots()) {
        if (!root->IsActiveSelf()) continue;
        for (const Ref<T> found : root->GetAllInTree<T>()) all.push_back(found);
    }
    return all;
}

} // namespace sixfold
