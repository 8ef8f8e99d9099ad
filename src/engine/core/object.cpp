/*
 * Changes to the tree, to activity and to lifetime are handed to the current World, while lookups
 * and pose arithmetic are done here. The local pose is what is stored; the world pose is derived
 * from it on demand and cached. The setters for world position and rotation convert into the
 * parent's space and end in SetLocalPose, which marks the object and all below it as stale.
 */
#include "engine/core/object.h"

#include "engine/core/world.h"

namespace sixfold {
namespace {

// The starting object is added whatever its own switch says. Under ActiveOnly a switched-off child
// takes its whole subtree out, even descendants that are switched on themselves.
void CollectTree(Object& object, Include include, std::vector<Ref<Object>>& tree) {
    tree.emplace_back(object);
    for (const Ref<Object> child : object.Children()) {
        if (include == Include::Inactive || child->IsActiveSelf()) CollectTree(*child, include, tree);
    }
}

/// Visits the active objects in tree order until `visit` returns true, and gives that object.
template <class Visit> Ref<Object> Search(const std::vector<Ref<Object>>& objects, const Visit& visit) {
    for (const Ref<Object> object : objects) {
        if (!object->IsActiveSelf()) continue;
        if (visit(*object)) return object;
        if (const Ref<Object> found = Search(object->Children(), visit)) return found;
    }
    return nullptr;
}

} // namespace

Object::Object(std::string objectName) : name(std::move(objectName)) {}

// Defined here because the header only declares Component, and destroying the owned components
// needs the full type.
Object::~Object() = default;

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
    const Ref<Object> object = World::Current().MakeUnborn(std::move(name), nullptr, true);
    World::Current().Admit(*object, parent);
    return object;
}

void Object::SetActive(bool active) { World::Current().SetActive(*this, active); }

bool Object::IsTemplate() const { return World::IsTemplate(*this); }

Ref<Object> Object::Root() { return parent_ ? parent_->Root() : this; }

void Object::SetParent(Ref<Object> parent, Keep keep) {
    if (keep == Keep::WorldPose) {
        // Both poses are read before the World changes the parent, since WorldPose may still have
        // to climb through the old one.
        const Pose above = parent ? parent->WorldPose() : Pose{};
        const Pose& world = WorldPose();
        local_ = {above.Unapply(world.position), above.rotation.Inverse() * world.rotation,
                  Pose{{}, {}, above.scale}.Unapply(world.scale)};
    }
    World::Current().SetParent(*this, parent);
}

void Object::SetSiblingIndex(int index) { World::Current().SetSiblingIndex(*this, index); }

bool Object::IsWithin(Ref<Object> ancestor) const {
    return ancestor.Get() == this || (parent_ && parent_->IsWithin(ancestor));
}

Ref<Object> Object::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const Ref<Object> child : children_) {
        // For "Arm/Hand" the slash is at 3, so a child "Arm" is looked up and then asked for
        // "Hand". The first child with a matching name decides; later ones of the same name are
        // not tried.
        if (child->name != path.substr(0, slash)) continue;
        return slash == std::string_view::npos ? child : child->FindChild(path.substr(slash + 1));
    }
    return nullptr;
}

std::vector<Ref<Object>> Object::Tree(Include include) {
    std::vector<Ref<Object>> tree;
    if (IsAlive()) CollectTree(*this, include, tree);
    return tree;
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

void Object::SetLocalPose(const Pose& pose) {
    if (local_ == pose) return;
    local_ = pose;
    MarkMoved();
}

void Object::MarkMoved() {
    worldIsStale_ = true;
    ++poseVersion_;
    // Goes down even where the cache is already stale, because the pose version of each descendant
    // has to change with every move.
    for (const Ref<Object> child : children_) child->MarkMoved();
}

const Pose& Object::WorldPose() const {
    if (worldIsStale_) {
        // The climb stops at the first ancestor whose cache is still good.
        world_ = parent_ ? parent_->WorldPose() * local_ : local_;
        worldIsStale_ = false;
    }
    return world_;
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->WorldPose().Unapply(position) : position);
}

void Object::SetRotation(Quat rotation) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * rotation : rotation);
}

void Object::LookAt(Vec3 point) {
    const Vec3 direction = (point - Position()).Normalized();
    if (direction != Vec3{}) SetRotation(Quat::Looking(direction));
}

void Object::Attach(std::unique_ptr<Component> component) { World::Current().Attach(*this, std::move(component)); }

void Destroy(Ref<Object> object, float delay) { World::Current().DestroyLater(object, delay); }

void Destroy(Ref<Component> component) { World::Current().DestroyLater(component, 0); }

void DestroyNow(Ref<Object> object) {
    // Dereferencing a null Ref throws, so this test is what makes null or an already destroyed
    // object a no-op.
    if (object) World::Current().DestroyNow(*object);
}

void DestroyNow(Ref<Component> component) {
    if (component) World::Current().DestroyNow(*component);
}

std::vector<Ref<Object>> SceneRoots() { return World::Current().Roots(); }

Ref<Object> FindObject(std::string_view name) {
    return Search(World::Current().Roots(), [name](const Object& object) { return object.name == name; });
}

Ref<Object> FindObjectWithTag(std::string_view tag) {
    return Search(World::Current().Roots(), [tag](const Object& object) { return object.tag == tag; });
}

} // namespace sixfold
