#pragma once

#include <optional>

#include "engine/render/blend_list.h"
#include "engine/render/device/gl.h"
#include "engine/render/lighting.h"
#include "engine/render/overlay.h"

namespace sixfold {

class Camera;
class PostEffects;

/// The kinds of drawing, each into whatever target is bound.
class Drawer {
public:
    using Meshes = std::vector<const PosedMesh*>;

    Drawer();

    void DrawShadowCasters(const Meshes& meshes, const Mat4& toShadowMap);
    /// Draws in the order given. `shadowMap` may be null.
    void DrawLit(const Meshes& meshes, const View& view, const Lighting& lighting, const RenderTarget* shadowMap);
    /// Fills what nothing was drawn on yet.
    void DrawSky(const Camera& camera, const Atmosphere& air);
    void DrawBlended(const BlendList& list, const View& view);
    /// Copies the picture to the bound target, graded by `effects` unless that is null, and with its jagged edges
    /// softened if `smooth`.
    void DrawFinished(const RenderTarget& picture, const PostEffects* effects, bool smooth);
    /// `within`, in whole pixels, leaves the rest of the picture as it was.
    void DrawOverlay(const Overlay& overlay, std::optional<Rect> within = std::nullopt);

private:
    /// The program for a source and a set of its switches, in use.
    Program& Use(const char* source, unsigned switches);

    std::map<std::pair<const char*, unsigned>, std::unique_ptr<Program>> programs_;
    GpuMesh blended_;
    GpuMesh overlay_;
};

} // namespace sixfold
