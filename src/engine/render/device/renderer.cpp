/*
 * Builds a frame in stages: the interface is painted into a list, the scene is sorted into a plan
 * for each camera, the world is drawn into keptWorld_, and world and interface are joined in
 * frame_, which goes to the window last. Records of what was drawn let the next frame redraw just
 * the box that differs. Throughout, a part of nullopt means the whole picture and an empty box
 * means nothing. DrawFrame runs the stages in one go; Prepare and DrawPrepared split them, so a
 * caller can compare the prints in between.
 */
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
    // glClear obeys the depth mask, which blended drawing and the sky leave off; without this line
    // the old depth would survive.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(buffers);
}

// Tests bounds against the shadow map's box instead of the camera's view, because a mesh off
// screen can still throw its shadow into it. The result points into `meshes` and is valid until
// that list changes.
Drawer::Meshes ShadowCasters(const std::vector<PosedMesh>& meshes, const View& view, const Mat4& toShadowMap) {
    Drawer::Meshes casters;
    for (const PosedMesh& posed : meshes) {
        const bool solid = posed.castShadows && posed.material->shader == Shader::Lit;
        if (solid && view.Shows(posed.layer) && posed.bounds.MayShow(toShadowMap)) casters.push_back(&posed);
    }
    return casters;
}

/// All of the picture, or only one part of it, which may be empty; null is the window.
void CopyPart(const RenderTarget& from, const RenderTarget* to, const std::optional<PixelBox>& part) {
    if (!part) from.CopyTo(to);
    else if (!part->Empty()) from.CopyAreaTo(to, part->left, part->bottom, part->Width(), part->Height());
}

/// The smoothing of jagged edges reads this far around each pixel.
constexpr int kSmoothingReach = 8;

/// Leaves the map's outermost texels empty, so that all beyond it reads as sunlit.
void BindShadowMap(const RenderTarget& map, int size) {
    map.Bind();
    // For a map of 1024 this leaves texels 1 to 1022 open to drawing. The map must be cleared
    // before this call, or its border would keep old depths; the caller turns the scissor test off
    // afterwards.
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
        // Stands for "no clip", so that gaining or losing a clip changes the print.
        print.Add(batch.clip.value_or(Rect{-1, -1, -1, -1}));
        print.Add(batch.firstIndex);
        print.Add(batch.indexCount);
    }
    return print.Value();
}

void AddGrading(Fingerprint& print, const PostEffects& grading) {
    for (const float amount : {grading.contrast, grading.saturation, grading.vignette}) print.Add(amount);
    print.Add(grading.shadows);
    print.Add(grading.highlights);
}

// A texture with edits still to be sent counts as different, since the same corners would then
// show other pixels.
bool SameBatches(const std::vector<Overlay::Batch>& one, const std::vector<Overlay::Batch>& other) {
    return std::ranges::equal(one, other, [](const Overlay::Batch& a, const Overlay::Batch& b) {
        const bool sentAlike = a.texture == b.texture && !(a.texture && a.texture->HasEdits());
        return sentAlike && a.clip == b.clip && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
    });
}

// One grading serves the whole picture: the first running one in drawing order, whichever camera
// holds it.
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
    // This body runs before the members are destroyed, so their owners find the context gone and
    // make no OpenGL calls.
    GpuResource::ContextEnded();
}

void Renderer::DrawFrame() {
    PaintInterface();
    Guarded("sorting out the scene", [&] { SortOutScene(); });
    DrawWorld(true);
    ShowFrame(std::nullopt);
}

// Does all the sorting that DrawPrepared relies on, so it must run first. `places` covers the
// screen, the views and the meshes' places, and `looks` adds the wider prints and records. Should
// sorting fail, both keep the values they began with.
Renderer::Prints Renderer::Prepare() {
    PaintInterface();
    Prints prints{.interface = PrintOf(overlay_)};
    Guarded("sorting out the scene", [&] {
        SortOutScene();
        Fingerprint places, looks;
        places.Add(Screen::Size());
        places.Add(meshes_.StillVersion());
        places.Add(meshes_.MovingPlaces());
        looks.Add(wholePrint_);
        looks.Add(meshes_.IdlingPlaces());
        for (const ViewPlan& plan : plans_) {
            places.Add(plan.view.viewProjection);
            places.Add(plan.view.eye);
            places.Add(plan.camera->viewport);
            looks.Add(plan.record.Print());
        }
        prints.places = places.Value();
        prints.looks = looks.Value();
    });
    return prints;
}

