/*
 * Settles which mesh and which material a renderer draws with, at the moment someone asks. The
 * mesh is kept until `ForgetMesh` drops it, while the shared material is looked up again on each
 * call unless this renderer holds its own copy.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterComponents<MeshRenderer> registered;
} // namespace

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
    schema.Field("model", &MeshRenderer::model)
        .Field("palette", &MeshRenderer::palette)
        .Field("material", &MeshRenderer::material)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("isStatic", &MeshRenderer::isStatic)
        .Field("contactShadow", &MeshRenderer::contactShadow);
}

const std::shared_ptr<const Mesh>& MeshRenderer::GetMesh() const {
    // A source that returns null falls through to `model`; while both give nothing, each call asks
    // again.
    if (!mesh_ && meshSource) mesh_ = meshSource();
    if (!mesh_ && model) mesh_ = model->GetMesh(palette);
    return mesh_;
}

const Material& MeshRenderer::GetMaterial() const {
    if (ownMaterial_) return *ownMaterial_;
    return material ? *material : Material::Plain();
}

void MeshRenderer::SetMaterial(Asset<Material> shared) {
    material = shared;
    ownMaterial_.reset();
}

const std::shared_ptr<Material>& MeshRenderer::OwnMaterial() {
    // The copy starts from the material in force now; later edits to the shared one do not reach
    // it.
    if (!ownMaterial_) ownMaterial_ = std::make_shared<Material>(GetMaterial());
    return ownMaterial_;
}

} // namespace sixfold
