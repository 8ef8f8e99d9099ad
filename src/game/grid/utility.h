#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace sixfold {

struct Material;
enum class Shader;

/// Which shader each material had before a swap.
struct MatShaderList {
    void Add(std::shared_ptr<Material> mat, Shader sha);
    void RemoveAt(int num);

    int count = 0;
    std::vector<std::shared_ptr<Material>> mats;
    std::vector<Shader> shaders;
};

/// Small operations on scene objects. The recursive ones change what is below `root`, never `root` itself.
class Utility {
public:
    static bool IsActive(Ref<Object> object) { return object && object->IsActive(); }
    /// Switches the object only if `IsActive` differs from `flag`; null is left alone.
    static void SetActive(Ref<Object> object, bool flag);
    static void SetLayerRecursively(Ref<Object> root, int layer);

    /// Degrees counter-clockwise from +x, in [0, 360); exact along the axes.
    static float VectorToAngle(Vec2 dir);
    /// The same of (x, z).
    static float VectorToAngle(Vec3 dir) { return VectorToAngle(Vec2{dir.x, dir.z}); }
    static Vec3 GetWorldScale(Ref<Object> object) { return object->WorldScale(); }

    static void DestroyColliderRecursively(Ref<Object> root);
    static void DisableColliderRecursively(Ref<Object> root);

    static void SetMat2DiffuseRecursively(Ref<Object> root);
    /// Gives `list` with the swapped shaders added, for `ResetMatRecursively`.
    static MatShaderList SetMat2AdditiveRecursively(Ref<Object> root, MatShaderList list = {});
    /// The swap without a record.
    static void SetMat2AdditiveRecursively2(Ref<Object> root);
    static void ResetMatRecursively(Ref<Object> root, MatShaderList& list);
    static void SetAdditiveMatColorRecursively(Ref<Object> root, Color color);
    static void DebugLog(const MatShaderList& list);
};

} // namespace sixfold
