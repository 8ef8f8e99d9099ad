/*
 * Builds trees of unborn objects, from content data or by copying a living tree, in two passes
 * either way because a field may refer to something made later. From data, `Add` makes objects and
 * components and queues each component's fields, and `ReadFields` sets them afterwards. A copy
 * first takes over the fields as they are and then redirects the references that point into its
 * source. `Instantiate` admits the copy to the world only once that is done.
 */
#include "engine/data/tree_builder.h"

#include "engine/core/world.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

int ReadLayer(const DataNode& node) {
    const int layer = node.AsInt();
    if (layer < 0 || layer >= kLayerCount) node.Fail("a layer is a number from 0 to 31");
    return layer;
}

struct CopiedComponent {
    Component* copy;
    const TypeInfo* type;
};

// References in the new tree still point into the source when this returns, since a field may name
// an object that is copied later. `remapping` and `copied` gather what `UnbornCopy` needs to
// redirect them.
Ref<Object> CopyTree(const Object& source, Ref<Object> parent, Remapping& remapping,
                     std::vector<CopiedComponent>& copied) {
    const Ref<Object> copy = World::Current().MakeUnborn(source.name, parent, source.IsActiveSelf());
    copy->tag = source.tag;
    copy->layer = source.layer;
    copy->SetLocalPose(source.LocalPose());
    remapping.Add(source, *copy);

    for (const auto& original : source.Components()) {
        const TypeInfo* type = ComponentTypes::Of(*original);
        if (!type || !type->make) continue; // Content cannot name it, so code added it and will again.
        copy->Attach(type->make());
        Component& component = *copy->Components().back();
        component.SetEnabled(original->IsEnabled());
        for (const FieldInfo& field : type->fields) {
            // A `dynamic_cast` to `void*` gives the address of the whole component, not of its
            // `Component` part, which may lie elsewhere within it.
            field.assign(dynamic_cast<void*>(&component), dynamic_cast<const void*>(original.get()));
        }
        remapping.Add(*original, component);
        copied.push_back({&component, type});
    }
    for (const Ref<Object> child : source.Children()) CopyTree(*child, copy, remapping, copied);
    return copy;
}

Ref<Object> UnbornCopy(const Object& source) {
    Remapping remapping;
    std::vector<CopiedComponent> copied;
    const Ref<Object> root = CopyTree(source, nullptr, remapping, copied);
    // Only now does `remapping` know the whole tree. A reference to something outside the source
    // is not found there and stays as it is.
    for (const auto& [copy, type] : copied) {
        for (const FieldInfo& field : type->fields) field.remap(dynamic_cast<void*>(copy), remapping);
    }
    return root;
}

} // namespace

Ref<Object> TreeBuilder::Add(const std::string& name, const DataNode& data) {
    return roots_.emplace_back(Make(name, data, nullptr));
}

Ref<Object> TreeBuilder::Make(const std::string& name, const DataNode& data, Ref<Object> parent) {
    const bool active = !data.Has("active") || data["active"].AsBool();
    const Ref<Object> object =
        World::Current().MakeUnborn(data.Has("name") ? data["name"].Text() : name, parent, active);
    Pose pose;
    for (const auto& [key, value] : data.Entries()) {
        if (key == "position") ReadValue(pose.position, value);
        else if (key == "rotation") ReadValue(pose.rotation, value);
        else if (key == "scale") ReadValue(pose.scale, value);
        else if (key == "layer") object->layer = ReadLayer(value);
        else if (key == "tag") object->tag = value.Text();
        else if (key != "name" && key != "active" && key != "children") AddComponent(*object, key, value);
    }
    // Set once after the loop, as the three parts may come in any order; one that is absent keeps
    // its default.
    object->SetLocalPose(pose);
    for (const auto& [childName, child] : data["children"].Entries()) Make(childName, child, object);
    return object;
}

void TreeBuilder::AddComponent(Object& object, const std::string& typeName, DataNode fields) {
    const TypeInfo* type = ComponentTypes::Find(typeName);
    if (!type || !type->make) fields.Fail("'" + typeName + "' is neither a component nor a key of an object");
    object.Attach(type->make());
    Component& component = *object.Components().back();
    if (fields.Has("enabled")) component.SetEnabled(fields["enabled"].AsBool());
    // `TypeInfo::Read` fails on a key that is not a declared field, so this one has to go before
    // the rest is queued.
    fields.Erase("enabled");
    unread_.push_back({component, type, std::move(fields)});
}

void TreeBuilder::ReadFields() const {
    for (const auto& [component, type, fields] : unread_) {
        type->Read(dynamic_cast<void*>(component.Get()), fields, {component->object(), &roots_});
    }
}

Ref<Object> Instantiate(Ref<Object> source, Ref<Object> parent) {
    const Ref<Object> copy = UnbornCopy(*source);
    World::Current().Admit(*copy, parent);
    return copy;
}

Ref<Object> Instantiate(Ref<Object> source, Vec3 position, Quat rotation, Ref<Object> parent) {
    const Ref<Object> copy = UnbornCopy(*source);
    const Pose above = parent ? parent->WorldPose() : Pose{};
    // The position and rotation asked for are in world space, so they are turned into the
    // parent's. Under an unrotated, unscaled parent at x 10, a position at x 12 becomes a local x
    // of 2.
    copy->SetLocalPose({above.Unapply(position), above.rotation.Inverse() * rotation, copy->LocalScale()});
    World::Current().Admit(*copy, parent);
    return copy;
}

} // namespace sixfold
