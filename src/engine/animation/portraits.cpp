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
constexpr Vec2 kGlowCentre{0.5F, 0.42F};
constexpr Color kCorner = Color::Hex(0x141A24);

// Filled on first request and emptied on a restart.
std::map<std::string, std::shared_ptr<const Texture>> portraits;

Color PixelAt(const Image& image, int x, int y) {
    const std::uint8_t* pixel = image.At(x, y);
    return Unpack({pixel[0], pixel[1], pixel[2], pixel[3]});
}

/// Fills what the sitter leaves free with a glow behind the head that darkens towards the corners.
void AddBackdrop(Image& image, Color tint) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Vec2 place{float(x) / float(image.width), float(y) / float(image.height)};
            const float distance = DistanceBetween(place, kGlowCentre);
            // Full tint up to a distance of 0.1, then darker. The farthest corner is about 0.77
            // from the glow's centre, so the darkest tone is almost but not quite reached.
            const Color backdrop = Lerp(tint, kCorner, SmoothRamp(0.1F, 0.8F, distance));
            const Color sitter = PixelAt(image, x, y);
            // The sitter's alpha becomes the share of the mix: 0.5 at an edge gives half sitter,
            // half glow.
            std::ranges::copy(Pack(Lerp(backdrop, sitter.WithAlpha(1), sitter.a)), image.At(x, y));
        }
    }
}

std::shared_ptr<const Texture> Paint(const FigureDesign& figure) {
    SnapshotView view;
    view.target = figure.PointIn(kPose, figure.portrait.bone, figure.portrait.at);
    // Half the width over the tangent of half the viewing angle: a span of 1 at scale 1 and 90
    // degrees gives 0.5. The scale counts because the posed mesh is scaled too.
    const float distance = figure.portrait.span * figure.scale / 2 / std::tan(view.fieldOfView / 2 * kDegToRad);
    view.eye = view.target + kViewDirection * distance;
    const std::shared_ptr<Texture> portrait =
        TakeSnapshot(*figure.GetMesh(), figure.MeshPose(figure.style->PostureOf(kPose)), view);
    // A snapshot may yield nothing; the null is passed on.
    if (portrait) AddBackdrop(portrait->Edit(), figure.portrait.tint);
    return portrait;
}

bool HasPortrait(const std::string& name) { return ContentIndex::Current().Has(FigureDesign::kKind, name); }

std::shared_ptr<const Texture> PortraitOf(const std::string& name) {
    std::shared_ptr<const Texture>& portrait = portraits[name];
    // A null entry counts as not painted, so the next request tries again.
    if (!portrait) portrait = Paint(*Assets<FigureDesign>::Find(name));
    return portrait;
}

// Asking whether a portrait exists consults the index and paints nothing.
const SpriteSource source(HasPortrait, PortraitOf);
const RestartHook restart([] { portraits.clear(); });

} // namespace
} // namespace sixfold