void Renderer::DrawPrepared(bool world) {
    // An empty box tells ShowFrame that the world is unchanged, leaving the overlay's own changes
    // to draw. Without a kept picture the world is drawn even if not asked for.
    if (!world && keptWorld_) {
        ShowFrame(PixelBox{});
        return;
    }
    ShowFrame(DrawWorld(false));
}

void Renderer::SortOutScene() {
    // Lowered first and raised on the last line, so an exception anywhere between leaves it false
    // and DrawWorld discards the half-made plans.
    sortedOut_ = false;
    // Comes before the plans are filled, because they hold pointers into the gathered lists.
    meshes_.Gather();
    plans_.resize(cameras_.size());
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        ViewPlan& plan = plans_[i];
        plan.camera = cameras_[i];
        plan.view = ViewOf(*plan.camera);
        plan.lighting = Lighting::OfScene(plan.view);
        plan.lit = SortOut({&meshes_.Still(), &meshes_.Moving()}, plan.view, plan.blended);
        // Effects join the meshes that SortOut put in the list, so this belongs between SortOut
        // and Finish.
        plan.blended.AddSceneEffects(plan.lighting.sunRotation * kForward);
        plan.blended.Finish();
        // Plans are reused from frame to frame, and without this a map now switched off would keep
        // old casters. Still meshes are not listed here; UpdateShadows draws those itself.
        plan.casters.clear();
        if (Quality::Current().shadowMapSize > 0 && plan.lighting.shadows != LightShadows::None)
            plan.casters = ShadowCasters(meshes_.Moving(), plan.view, plan.lighting.ToShadowMap());
        plan.record.Take(plan.view, plan.lighting, plan.lit, plan.blended, plan.casters);
    }
    wholePrint_ = WholePrint();
    sortedOut_ = true;
}

// Sums up what cannot be narrowed to a box: a new contrast, for instance, alters pixels across the
// whole picture. ChangedWorld gives up on a part when this value differs.
std::uint64_t Renderer::WholePrint() const {
    Fingerprint print;
    print.Add(Screen::Size());
    print.Add(Quality::Level());
    // The kept shadows of the still meshes are drawn again whenever they change.
    print.Add(meshes_.StillVersion());
    for (const ViewPlan& plan : plans_) {
        print.AddPointer(plan.camera);
        print.Add(plan.camera->viewport);
        print.Add(plan.camera->drawSky);
        print.Add(plan.record.Whole());
        const Ref<PostEffects> grading = plan.camera->Get<PostEffects>();
        if (grading && grading->IsRunning()) AddGrading(print, *grading);
    }
    return print.Value();
}

// Returns the box of pixels to redraw, or nullopt when the change cannot be confined. Records are
// compared by position, so the count of views is checked first.
std::optional<PixelBox> Renderer::ChangedWorld() const {
    if (!keptWorld_ || drawnWhole_ != wholePrint_ || drawnViews_.size() != plans_.size()) return std::nullopt;
    PixelBox part;
    for (std::size_t i = 0; i < plans_.size(); ++i) {
        const std::optional<std::vector<Bounds>> boxes = ViewRecord::Differences(drawnViews_[i], plans_[i].record);
        if (!boxes) return std::nullopt;
        const PixelBox viewport = PixelBox::Of(plans_[i].camera->PixelViewport());
        part.Take(PixelsCovering(*boxes, plans_[i].view.viewProjection, viewport));
    }
    const QualityLevel& quality = Quality::Current();
    // Smoothing spreads a change to its surroundings: with a reach of 8, a box from 100 to 120
    // becomes 92 to 128.
    if (quality.samples == 1 && quality.smoothEdges) part = part.Grown(kSmoothingReach);
    return part.Within({0, 0, Screen::Width(), Screen::Height()});
}

