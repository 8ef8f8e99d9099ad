#pragma once

#include "engine/render/listed.h"
#include "engine/render/matrix.h"

namespace sixfold {

/// Looks along its object's forward axis. Enabled cameras draw in order of `depth`, the highest last.
class Camera final : public Listed<Camera> {
public:
    static void Describe(Schema<Camera>& schema);

    /// The first enabled camera marked `isMain`; null while there is none.
    static Ref<Camera> Main();

    /// Pixels from the lower left of the screen; z is the distance ahead of the camera, negative behind it.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// The ray from the camera through a pixel.
    Ray ScreenPointToRay(Vec2 screen) const;

    LayerMask ShownLayers() const;
    /// Takes the world to the device's unit cube.
    Mat4 ViewProjection() const;
    /// The part of the screen drawn to, in pixels.
    Rect PixelViewport() const;
    /// The vertical angle drawn, in degrees: `fieldOfView`, widened on a screen narrower than `leastAspect`.
    float ShownFieldOfView() const;

    bool isMain = true;
    float fieldOfView = 40; ///< Vertical, in degrees.
    /// Width over height below which the view keeps its width instead of its height, so that a set framed for a
    /// wide screen loses nothing at its sides on a narrower one; 0 always keeps the height.
    float leastAspect = 0;
    float nearClip = 0.3F;
    float farClip = 150;
    int depth = 0;
    LayerMask layerMask = kAllLayers;
    /// Left out as well; easier to write in content than a mask.
    std::vector<int> hiddenLayers;
    /// Fractions of the screen.
    Rect viewport{0, 0, 1, 1};
    /// Off: draws over what earlier cameras left, instead of over the sky.
    bool drawSky = true;
};

/// While enabled on a camera's object, the picture is graded and its corners darken.
class PostEffects final : public Component {
public:
    static void Describe(Schema<PostEffects>& schema);

    float contrast = 1.08F;
    float saturation = 1.1F;
    float vignette = 0.4F;
    Color shadows{0.96F, 0.99F, 1.06F, 1};
    Color highlights{1.05F, 1.01F, 0.95F, 1};
};

} // namespace sixfold
