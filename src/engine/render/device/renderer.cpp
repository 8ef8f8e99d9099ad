#include "engine/render/device/renderer.h"

#include <cstring>
#include <limits>

#include "engine/core/fingerprint.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"

namespace sixfold {
namespace {

constexpr auto kPicture = RenderTarget::Kind::ColorAndDepth;

void Clear(GLbitfield buffers, Color color = kBlack) {
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(buffers);
}

Drawer::Meshes ShadowCasters(const std::vector<PosedMesh>& meshes, const View& view, const Mat4& toShadowMap) {
    Drawer::Meshes casters;
    for (const PosedMesh& posed : meshes) {
        const bool solid = posed.castShadows && posed.material->shader == Shader::Lit;
        if (solid && view.Shows(posed.layer) && posed.bounds.MayShow(toShadowMap)) casters.push_back(&posed);
    }
    return casters;
}

/// Leaves the map's outermost texels empty, so that all beyond it reads as sunlit.
void BindShadowMap(const RenderTarget& map, int size) {
    map.Bind();
    glScissor(1, 1, size - 2, size - 2);
    glEnable(GL_SCISSOR_TEST);
}

View ViewOf(const Camera& camera) {
    return {camera.ViewProjection(), camera.object().Position(), camera.object().Rotation(), camera.ShownLayers()};
}

std::uint64_t PrintOf(const Overlay& overlay) {
    Fingerprint print;
    print.Add(overlay.Size());
    print.AddAll(std::span(overlay.Vertices()));
    print.AddAll(std::span(overlay.Indices()));
    for (const Overlay::Batch& batch : overlay.Batches()) {
        print.AddPointer(batch.texture.get());
        // An atlas that has taken new glyphs or icons shows them only once it is drawn again.
        print.Add(batch.texture && batch.texture->HasEdits());
        print.Add(batch.clip.value_or(Rect{-1, -1, -1, -1}));
        print.Add(batch.firstIndex);
        print.Add(batch.indexCount);
    }
    return print.Value();
}

void AddLighting(Fingerprint& print, const Lighting& lighting) {
    if (const Atmosphere* air = lighting.air) {
        for (const Color color : {air->sky, air->horizon, air->ambientAbove, air->ambientBelow, air->fogColor})
            print.Add(color);
        for (const float distance : {air->shadowRadius, air->hazeStart, air->hazeEnd, air->fogStart, air->fogEnd})
            print.Add(distance);
        print.Add(air->centre);
    }
    print.Add(lighting.sunRotation);
    print.Add(lighting.sun);
    print.Add(lighting.shadows);
    print.Add(lighting.mist);
    for (const Lighting::Lamp& lamp : lighting.lamps) {
        print.Add(lamp.position);
        print.Add(lamp.range);
        print.Add(lamp.color);
    }
}

void AddGrading(Fingerprint& print, const PostEffects& grading) {
    for (const float amount : {grading.contrast, grading.saturation, grading.vignette}) print.Add(amount);
    print.Add(grading.shadows);
    print.Add(grading.highlights);
}

void AddMesh(Fingerprint& print, const PosedMesh& posed) {
    print.AddPointer(posed.mesh);
    print.AddPointer(posed.material);
    posed.material->AddTo(print);
    print.AddAll(std::span(posed.bones));
    print.Add(posed.layer);
}

bool SameBatches(const std::vector<Overlay::Batch>& one, const std::vector<Overlay::Batch>& other) {
    return std::ranges::equal(one, other, [](const Overlay::Batch& a, const Overlay::Batch& b) {
        const bool sentAlike = a.texture == b.texture && !(a.texture && a.texture->HasEdits());
        return sentAlike && a.clip == b.clip && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
    });
}

Ref<PostEffects> GradingOf(const std::vector<Camera*>& cameras) {
    for (const Camera* camera : cameras) {
        const Ref<PostEffects> effects = camera->Get<PostEffects>();
        if (effects && effects->IsRunning()) return effects;
    }
    return nullptr;
}

} // namespace

Renderer::Renderer() { current_ = this; }

Renderer::~Renderer() {
    current_ = nullptr;
    GpuResource::ContextEnded();
}

void Renderer::DrawFrame() {
    gathered_ = false;
    PaintInterface();
    DrawWorld();
    // A whole frame between paced ones leaves what they keep up to date.
    if (keptWorld_) frame_->CopyTo(&RenderTarget::Fit(keptWorld_, kPicture, Screen::Width(), Screen::Height()));
    frame_->Bind();
    drawer_.DrawOverlay(overlay_);
    if (keptWorld_) drawnOverlay_ = {overlay_.Vertices(), overlay_.Indices(), overlay_.Batches(), overlay_.Size()};
}

Renderer::Prints Renderer::Prepare() {
    PaintInterface();
    Prints prints{.interface = PrintOf(overlay_)};
    Guarded("sorting out the scene", [&] {
        meshes_.Gather();
        gathered_ = true;
        Fingerprint places, looks;
        places.Add(Screen::Size());
        places.Add(meshes_.StillVersion());
        places.Add(meshes_.MovingPlaces());
        looks.Add(Quality::Level());
        looks.Add(meshes_.IdlingPlaces());
        for (const Camera* camera : cameras_) {
            const View view = ViewOf(*camera);
            places.Add(view.viewProjection);
            places.Add(view.eye);
            places.Add(camera->viewport);
            const Lighting lighting = Lighting::OfScene(view);
            AddLighting(looks, lighting);
            const Ref<PostEffects> grading = camera->Get<PostEffects>();
            if (grading && grading->IsRunning()) AddGrading(looks, *grading);
            for (const PosedMesh* posed : SortOut({&meshes_.Still(), &meshes_.Moving()}, view)) AddMesh(looks, *posed);
            blendList_.AddSceneEffects(lighting.sunRotation * kForward);
            blendList_.Finish();
            looks.AddAll(std::span(blendList_.Corners()));
            looks.AddAll(std::span(blendList_.Indices()));
            for (const BlendList::Run& run : blendList_.Runs()) {
                looks.Add(run.firstIndex);
                looks.Add(run.textured);
                looks.Add(run.overEverything);
            }
        }
        prints.places = places.Value();
        prints.looks = looks.Value();
    });
    return prints;
}

void Renderer::DrawPrepared(bool world) {
    std::optional<Rect> changed;
    if (world || !keptWorld_) {
        DrawWorld();
        frame_->CopyTo(&RenderTarget::Fit(keptWorld_, kPicture, Screen::Width(), Screen::Height()));
    } else if ((changed = ChangedArea(drawnOverlay_, overlay_))) {
        // A ticker or a blinking caret need not cost a whole picture.
        keptWorld_->CopyAreaTo(*frame_, int(changed->x), int(changed->y), int(changed->width), int(changed->height));
    } else {
        RenderTarget::Fit(frame_, kPicture, Screen::Width(), Screen::Height());
        keptWorld_->CopyTo(frame_.get());
    }
    frame_->Bind();
    drawer_.DrawOverlay(overlay_, changed);
    drawnOverlay_ = {overlay_.Vertices(), overlay_.Indices(), overlay_.Batches(), overlay_.Size()};
}

std::optional<Rect> Renderer::ChangedArea(const DrawnOverlay& drawn, const Overlay& overlay) {
    const std::vector<OverlayVertex>& vertices = overlay.Vertices();
    const std::vector<std::uint32_t>& indices = overlay.Indices();
    if (drawn.size != overlay.Size() || drawn.vertices.size() != vertices.size() || drawn.indices != indices ||
        !SameBatches(drawn.batches, overlay.Batches()))
        return std::nullopt;
    const auto differs = [&](std::uint32_t i) {
        return std::memcmp(&drawn.vertices[i], &vertices[i], sizeof(OverlayVertex)) != 0;
    };
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // A triangle that changed at any corner covers both where it was and where it is.
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        const std::span<const std::uint32_t> corners(&indices[first], 3);
        if (std::ranges::none_of(corners, differs)) continue;
        for (const std::uint32_t i : corners) {
            for (const Vec2 point : {drawn.vertices[i].position, vertices[i].position}) {
                low = {std::min(low.x, point.x), std::min(low.y, point.y)};
                high = {std::max(high.x, point.x), std::max(high.y, point.y)};
            }
        }
    }
    if (low.x > high.x) return std::nullopt;
    // Whole pixels, with one to spare for smoothed edges.
    const float left = std::max(std::floor(low.x) - 1, 0.0F), bottom = std::max(std::floor(low.y) - 1, 0.0F);
    const float right = std::min(std::ceil(high.x) + 1, overlay.Size().x);
    const float top = std::min(std::ceil(high.y) + 1, overlay.Size().y);
    if (right <= left || top <= bottom) return std::nullopt;
    return Rect{left, bottom, right - left, top - bottom};
}

