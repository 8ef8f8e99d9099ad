/*
 * Ties a figure design to the mesh renderer on the same object. Show hands the renderer two
 * callbacks, one for the mesh and one for the bone matrices, so the work waits until the renderer
 * calls them.
 */
#include "engine/animation/figure.h"

#include "engine/animation/clip_driver.h"
#include "engine/animation/figure_design.h"
#include "engine/data/schema.h"
#include "engine/render/mesh_renderer.h"

namespace sixfold {
namespace {
const RegisterComponents<Figure> registered;
} // namespace

void Figure::Describe(Schema<Figure>& schema) {
    schema.Field("figure", &Figure::figure)
        .Field("shootPoint", &Figure::shootPoint)
        .Field("targetPoint", &Figure::targetPoint);
}

void Figure::Show(Asset<FigureDesign> design) {
    figure = design;
    const Ref<MeshRenderer> renderer = object().GetOrAdd<MeshRenderer>();
    // The old mesh and callbacks go first, so that no design leaves nothing to draw.
    renderer->ForgetMesh();
    renderer->meshSource = nullptr;
    renderer->pose = nullptr;
    if (!figure) return;

    renderer->meshSource = [design] { return design->GetMesh(); };
    // The renderer may ask after this figure is gone, and then gets an empty span.
    renderer->pose = [self = Ref(this)] { return self ? std::span(self->CurrentPose()) : std::span<const Mat4>(); };
    if (shootPoint) shootPoint->SetPosition(object().WorldPose().Apply(figure->Muzzle()));
    if (targetPoint) targetPoint->SetPosition(object().WorldPose().Apply(figure->Heart()));
}

const std::vector<Mat4>& Figure::CurrentPose() {
    const Ref<ClipDriver> driver = Get<ClipDriver>();
    // Kept in a member because the renderer is given a span over it, which a local vector would
    // leave dangling.
    pose_ = figure->MeshPose(figure->style->Blend(driver ? driver->Samples() : std::vector<ClipSample>()));
    return pose_;
}

} // namespace sixfold
