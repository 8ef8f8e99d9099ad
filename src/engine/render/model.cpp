/*
 * Lists the fields of models and their parts for the schema, and builds a model's mesh the first
 * time it is asked for. Each model keeps one mesh in its own colours and one more for each
 * distinct palette it was asked for. Nothing here clears these, so a change to `palette` or
 * `parts` does not show in a mesh that is already built. The content check builds each named model
 * once, which turns a failing one into a reported problem.
 */
#include "engine/render/model.h"

#include "engine/data/content_check.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

void CheckModels(Problems& problems) {
    for (const std::string& name : Assets<Model>::Names()) {
        try {
            // Building the mesh is the whole test: an unknown colour or too deep nesting throws,
            // and the loop goes on to the next model.
            Assets<Model>::Find(name)->GetMesh();
        } catch (const std::runtime_error& error) {
            problems.Add("model " + name + ": " + error.what());
        }
    }
}

const RegisterAssets<Model> registered;

/// Far more sides, rings and turned copies than a round part needs, and than anything should cost to build.
constexpr int kMostSides = 64;
/// Far longer than any row of copies in a model.
constexpr int kMostCopies = 256;
const ContentCheck check("models", CheckModels);

} // namespace

// With `around` or `copies` at 0 the builder's loops do not run, so the part and its children add
// nothing.
void ModelPart::Describe(Schema<ModelPart>& schema) {
    schema.Field("shape", &ModelPart::shape)
        .Field("at", &ModelPart::at)
        .Field("foot", &ModelPart::foot)
        .Field("turn", &ModelPart::turn)
        .Field("scale", &ModelPart::scale)
        .Field("size", &ModelPart::size)
        .Field("taper", &ModelPart::taper)
        .Field("lean", &ModelPart::lean)
        .Field("bevel", &ModelPart::bevel)
        .Field("depth", &ModelPart::depth)
        .Field("arc", &ModelPart::arc)
        .Field("sides", &ModelPart::sides, 0, kMostSides)
        .Field("rings", &ModelPart::rings, 0, kMostSides)
        .Field("profile", &ModelPart::profile)
        .Field("path", &ModelPart::path)
        .Field("radii", &ModelPart::radii)
        .Field("jitter", &ModelPart::jitter)
        .Field("seed", &ModelPart::seed)
        .Field("color", &ModelPart::color)
        .Field("colorTop", &ModelPart::colorTop)
        .Field("colorUp", &ModelPart::colorUp)
        .Field("mottle", &ModelPart::mottle)
        .Field("glow", &ModelPart::glow)
        .Field("shine", &ModelPart::shine)
        .Field("smooth", &ModelPart::smooth)
        .Field("twoSided", &ModelPart::twoSided)
        .Field("bone", &ModelPart::bone)
        .Field("mirror", &ModelPart::mirror)
        .Field("around", &ModelPart::around, 0, kMostSides)
        .Field("copies", &ModelPart::copies, 0, kMostCopies)
        .Field("step", &ModelPart::step)
        .Field("stepTurn", &ModelPart::stepTurn)
        .Field("model", &ModelPart::model)
        .Field("palette", &ModelPart::palette)
        .Field("parts", &ModelPart::parts);
}

void Model::Describe(Schema<Model>& schema) { schema.Field("palette", &Model::palette).Field("parts", &Model::parts); }

const std::shared_ptr<const Mesh>& Model::GetMesh() const {
    // If the build throws, `mesh_` stays null and the next call tries again.
    if (!mesh_) mesh_ = std::make_shared<Mesh>(BuildMesh(*this));
    return mesh_;
}

std::shared_ptr<const Mesh> Model::GetMesh(const Palette& colors) const {
    if (colors.empty()) return GetMesh();
    // The lookup adds a null entry for new colours, which the next line fills. After a throw the
    // entry stays null, so a later call builds again.
    std::shared_ptr<const Mesh>& mesh = recoloured_[colors];
    if (!mesh) mesh = std::make_shared<Mesh>(BuildMesh(*this, colors));
    return mesh;
}

} // namespace sixfold
