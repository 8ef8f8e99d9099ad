/*
 * Helpers that change a whole object tree at once, and one that turns a direction into an angle.
 * The tree helpers for layers, colliders and materials leave the root's own components alone and
 * reach inactive objects' colliders and renderers too. `SetMat2AdditiveRecursively` notes each
 * material's shader in a `MatShaderList`, which `ResetMatRecursively` later uses to put the
 * shaders back.
 */
#include "game/grid/utility.h"

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace sixfold {
namespace {

template <class T> std::vector<Ref<T>> Below(Ref<Object> root) {
    std::vector<Ref<T>> found = root->GetAllInTree<T>(Include::Inactive);
    std::erase_if(found, [root](Ref<T> component) { return root == component->object(); });
    return found;
}

/// Each renderer's own material, so that a change does not spread to others that share it.
std::vector<std::shared_ptr<Material>> MaterialsBelow(Ref<Object> root) {
    std::vector<std::shared_ptr<Material>> materials;
    for (const Ref<MeshRenderer> renderer : Below<MeshRenderer>(root)) materials.push_back(renderer->OwnMaterial());
    return materials;
}

} // namespace

void MatShaderList::Add(std::shared_ptr<Material> mat, Shader sha) {
    ++count;
    mats.push_back(std::move(mat));
    shaders.push_back(sha);
}

void MatShaderList::RemoveAt(int num) {
    --count;
    if (!HasIndex(mats, num) || !HasIndex(shaders, num)) return;
    // The two lists are paired by index, so both must lose the same entry.
    mats.erase(mats.begin() + num);
    shaders.erase(shaders.begin() + num);
}

void Utility::SetActive(Ref<Object> object, bool flag) {
    if (object && IsActive(object) != flag) object->SetActive(flag);
}

void Utility::SetLayerRecursively(Ref<Object> root, int layer) {
    for (const Ref<Object> object : root->Tree()) {
        if (object != root) object->layer = layer;
    }
}

float Utility::VectorToAngle(Vec2 dir) {
    // Also catches the zero vector, which gives 0 and so never reaches the division by its length.
    if (dir.y == 0) return dir.x < 0 ? 180 : 0;
    if (dir.x == 0) return dir.y > 0 ? 90 : 270;
    const float angle = std::asin(dir.y / dir.Length()) * kRadToDeg;
    // The arcsine covers just -90 to 90, so the left half is mirrored: (-1, 1) gives 45 and
    // becomes 135, (-1, -1) gives -45 and becomes 225.
    if (dir.x < 0) return 180 - angle;
    if (dir.y > 0) return angle;
    // A hair below the x axis, the sum rounds to a full turn.
    return angle + 360 < 360 ? angle + 360 : 0;
}

void Utility::DestroyColliderRecursively(Ref<Object> root) {
    for (const Ref<Collider> collider : Below<Collider>(root)) Destroy(collider);
}

void Utility::DisableColliderRecursively(Ref<Object> root) {
    for (const Ref<Collider> collider : Below<Collider>(root)) collider->SetEnabled(false);
}

void Utility::SetMat2DiffuseRecursively(Ref<Object> root) {
    for (const auto& material : MaterialsBelow(root)) material->shader = Shader::Lit;
}

// The list comes in by value, so the caller has to keep the returned one; the list it passed in
// does not change.
MatShaderList Utility::SetMat2AdditiveRecursively(Ref<Object> root, MatShaderList list) {
    for (const auto& material : MaterialsBelow(root)) {
        // The shader must be noted before the next line overwrites it.
        list.Add(material, material->shader);
        material->shader = Shader::Additive;
    }
    return list;
}

// Drops the returned list, so this change leaves nothing for `ResetMatRecursively` to restore
// from.
void Utility::SetMat2AdditiveRecursively2(Ref<Object> root) { SetMat2AdditiveRecursively(root); }

void Utility::ResetMatRecursively(Ref<Object> root, MatShaderList& list) {
    for (const auto& material : MaterialsBelow(root)) {
        const int entry = IndexOf(list.mats, material);
        // Materials are matched by identity, and one that was never noted keeps its present
        // shader.
        if (entry < 0) continue;
        material->shader = list.shaders.at(entry);
        // A restored entry leaves the caller's list, so what remains there is still to be
        // restored.
        list.RemoveAt(entry);
    }
}

void Utility::SetAdditiveMatColorRecursively(Ref<Object> root, Color color) {
    for (const auto& material : MaterialsBelow(root)) material->tint = color;
}

void Utility::DebugLog(const MatShaderList& list) {
    for (int i = 0; i < Count(list.mats); ++i) {
        Log::Debug(fmt::format("Material {}   {}", fmt::ptr(list.mats[i].get()), EnumName(list.shaders.at(i))));
    }
}

} // namespace sixfold
