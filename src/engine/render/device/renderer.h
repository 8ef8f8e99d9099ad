#pragma once

#include "engine/render/device/drawer.h"
#include "engine/render/device/scene_meshes.h"
#include "engine/render/device/world_record.h"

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
    /// Finishes the prepared frame: with the world drawn again where it changed, or with the picture of it kept
    /// from the last time.
    void DrawPrepared(bool world);
    /// How many times the 3D world has been drawn.
    int WorldsDrawn() const { return worldsDrawn_; }
    /// Where the world was last drawn again, when that was only a part of it.
    std::optional<PixelBox> LastWorldPart() const { return lastPart_; }
    /// Onto the window: where the frame changed since the last time, when the window kept that picture, else all.
    void CopyFrameToWindow(bool windowKeptPicture);
    /// Where the last copy onto the window was only a part of it.
    std::optional<PixelBox> LastWindowPart() const { return lastWindowPart_; }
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

    /// One camera's part of the frame, sorted out once and then drawn.
    struct ViewPlan {
        const Camera* camera = nullptr;
        View view;
        Lighting lighting;
        /// In drawing order.
        Drawer::Meshes lit;
        BlendList blended;
        /// The moving meshes that cast shadows into the sun's map.
        Drawer::Meshes casters;
        ViewRecord record;
    };

    /// Where the overlay differs from the one drawn, when only its corners moved or changed colour: an empty box
    /// when nothing did, none when all must be drawn again.
    static std::optional<PixelBox> ChangedArea(const DrawnOverlay& drawn, const Overlay& overlay);
    void PaintInterface();
    /// Gathers the meshes and sorts out what each camera shows, once for each frame.
    void SortOutScene();
    /// What reaches every pixel of the picture, beyond what each view's record holds: taken into `wholePrint_`
    /// once the plans are made.
    std::uint64_t WholePrint() const;
    /// Where the world's picture must be drawn again to be what a whole one would be; none for all of it.
    std::optional<PixelBox> ChangedWorld() const;
    /// Into the kept picture of the world, all of it or only where it changed; gives that part.
    std::optional<PixelBox> DrawWorld(bool whole);
    void DrawCameras(std::optional<PixelBox> part);
    void DrawCamera(const ViewPlan& plan, const RenderTarget& target, std::optional<PixelBox> part);
    const RenderTarget* UpdateShadows(const ViewPlan& plan);
    /// The kept world with the overlay over it, all of it or only within `part`.
    void ShowFrame(std::optional<PixelBox> part);
    /// Sorts out what the view shows: lit meshes are returned in drawing order, the rest begin `blended`.
    static Drawer::Meshes SortOut(std::initializer_list<const std::vector<PosedMesh>*> lists, const View& view,
                                  BlendList& blended);

    static inline Renderer* current_ = nullptr;

    Drawer drawer_;
    SceneMeshes meshes_;
    Overlay overlay_;
    ShadowKey shadowKey_;
    std::vector<Camera*> cameras_;
    std::vector<ViewPlan> plans_;
    /// The plans hold this frame's meshes, which a fault while sorting them out may have left behind.
    bool sortedOut_ = false;
    std::uint64_t wholePrint_ = 0;
    /// What the kept picture of the world was drawn from.
    std::uint64_t drawnWhole_ = 0;
    std::vector<ViewRecord> drawnViews_;
    DrawnOverlay drawnOverlay_;
    int worldsDrawn_ = 0;
    std::optional<PixelBox> lastPart_;
    /// Where the frame changed since it was last copied onto the window; none for all of it.
    std::optional<PixelBox> unshown_;
    std::optional<PixelBox> lastWindowPart_;
    std::unique_ptr<RenderTarget> frame_;
    std::unique_ptr<RenderTarget> multisampled_;
    std::unique_ptr<RenderTarget> ungraded_;
    /// The world without the interface, as last drawn.
    std::unique_ptr<RenderTarget> keptWorld_;
    std::unique_ptr<RenderTarget> stillShadows_;
    std::unique_ptr<RenderTarget> allShadows_;
};

} // namespace sixfold
