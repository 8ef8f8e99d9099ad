/*
 * Turns the camera's fields into the mapping between world and screen, and names them and those of
 * the post effects for the schema. The pixel viewport and the shown field of view are worked out
 * anew at each call from the current screen size. Points, rays and the matrix are all built on
 * these two, so they agree with one another.
 */
#include "engine/render/camera.h"

#include "engine/core/screen.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

const RegisterComponents<Camera, PostEffects> registered;

/// How many pixels one unit covers at a distance of one unit.
float PixelsPerUnit(const Camera& camera) {
    // A viewport 1080 pixels high with a field of view of 90 degrees gives 540 / tan(45°) = 540.
    return camera.PixelViewport().height / 2 / std::tan(camera.ShownFieldOfView() * kDegToRad / 2);
}

} // namespace

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("isMain", &Camera::isMain)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("leastAspect", &Camera::leastAspect)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("depth", &Camera::depth)
        .Field("hiddenLayers", &Camera::hiddenLayers)
        .Field("viewport", &Camera::viewport)
        .Field("drawSky", &Camera::drawSky);
}

Ref<Camera> Camera::Main() {
    // If several are marked as main, the first one running wins.
    const auto found = std::ranges::find_if(Running(), &Camera::isMain);
    return found == Running().end() ? nullptr : *found;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    constexpr float kNearest = 1e-4F;
    const Vec3 seen = object().Rotation().Inverse() * (world - object().Position());
    // A point level with the camera would divide by zero. One behind it gets a negative scale and
    // comes out mirrored, so callers have to look at the sign of the returned z.
    const float scale = PixelsPerUnit(*this) / (std::abs(seen.z) < kNearest ? kNearest : seen.z);
    const Vec2 centre = PixelViewport().Center();
    return {centre.x + seen.x * scale, centre.y + seen.y * scale, seen.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // `screen.z` is the depth along the view, as `WorldToScreenPoint` returns it, not the distance
    // from the camera.
    const Vec2 offset = (Vec2{screen.x, screen.y} - PixelViewport().Center()) * (screen.z / PixelsPerUnit(*this));
    return object().Position() + object().Rotation() * Vec3{offset.x, offset.y, screen.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec2 offset = (screen - PixelViewport().Center()) / PixelsPerUnit(*this);
    return {object().Position(), object().Rotation() * Vec3{offset.x, offset.y, 1}.Normalized()};
}

LayerMask Camera::ShownLayers() const {
    LayerMask shown = layerMask;
    // A number out of range hides the nearest layer: -1 hides layer 0.
    for (const int layer : hiddenLayers) shown &= ~MaskOf(Clamp(layer, 0, kLayerCount - 1));
    return shown;
}

Mat4 Camera::ViewProjection() const {
    const Rect pixels = PixelViewport();
    return Mat4::Perspective(ShownFieldOfView(), pixels.width / pixels.height, nearClip, farClip) *
           Mat4::View(object().Position(), object().Rotation());
}

Rect Camera::PixelViewport() const {
    const Vec2 screen = Screen::Size();
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x, viewport.height * screen.y};
}

float Camera::ShownFieldOfView() const {
    const Rect pixels = PixelViewport();
    if (pixels.height <= 0 || pixels.width / pixels.height >= leastAspect) return fieldOfView;
    // Keeps the width that `leastAspect` would show. At 60 degrees, with a least aspect of 1.5 and
    // a square viewport, the tangent grows from 0.577 to 0.866, which gives about 82 degrees.
    const float widening = leastAspect / (pixels.width / pixels.height);
    return 2 * std::atan(std::tan(fieldOfView * kDegToRad / 2) * widening) / kDegToRad;
}

void PostEffects::Describe(Schema<PostEffects>& schema) {
    schema.Field("contrast", &PostEffects::contrast)
        .Field("saturation", &PostEffects::saturation)
        .Field("vignette", &PostEffects::vignette)
        .Field("shadows", &PostEffects::shadows)
        .Field("highlights", &PostEffects::highlights);
}

} // namespace sixfold