// Joins the world's changed part with the overlay's; if the overlay cannot be compared, the whole
// frame is made again. A new screen size ends up there too, because it changes the overlay's size.
void Renderer::ShowFrame(std::optional<PixelBox> part) {
    // A ticker or a blinking caret need not cost a whole picture, nor a breath beneath them.
    if (part) {
        const std::optional<PixelBox> overlayPart = ChangedArea(drawnOverlay_, overlay_);
        if (overlayPart) part->Take(*overlayPart);
        else part.reset();
    }
    RenderTarget::Fit(frame_, kPicture, Screen::Width(), Screen::Height());
    // Puts the bare world back first, wiping the old interface from the part. The overlay is then
    // blended over the same part alone; blending it again elsewhere would double its see-through
    // areas.
    CopyPart(*keptWorld_, frame_.get(), part);
    frame_->Bind();
    if (!part || !part->Empty()) {
        drawer_.DrawOverlay(overlay_, part ? std::optional(part->ToRect()) : std::nullopt);
    }
    drawnOverlay_ = {overlay_.Vertices(), overlay_.Indices(), overlay_.Batches(), overlay_.Size()};
    // Gathers what the window has yet to receive, as several frames may be made before one is
    // copied. Null stands for the whole picture and stays so until CopyFrameToWindow.
    if (!part) unshown_.reset();
    else if (unshown_) unshown_->Take(*part);
}

void Renderer::CopyFrameToWindow(bool windowKeptPicture) {
    // A window that lost its contents needs the whole frame, however little has changed.
    lastWindowPart_ = windowKeptPicture ? unshown_ : std::nullopt;
    CopyPart(*frame_, nullptr, lastWindowPart_);
    unshown_ = PixelBox{};
}

// Finds the box that covers moved or recolored vertices. That works only while indices, batches
// and counts are the same; otherwise it returns nullopt for "redraw everything".
std::optional<PixelBox> Renderer::ChangedArea(const DrawnOverlay& drawn, const Overlay& overlay) {
    const std::vector<OverlayVertex>& vertices = overlay.Vertices();
    const std::vector<std::uint32_t>& indices = overlay.Indices();
    if (drawn.size != overlay.Size() || drawn.vertices.size() != vertices.size() || drawn.indices != indices ||
        !SameBatches(drawn.batches, overlay.Batches()))
        return std::nullopt;
    const auto differs = [&](std::uint32_t i) {
        return std::memcmp(&drawn.vertices[i], &vertices[i], sizeof(OverlayVertex)) != 0;
    };
    // The limits start inside out, so low still exceeds high at the end if no triangle changed.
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
    if (low.x > high.x) return PixelBox{};
    // Whole pixels, with one to spare for smoothed edges.
    const PixelBox changed{int(std::floor(low.x)) - 1, int(std::floor(low.y)) - 1, int(std::ceil(high.x)) + 1,
                           int(std::ceil(high.y)) + 1};
    return changed.Within({0, 0, RoundToInt(overlay.Size().x), RoundToInt(overlay.Size().y)});
}

void Renderer::PaintInterface() {
    // Painters may take snapshots, so they run before the frame's own drawing begins.
    overlay_.Begin(Screen::Size());
    Guarded("painting the interface", [&] { OverlayPainter::PaintAll(overlay_); });
    cameras_ = Camera::Running();
    // A stable sort keeps cameras of equal depth in the order Running gave, so their overlap does
    // not flicker between frames.
    std::ranges::stable_sort(cameras_, {}, &Camera::depth);
}

std::optional<PixelBox> Renderer::DrawWorld(bool whole) {
    if (!sortedOut_) {
        // After failed sorting the plans may be incomplete or point at old meshes. With none left,
        // the world is cleared to black.
        plans_.clear();
        wholePrint_ = WholePrint();
    }
    // Has to come before ChangedWorld, which compares these records with those of the last
    // drawing.
    for (ViewPlan& plan : plans_) plan.record.Measure(plan.lit, plan.blended, plan.casters);
    const std::optional<PixelBox> part = whole ? std::nullopt : ChangedWorld();
    ++worldsDrawn_;
    lastPart_ = part;
    RenderTarget::Fit(keptWorld_, kPicture, Screen::Width(), Screen::Height()).Bind();
    // This cut serves the clearing below; DrawCameras sets its own, since shadow maps and copies
    // turn it off in between.
    if (part) {
        glScissor(part->left, part->bottom, part->Width(), part->Height());
        glEnable(GL_SCISSOR_TEST);
    }
    if (plans_.empty()) Clear(GL_COLOR_BUFFER_BIT);
    else Guarded("drawing the scene", [&] { DrawCameras(part); });
    glDisable(GL_SCISSOR_TEST);
    // From here on the kept picture counts as drawn from these plans, and the next ChangedWorld
    // measures against them.
    drawnWhole_ = wholePrint_;
    drawnViews_.clear();
    for (const ViewPlan& plan : plans_) drawnViews_.push_back(plan.record);
    return part;
}