void Renderer::PaintInterface() {
    // Painters may take snapshots, so they run before the frame's own drawing begins.
    overlay_.Begin(Screen::Size());
    Guarded("painting the interface", [&] { OverlayPainter::PaintAll(overlay_); });
    cameras_ = Camera::Running();
    std::ranges::stable_sort(cameras_, {}, &Camera::depth);
}

void Renderer::DrawWorld() {
    ++worldsDrawn_;
    RenderTarget::Fit(frame_, kPicture, Screen::Width(), Screen::Height()).Bind();
    if (cameras_.empty()) Clear(GL_COLOR_BUFFER_BIT);
    else Guarded("drawing the scene", [&] { DrawCameras(cameras_); });
}

void Renderer::DrawCameras(const std::vector<Camera*>& cameras) {
    // Figures work out their poses once for each frame.
    if (!std::exchange(gathered_, false)) meshes_.Gather();
    const QualityLevel& quality = Quality::Current();
    const int width = Screen::Width(), height = Screen::Height(), samples = quality.samples;
    const bool smooth = samples == 1 && quality.smoothEdges;
    const Ref<PostEffects> grading = GradingOf(cameras);
    const bool finish = grading || smooth;
    const RenderTarget& resolved = finish ? RenderTarget::Fit(ungraded_, kPicture, width, height) : *frame_;
    const RenderTarget& target =
        samples > 1 ? RenderTarget::Fit(multisampled_, kPicture, width, height, samples) : resolved;

    if (!cameras.front()->drawSky || cameras.front()->viewport != Rect{0, 0, 1, 1}) {
        target.Bind();
        Clear(GL_COLOR_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) DrawCamera(*camera, target);
    if (samples > 1) target.CopyTo(&resolved);
    if (!finish) return;
    frame_->Bind();
    drawer_.DrawFinished(resolved, grading ? &*grading : nullptr, smooth);
}

void Renderer::DrawCamera(const Camera& camera, const RenderTarget& target) {
    const View view = ViewOf(camera);
    const Lighting lighting = Lighting::OfScene(view);
    const RenderTarget* shadowMap = UpdateShadows(view, lighting);
    const Drawer::Meshes lit = SortOut({&meshes_.Still(), &meshes_.Moving()}, view);
    blendList_.AddSceneEffects(lighting.sunRotation * kForward);
    blendList_.Finish();

    target.Bind();
    const Rect area = camera.PixelViewport();
    glViewport(RoundToInt(area.x), RoundToInt(area.y), RoundToInt(area.width), RoundToInt(area.height));
    glScissor(RoundToInt(area.x), RoundToInt(area.y), RoundToInt(area.width), RoundToInt(area.height));
    if (camera.viewport != Rect{0, 0, 1, 1}) glEnable(GL_SCISSOR_TEST);
    Clear(GL_DEPTH_BUFFER_BIT | (camera.drawSky ? GL_COLOR_BUFFER_BIT : 0), lighting.air->horizon);
    glDisable(GL_SCISSOR_TEST);

    const auto firstClear =
        std::ranges::find_if(lit, [](const PosedMesh* posed) { return posed->material->color.a < 1; });
    drawer_.DrawLit({lit.begin(), firstClear}, view, lighting, shadowMap);
    if (camera.drawSky) drawer_.DrawSky(camera, *lighting.air);
    drawer_.DrawLit({firstClear, lit.end()}, view, lighting, shadowMap);
    drawer_.DrawBlended(blendList_, view);
}

const RenderTarget* Renderer::UpdateShadows(const View& view, const Lighting& lighting) {
    const ShadowKey key{meshes_.StillVersion(), Quality::Current().shadowMapSize, lighting.ToShadowMap()};
    if (key.size == 0) return nullptr;
    if (key != shadowKey_) {
        shadowKey_ = key;
        RenderTarget::Fit(stillShadows_, RenderTarget::Kind::Shadow, key.size, key.size).Bind();
        Clear(GL_DEPTH_BUFFER_BIT);
        BindShadowMap(*stillShadows_, key.size);
        drawer_.DrawShadowCasters(ShadowCasters(meshes_.Still(), view, key.toShadowMap), key.toShadowMap);
        glDisable(GL_SCISSOR_TEST);
    }
    if (lighting.shadows == LightShadows::None) return stillShadows_.get();

    stillShadows_->CopyTo(&RenderTarget::Fit(allShadows_, RenderTarget::Kind::Shadow, key.size, key.size));
    BindShadowMap(*allShadows_, key.size);
    drawer_.DrawShadowCasters(ShadowCasters(meshes_.Moving(), view, key.toShadowMap), key.toShadowMap);
    glDisable(GL_SCISSOR_TEST);
    return allShadows_.get();
}

Drawer::Meshes Renderer::SortOut(std::initializer_list<const std::vector<PosedMesh>*> lists, const View& view) {
    Drawer::Meshes lit;
    blendList_.Begin(view);
    for (const std::vector<PosedMesh>* list : lists) {
        for (const PosedMesh& posed : *list) {
            if (!view.Shows(posed.layer) || !posed.bounds.MayShow(view.viewProjection)) continue;
            if (posed.material->shader == Shader::Lit) lit.push_back(&posed);
            else blendList_.AddMesh(posed);
        }
    }
    // Solid things go near to far with the patterned ground last, so that hidden pixels are never shaded.
    std::ranges::stable_sort(lit, {}, [&](const PosedMesh* posed) {
        const float distance = DistanceBetween(posed->bounds.Centre(), view.eye);
        if (posed->material->color.a < 1) return std::tuple(true, false, false, -distance);
        return std::tuple(false, posed->material->texture != Pattern::None, posed->bones.empty(), distance);
    });
    return lit;
}

Image Renderer::DrawStudio(const std::vector<PosedMesh>& meshes, const View& view, int width, int height,
                           Color background) {
    const RenderTarget target(kPicture, width, height);
    target.Bind();
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, Shaded(background, background.a));
    drawer_.DrawLit(SortOut({&meshes}, view), view, Lighting::OfStudio(view), nullptr);
    blendList_.Finish();
    drawer_.DrawBlended(blendList_, view);
    return target.Read();
}

} // namespace sixfold
