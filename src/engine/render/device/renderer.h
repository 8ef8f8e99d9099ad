#pragma once

#include "engine/render/device/drawer.h"
#include "engine/render/device/scene_meshes.h"

namespace sixfold {

/// Turns the running scene into a picture. It needs a current OpenGL context for all of its life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Null while nothing can be drawn.
    static Renderer* Current() { return current_; }

    /// What a picture is drawn from, split as `FramePacer` wants it.
    struct Prints {
        std::uint64_t places = 0;
        std::uint64_t looks = 0;
        std::uint64_t interface = 0;
    };

    /// Every camera's view, then the overlay, at the size of the screen.
    void DrawFrame();
    /// Paints the interface and sorts out the world without drawing either, to tell whether they changed.
    Prints Prepare();
    /// Finishes the prepared frame: with the world drawn again, or with the picture of it kept from the last time.
    void DrawPrepared(bool world);
    /// How many times the 3D world has been drawn.
    int WorldsDrawn() const { return worldsDrawn_; }
    void CopyFrameToWindow() const { frame_->CopyTo(nullptr); }
    Image ReadFrame() const { return frame_->Read(); }
    static void WaitUntilDrawn() { glFinish(); }

    /// The meshes alone under studio light, with colours multiplied by alpha.
    Image DrawStudio(const std::vector<PosedMesh>& meshes, const View& view, int width, int height, Color background);

private:
    /// What the kept shadows of the still meshes were drawn for.
    struct ShadowKey {
        int stillVersion = -1;
        int size = 0;
        Mat4 toShadowMap;

        bool operator==(const ShadowKey&) const = default;
    };

    /// What the interface was when it was last drawn over the kept world.
    struct DrawnOverlay {
        std::vector<OverlayVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Overlay::Batch> batches;
        Vec2 size;
    };

    /// Where the overlay differs from the one drawn, when only its corners moved or changed colour; none when all
    /// must be drawn again.
    static std::optional<Rect> ChangedArea(const DrawnOverlay& drawn, const Overlay& overlay);
    void PaintInterface();
    void DrawWorld();
    void DrawCameras(const std::vector<Camera*>& cameras);
    void DrawCamera(const Camera& camera, const RenderTarget& target);
    const RenderTarget* UpdateShadows(const View& view, const Lighting& lighting);
    /// Sorts out what the view shows: lit meshes are returned in drawing order, the rest begin the blend list.
    Drawer::Meshes SortOut(std::initializer_list<const std::vector<PosedMesh>*> lists, const View& view);

    static inline Renderer* current_ = nullptr;

    Drawer drawer_;
    SceneMeshes meshes_;
    BlendList blendList_;
    Overlay overlay_;
    ShadowKey shadowKey_;
    std::vector<Camera*> cameras_;
    DrawnOverlay drawnOverlay_;
    /// The meshes were gathered for this frame by `Prepare`.
    bool gathered_ = false;
    int worldsDrawn_ = 0;
    std::unique_ptr<RenderTarget> frame_;
    std::unique_ptr<RenderTarget> multisampled_;
    std::unique_ptr<RenderTarget> ungraded_;
    /// The world without the interface, as last drawn by `DrawPrepared`.
    std::unique_ptr<RenderTarget> keptWorld_;
    std::unique_ptr<RenderTarget> stillShadows_;
    std::unique_ptr<RenderTarget> allShadows_;
};

} // namespace sixfold
