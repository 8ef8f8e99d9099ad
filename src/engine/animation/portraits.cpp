// Offers every figure's portrait as a sprite under the figure's name.

#include "engine/animation/figure_design.h"
#include "engine/core/engine.h"
#include "engine/data/content_index.h"
#include "engine/data/schema.h"
#include "engine/render/snapshot.h"
#include "engine/widgets/sprite.h"

namespace sixfold {
namespace {

const std::string kPose = "portrait";
/// From the sitter towards the camera.
constexpr Vec3 kViewDirection{0.38F, 0.14F, 0.91F};

std::map<std::string, std::shared_ptr<const Texture>> portraits;

std::shared_ptr<const Texture> Paint(const FigureDesign& figure) {
    SnapshotView view;
    view.target = figure.PointIn(kPose, figure.portrait.bone, figure.portrait.at);
    const float distance = figure.portrait.span * figure.scale / 2 / std::tan(view.fieldOfView / 2 * kDegToRad);
    view.eye = view.target + kViewDirection * distance;
    return TakeSnapshot(*figure.GetMesh(), figure.MeshPose(figure.style->PostureOf(kPose)), view);
}

bool HasPortrait(const std::string& name) { return ContentIndex::Current().Has(FigureDesign::kKind, name); }

std::shared_ptr<const Texture> PortraitOf(const std::string& name) {
    std::shared_ptr<const Texture>& portrait = portraits[name];
    if (!portrait) portrait = Paint(*Assets<FigureDesign>::Find(name));
    return portrait;
}

const SpriteSource source(HasPortrait, PortraitOf);
const RestartHook restart([] { portraits.clear(); });

} // namespace
} // namespace sixfold