// Chooses how many pictures the world passes through. Several samples are drawn to multisampled_
// and then resolved; grading or smoothing adds ungraded_, which DrawFinished reads while writing
// keptWorld_, as a target cannot be read and drawn to at once. With neither, cameras draw straight
// into keptWorld_.
void Renderer::DrawCameras(std::optional<PixelBox> part) {
    const QualityLevel& quality = Quality::Current();
    const int width = Screen::Width(), height = Screen::Height(), samples = quality.samples;
    const bool smooth = samples == 1 && quality.smoothEdges;
    const Ref<PostEffects> grading = GradingOf(cameras_);
    const bool finish = grading || smooth;
    const RenderTarget& resolved = finish ? RenderTarget::Fit(ungraded_, kPicture, width, height) : *keptWorld_;
    const RenderTarget& target =
        samples > 1 ? RenderTarget::Fit(multisampled_, kPicture, width, height, samples) : resolved;
    const PixelBox all = part.value_or(PixelBox{0, 0, width, height});
    const auto scissor = [&] {
        if (!part) return;
        glScissor(all.left, all.bottom, all.Width(), all.Height());
        glEnable(GL_SCISSOR_TEST);
    };

    const Camera& first = *plans_.front().camera;
    // A first camera with a sky over the full screen clears everything itself. Otherwise pixels
    // that no camera covers would show the last picture.
    if (!first.drawSky || first.viewport != Rect{0, 0, 1, 1}) {
        target.Bind();
        scissor();
        Clear(GL_COLOR_BUFFER_BIT);
    }
    for (const ViewPlan& plan : plans_) DrawCamera(plan, target, part);
    // The copy of the samples obeys the scissor test as well, so it is switched off first.
    glDisable(GL_SCISSOR_TEST);
    if (samples > 1) target.CopyAreaTo(&resolved, all.left, all.bottom, all.Width(), all.Height());
    if (!finish) return;
    keptWorld_->Bind();
    scissor();
    drawer_.DrawFinished(resolved, grading ? &*grading : nullptr, smooth);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawCamera(const ViewPlan& plan, const RenderTarget& target, std::optional<PixelBox> part) {
    const Camera& camera = *plan.camera;
    const Rect area = camera.PixelViewport();
    const PixelBox viewport = PixelBox::Of(area);
    const PixelBox drawn = part ? viewport.Within(*part) : viewport;
    if (drawn.Empty()) return;
    // Binds other framebuffers and changes the viewport, so it comes before the target is bound.
    const RenderTarget* shadowMap = UpdateShadows(plan);

    target.Bind();
    // The viewport stays whole even for a part, so that things land on the same pixels as before;
    // only the scissor box shrinks.
    glViewport(viewport.left, viewport.bottom, viewport.Width(), viewport.Height());
    glScissor(drawn.left, drawn.bottom, drawn.Width(), drawn.Height());
    const bool cut = part || camera.viewport != Rect{0, 0, 1, 1};
    if (cut) glEnable(GL_SCISSOR_TEST);
    // Depth is cleared for each camera, so a later one draws over an earlier one whatever their
    // distances. The horizon color is what remains where DrawSky finds no sky in view.
    Clear(GL_DEPTH_BUFFER_BIT | (camera.drawSky ? GL_COLOR_BUFFER_BIT : 0), plan.lighting.air->horizon);
    // A camera of its own part of the screen needs the cut only for its clearing.
    if (!part) glDisable(GL_SCISSOR_TEST);

    const Drawer::Meshes& lit = plan.lit;
    // SortOut puts see-through meshes last, so the first of them splits the list. The sky goes in
    // between: after the solid meshes, which hide much of it, and before those that must blend
    // with it.
    const auto firstClear =
        std::ranges::find_if(lit, [](const PosedMesh* posed) { return posed->material->color.a < 1; });
    drawer_.DrawLit({lit.begin(), firstClear}, plan.view, plan.lighting, shadowMap);
    if (camera.drawSky) drawer_.DrawSky(camera, *plan.lighting.air);
    drawer_.DrawLit({firstClear, lit.end()}, plan.view, plan.lighting, shadowMap);
    drawer_.DrawBlended(plan.blended, plan.view);
    glDisable(GL_SCISSOR_TEST);
}

// Still meshes have a map of their own, redrawn only when their version, the map's size or the
// light's matrix changes. Moving casters are drawn each time over a copy, which leaves the kept
// map clean for the next use. Returns null when the map size is 0.
const RenderTarget* Renderer::UpdateShadows(const ViewPlan& plan) {
    const ShadowKey key{meshes_.StillVersion(), Quality::Current().shadowMapSize, plan.lighting.ToShadowMap()};
    if (key.size == 0) return nullptr;
    // The maps are whole whatever part of the picture is drawn; a cut would reach even the copy between them.
    glDisable(GL_SCISSOR_TEST);
    if (key != shadowKey_) {
        shadowKey_ = key;
        RenderTarget::Fit(stillShadows_, RenderTarget::Kind::Shadow, key.size, key.size).Bind();
        // Clears the full map, border included, before BindShadowMap narrows drawing to the
        // inside.
        Clear(GL_DEPTH_BUFFER_BIT);
        BindShadowMap(*stillShadows_, key.size);
        drawer_.DrawShadowCasters(ShadowCasters(meshes_.Still(), plan.view, key.toShadowMap), key.toShadowMap);
        glDisable(GL_SCISSOR_TEST);
    }
    const RenderTarget* map = stillShadows_.get();
    if (plan.lighting.shadows != LightShadows::None) {
        stillShadows_->CopyTo(&RenderTarget::Fit(allShadows_, RenderTarget::Kind::Shadow, key.size, key.size));
        BindShadowMap(*allShadows_, key.size);
        drawer_.DrawShadowCasters(plan.casters, key.toShadowMap);
        glDisable(GL_SCISSOR_TEST);
        map = allShadows_.get();
    }
    return map;
}

// Splits what the view shows into lit meshes, returned in drawing order, and the rest, added to
// `blended`. That list is begun here but not finished, so the caller can add to it and must call
// Finish before drawing.
Drawer::Meshes Renderer::SortOut(std::initializer_list<const std::vector<PosedMesh>*> lists, const View& view,
                                 BlendList& blended) {
    Drawer::Meshes lit;
    blended.Begin(view);
    for (const std::vector<PosedMesh>* list : lists) {
        for (const PosedMesh& posed : *list) {
            if (!view.Shows(posed.layer) || !posed.bounds.MayShow(view.viewProjection)) continue;
            if (posed.material->shader == Shader::Lit) lit.push_back(&posed);
            else blended.AddMesh(posed);
        }
    }
    // Solid things go near to far with the patterned ground last, so that hidden pixels are never shaded.
    std::ranges::stable_sort(lit, {}, [&](const PosedMesh* posed) {
        const float distance = DistanceBetween(posed->bounds.Centre(), view.eye);
        // The leading true puts see-through meshes after solid ones, and the negated distance
        // orders them far to near: at 5 and 9 the keys are -5 and -9, so the one at 9 comes first.
        if (posed->material->color.a < 1) return std::tuple(true, false, false, -distance);
        // Since false sorts before true, plain meshes precede patterned ones, then those with
        // bones precede those without, and distance decides among the rest.
        return std::tuple(false, posed->material->texture != Pattern::None, posed->bones.empty(), distance);
    });
    return lit;
}

// Draws meshes into a target of its own and reads them back, with studio lighting and no shadow
// map. It leaves other framebuffer bindings behind, so later drawing has to bind its own target.
Image Renderer::DrawStudio(const std::vector<PosedMesh>& meshes, const View& view, int width, int height,
                           Color background) {
    // Made with one sample, as Read needs, and deleted on return.
    const RenderTarget target(kPicture, width, height);
    target.Bind();
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, Shaded(background, background.a));
    BlendList blended;
    drawer_.DrawLit(SortOut({&meshes}, view, blended), view, Lighting::OfStudio(view), nullptr);
    blended.Finish();
    drawer_.DrawBlended(blended, view);
    return target.Read();
}

} // namespace sixfold
