// Draws small scenes offscreen and looks at their pixels.
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "engine/data/content_index.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality.h"
#include "engine/render/snapshot.h"

#include <chrono>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace sixfold {
namespace {

/// The graphics driver is unloaded with memory still in hand, so no suppression by name can reach it.
struct IgnoreLeaks {
    IgnoreLeaks() { CallIfPresent("__lsan_disable"); }
    ~IgnoreLeaks() { CallIfPresent("__lsan_enable"); }

    // Looked up at run time because these functions exist only when the leak sanitizer is linked
    // in. Without it dlsym returns null and nothing is called.
    static void CallIfPresent(const char* name) {
        if (void* function = dlsym(RTLD_DEFAULT, name)) reinterpret_cast<void (*)()>(function)();
    }
};

constexpr int kSize = 64;
// The camera looks straight down from a height of 10. The blocks glow fully, so they show as pure
// red or green whatever the light, and tests can compare their colours exactly. Still is static
// and Moving is not, which decides how their shadows are kept. Hero stands 50 units off and Burst
// does not play until a test needs them.
constexpr const char* kContent = R"(
model Floor: {parts: [{shape: Disc, size: 30, color: FFFFFF}]}
model Block: {palette: {paint: FF0000}, parts: [{shape: Box, color: paint, glow: 1}]}
skeleton stick: {bones: [{name: Heart, at: [0, 1, 0]}, {name: Head, parent: Heart, at: [0, 0.6, 0]}]}
style stick: {skeleton: stick, poses: {breathe: {Heart: {at: [0, 0.1, 0]}, Head: {turn: [20, 0, 0]}}}}
gear chest: {bone: Heart, parts: [{shape: Box, size: [0.8, 1, 0.5]}]}
gear head: {bone: Head, parts: [{shape: Ellipsoid, size: 0.5}]}
figure Stick: {style: stick, gear: [chest, head], portrait: {bone: Head}}
clip breathe: {loop: true, keys: [{at: 0}, {at: 1.3, pose: breathe}, {at: 2.6}]}
scene Yard:
  children:
    Eye: {position: [0, 10, 0], rotation: [90, 0, 0], Camera: {}}
    Sun: {rotation: [45, 90, 0], Light: {shadows: None}}
    Floor: {MeshRenderer: {model: Floor, isStatic: true, castShadows: false}}
    Still: {position: [-2, 2, 2], MeshRenderer: {model: Block, isStatic: true}}
    Moving: {position: [-2, 2, -2], layer: 3, MeshRenderer: {model: Block, palette: {paint: 00FF00}}}
    Hero:
      position: [50, 0, 50]
      Figure: {figure: Stick}
      ClipAnimation: {clips: [breathe], startClip: breathe}
    Burst:
      position: [2, 1, 0]
      ParticleSystem: {playOnWake: false, emitters: [{burst: 20, life: [5, 5], speed: [0.2, 0.2], spread: 180}]}
)";
/// One mesh of small tiles over all the view, with a flickering lamp that lights only one corner of it.
std::string LampLitYard() {
    std::string tiles;
    // The 144 tiles form a single model, so the bounds of the mesh alone would never narrow a
    // redraw down to the lamp's corner.
    for (int x = -6; x < 6; ++x) {
        for (int z = -6; z < 6; ++z)
            tiles +=
                "{shape: Box, foot: [" + std::to_string(x) + ", 0, " + std::to_string(z) + "], size: [1, 0.1, 1]},";
    }
    return "model Tiles: {parts: [" + tiles + R"(]}
scene Lamp-lit Yard:
  children:
    Eye: {position: [0, 10, 0], rotation: [90, 0, 0], Camera: {}}
    Sun: {rotation: [45, 90, 0], Light: {intensity: 0.3, shadows: None}}
    Tiles: {MeshRenderer: {model: Tiles, isStatic: true, castShadows: false}}
    Lamp: {position: [-2.5, 0.5, -2.5], Light: {type: Point, range: 1, intensity: 2, flicker: 0.5}}
)";
}
// The sun falls at 45 degrees towards +X, so a block at height 2 throws its shadow 2 units that
// way: from (-2, 2, 2) to (0, 0, 2), and from (-2, 2, -2) to (0, 0, -2). The sunny spot is clear
// of both.
constexpr Vec3 kStillShadow{0, 0, 2};
constexpr Vec3 kMovingShadow{0, 0, -2};
constexpr Vec3 kSunnySpot{2.5F, 0, 0};

// What the running test wants painted over the scene. The painter below lasts for the whole run,
// so tests swap this function instead of registering painters of their own, and an empty one
// paints nothing.
std::function<void(Overlay&)> paint;
const OverlayPainter painter(1000, [](Overlay& overlay) {
    if (paint) paint(overlay);
});

// Image rows run from the top while screen points count from the bottom: in a picture 64 high, y =
// 0 reads row 63.
Color PixelOf(const Image& image, int x, int yFromBottom) {
    const std::uint8_t* pixel = image.At(x, image.height - 1 - yFromBottom);
    return Unpack({pixel[0], pixel[1], pixel[2], pixel[3]});
}

// Runs a whole offscreen application on the content above. The content is added before the game
// starts, and each test begins with the Yard scene loaded and stepped once.
class DrawingTest : public testing::Test {
protected:
    DrawingTest() {
        content_->AddText(kContent);
        Start();
    }
    ~DrawingTest() override {
        // Cleared first, because a test's function may refer to that test's own variables, which
        // are gone by now.
        paint = nullptr;
        game_.reset();
        // Checked after the game has been torn down, so that faults logged while it shuts down
        // fail the test too.
        EXPECT_EQ(Log::TakeFaults(), std::vector<std::string>());
    }

    // Also serves as a restart in the middle of a test: the old game goes before the new one is
    // made, while the content and paint stay.
    void Start() {
        game_.reset();
        game_.emplace(ApplicationSettings{{content_}, Surface::Offscreen, kSize, kSize});
        Scenes::Load("Yard");
        game_->Step(0.1F);
    }
    // Takes a fresh picture of the whole frame on every call, and drops the fraction of the screen
    // point to find its pixel. The point must be in view.
    Color ColorAt(Vec3 world) {
        const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
        return PixelOf(game_->Capture(), int(screen.x), int(screen.y));
    }
    // Compares with sunlit floor in the same scene, so that no absolute brightness is assumed.
    // Green serves as the measure because the floor is white.
    bool IsShaded(Vec3 world) { return ColorAt(world).g < ColorAt(kSunnySpot).g - 0.2F; }

    // Declared first, so it is made before the other members and destroyed after them.
    IgnoreLeaks ignoreLeaks_;
    std::shared_ptr<ContentIndex> content_ = std::make_shared<ContentIndex>();
    std::optional<Application> game_;
};

TEST_F(DrawingTest, ThingsShowWhereTheCameraSaysUnlessTheirLayerIsHidden) {
    const Vec3 moving = FindObject("Moving")->Position();
    for (int level = 0; level < Count(Quality::kLevels); ++level) {
        Quality::SetLevel(level);
        EXPECT_EQ(ColorAt(FindObject("Still")->Position()), kRed) << level;
        EXPECT_EQ(ColorAt(moving), kGreen) << level;
    }
    // Moving is on layer 3 in the scene, so the floor shows in its place.
    Camera::Main()->hiddenLayers = {3};
    EXPECT_NE(ColorAt(moving), kGreen);
}

TEST_F(DrawingTest, OnlyTheLowestQualityLeavesASlantedEdgeJagged) {
    FindObject("Still")->SetRotation(Quat::Euler(0, 30, 0));
    for (int level = 0; level < Count(Quality::kLevels); ++level) {
        Quality::SetLevel(level);
        const Image picture = game_->Capture();
        int between = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Color pixel = PixelOf(picture, x, y);
                // The red block gives 1, and white floor or grey shadow gives 0 because its
                // channels are equal. A value in between can only come from an edge pixel that
                // blends the two.
                const float redness = pixel.r - std::max(pixel.g, pixel.b);
                between += redness > 0.2F && redness < 0.8F ? 1 : 0;
            }
        }
        if (level == 0) EXPECT_EQ(between, 0);
        else EXPECT_GT(between, 3) << Quality::kLevels.at(level).name;
    }
}

TEST_F(DrawingTest, KeptShadowsFollowTheSceneAndMovingOnesFollowTheLight) {
    // The light starts without shadows, yet the static block's kept shadow shows; the moving block
    // casts none until the light's shadows are turned on.
    EXPECT_TRUE(IsShaded(kStillShadow));
    EXPECT_FALSE(IsShaded(kMovingShadow));
    FindFirst<Light>()->shadows = LightShadows::Soft;
    EXPECT_TRUE(IsShaded(kMovingShadow));
    // The shadow moves along to (0, 0, 0), so the old spot must be lit again.
    FindObject("Moving")->SetPosition({-2, 2, 0});
    EXPECT_FALSE(IsShaded(kMovingShadow));
    // A kept shadow must go with the object that cast it.
    DestroyNow(FindObject("Still"));
    EXPECT_FALSE(IsShaded(kStillShadow));
}

TEST_F(DrawingTest, APatternTooFineToSeeLeavesTheGroundItsColour) {
    const Color plain = ColorAt(kSunnySpot);
    const std::shared_ptr<Material>& material = FindObject("Floor")->Get<MeshRenderer>()->OwnMaterial();
    // Hundreds of repeats to a pixel: only the last levels of the pattern's mipmap are read.
    material->textureSize = 0.01F;
    for (const Pattern pattern : {Pattern::Grass, Pattern::Cobbles}) {
        material->texture = pattern;
        const Color patterned = ColorAt(kSunnySpot);
        EXPECT_NEAR(patterned.r, plain.r, 0.1F) << int(pattern);
        EXPECT_NEAR(patterned.g, plain.g, 0.1F) << int(pattern);
    }
}

TEST_F(DrawingTest, TheOverlayIsClippedUprightAndSurvivesARestart) {
    const auto texture = std::make_shared<Texture>(Image(1, 2), Texture::Sampling::Sharp);
    // The first row is the top one: red above, green below. Over the quad's 20 pixels, y = 15 is
    // therefore red and y = 5 green.
    texture->Edit().pixels = {255, 0, 0, 255, 0, 255, 0, 255};
    paint = [&](Overlay& overlay) {
        overlay.Fill({0, 0, kSize, kSize}, kBlack);
        overlay.SetClip(Rect{0, 0, 10, kSize});
        overlay.Quad({0, 0, 20, 20}, texture, {0, 0, 1, 1}, kWhite);
    };
    EXPECT_EQ(PixelOf(game_->Capture(), 5, 15), kRed);
    // Inside the quad, which reaches 20, but beyond the clip at 10.
    EXPECT_EQ(PixelOf(game_->Capture(), 15, 15), kBlack);
    // The texture has already been drawn, so this edit has to reach the copy in use: green with
    // full red added is yellow.
    texture->Edit(1, 1).At(0, 1)[0] = 255;
    EXPECT_EQ(PixelOf(game_->Capture(), 5, 5), (Color{1, 1, 0, 1}));
    // The texture outlives the game that first drew it and must show in the new one without being
    // made again.
    Start();
    EXPECT_EQ(PixelOf(game_->Capture(), 5, 15), kRed);
}

TEST_F(DrawingTest, ASnapshotShowsItsSubjectAloneOnAClearGround) {
    const SnapshotView view{.width = 16, .height = 16, .eye = {0, 0, 8}, .target = {}};
    EXPECT_FALSE(TakeSnapshot(FindObject("Moving"), view)) << "nothing has been drawn, so there is no device";
    game_->Draw();
    const std::shared_ptr<Texture> picture = TakeSnapshot(FindObject("Moving"), view);
    ASSERT_TRUE(picture);
    // The block stands at (-2, 2, -2) and still fills the middle of the picture, so the eye and
    // target are taken relative to the subject.
    EXPECT_EQ(PixelOf(picture->Pixels(), 8, 8), kGreen);
    // Alpha 0 in the corner shows that neither the floor nor a background was drawn.
    EXPECT_EQ(PixelOf(picture->Pixels(), 0, 0).a, 0);
}

/// The real-time loop's way of drawing: a frame at a time, each after a sixtieth of a second.
class PacedDrawingTest : public DrawingTest {
protected:
    static constexpr float kFrame = 1.0F / 60;

    // Steps the game and lets the pacer decide what to draw. Picture then holds the result,
    // whether it was drawn now or kept.
    FramePacer::Decision NextFrame() {
        game_->Step(kFrame);
        return game_->DrawChanges();
    }
    /// A change that only colours the world, as idle motion does, and so may wait for its turn.
    static void Recolour(Color color) { FindObject("Moving")->Get<MeshRenderer>()->OwnMaterial()->color = color; }
    /// As the last paced frame shows it.
    Color ShownAt(Vec3 world) const {
        // Reads Picture, not Capture: a capture draws everything afresh and would show a change
        // that the pacer is still holding back.
        const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
        return PixelOf(game_->Picture(), int(screen.x), int(screen.y));
    }
};

TEST_F(PacedDrawingTest, AFrameWhereNothingChangedDrawsNothingInTheWorld) {
    EXPECT_TRUE(game_->DrawChanges().world) << "the first frame has no picture to keep";
    const Image still = game_->Capture();
    // Read after the capture, which draws the world itself.
    const int drawn = game_->WorldsDrawn();
    // The hero breathes all this time, but out of view, so its motion must not cause a drawing.
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(NextFrame().Any()) << frame;
    EXPECT_EQ(game_->WorldsDrawn(), drawn);

    // The interface alone changes: it is drawn over the world's kept picture, which must look as a whole frame does.
    paint = [](Overlay& overlay) { overlay.Fill({0, 0, 4, 4}, kRed); };
    const FramePacer::Decision decision = NextFrame();
    EXPECT_TRUE(decision.interface);
    EXPECT_FALSE(decision.world);
    EXPECT_EQ(game_->WorldsDrawn(), drawn);
    const Image layered = game_->Picture();
    EXPECT_EQ(PixelOf(layered, 1, 1), kRed);
    EXPECT_EQ(layered.pixels.size(), still.pixels.size());
    const Image whole = game_->Capture();
    EXPECT_TRUE(layered.pixels == whole.pixels) << "the kept world differs from one drawn afresh";
    // Moved alone, like a ticker, it is drawn again only where it was and is, and must look the same.
    for (const float x : {1.5F, 40.25F}) {
        // The see-through fill covers the whole screen, so painting it twice on a kept picture
        // would darken it. The positions are not whole pixels, which leaves partly covered edges,
        // and the jump from 1.5 to 40.25 means the old place must be cleaned as well as the new
        // one painted.
        paint = [x](Overlay& overlay) {
            overlay.Fill({0, 0, kSize, kSize}, Color{0, 0, 0, 0.25F});
            overlay.Fill({x, 3, 6, 6}, kRed);
        };
        // Read again in each round, because the capture at the end of the last one may have added
        // to the count.
        const int before = game_->WorldsDrawn();
        EXPECT_TRUE(NextFrame().interface);
        EXPECT_EQ(game_->WorldsDrawn(), before);
        const Image moved = game_->Picture();
        EXPECT_TRUE(moved.pixels == game_->Capture().pixels) << x;
    }

    // Something that moves across the world is drawn in the very frame it moves, and so is a new size of the screen.
    FindObject("Moving")->SetPosition({-2, 2, 0});
    EXPECT_TRUE(NextFrame().world);
    // One drawing settles the move; the frame after it has nothing new.
    EXPECT_FALSE(NextFrame().Any());
    Screen::SetSize(kSize, kSize / 2);
    EXPECT_TRUE(NextFrame().world);
    EXPECT_EQ(game_->Picture().height, kSize / 2);
    Screen::SetSize(kSize, kSize);
}

TEST_F(PacedDrawingTest, TheFirstFrameAfterInputIsDrawnAtOnce) {
    game_->DrawChanges();
    const Vec3 moving = FindObject("Moving")->Position();
    Recolour(kBlack);
    EXPECT_FALSE(NextFrame().world) << "idle motion waits for the lower rate";
    EXPECT_EQ(ShownAt(moving), kGreen);
    Input::Post(KeyEvent{Key::Space, true});
    EXPECT_TRUE(NextFrame().world);
    EXPECT_EQ(ShownAt(moving), kBlack);

    // Without input the same kind of change still shows, at the lower rate, and that holds for as long as it goes on.
    for (int frame = 0; frame < 60; ++frame) NextFrame();
    int worlds = 0;
    constexpr int kFrames = 120;
    for (int frame = 0; frame < kFrames; ++frame) {
        Recolour(frame % 2 == 0 ? kWhite : kBlack);
        worlds += NextFrame().world ? 1 : 0;
    }
    // 120 frames of a sixtieth are 2 seconds, so the count should be 2 divided by the idle step,
    // give or take where the first picture falls.
    EXPECT_NEAR(worlds, kFrames * kFrame / FramePacer::kIdleMotionStep, 1.5);

    // Paused, the world is left as it was until the player acts.
    Clock::SetTimeScale(0);
    const Color before = ShownAt(moving);
    // Neither white nor black, so whichever of them the last picture caught, this change can be
    // told from it.
    constexpr Color kGrey{0.5F, 0.5F, 0.5F, 1};
    Recolour(kGrey);
    for (int frame = 0; frame < 30; ++frame) EXPECT_FALSE(NextFrame().world) << frame;
    EXPECT_EQ(ShownAt(moving), before);
    // Letting go of a key counts as input just as pressing it does.
    Input::Post(KeyEvent{Key::Space, false});
    EXPECT_TRUE(NextFrame().world);
    EXPECT_NE(ShownAt(moving), before);
    Clock::SetTimeScale(1);
}

TEST_F(PacedDrawingTest, EveryFieldOfAMaterialThatTheDrawingReadsIsDrawnAtTheNextInput) {
    // One material field and a change to it. Changes are not undone, so each case builds on those
    // before it.
    struct Case {
        const char* field;
        std::function<void(Material&)> change;
    };
    // In this order, because a pulse changes the picture at every frame and the additive shader reads no pattern.
    const Case cases[] = {
        {"color", [](Material& material) { material.color = kBlack; }},
        {"emission", [](Material& material) { material.emission = kBlack; }},
        {"texture", [](Material& material) { material.texture = Pattern::Cobbles; }},
        {"pavingTexture", [](Material& material) { material.pavingTexture = Pattern::Planks; }},
        {"textureSize", [](Material& material) { material.textureSize = 0.5F; }},
        {"textureOffset",
         [](Material& material) {
             material.textureOffset = {0.3F, 0.1F};
         }},
        {"tint", [](Material& material) { material.tint = kRed; }},
        {"order", [](Material& material) { material.order = -30; }},
        {"overEverything", [](Material& material) { material.overEverything = true; }},
        {"pulse", [](Material& material) { material.pulse = 0.8F; }},
        {"shader", [](Material& material) { material.shader = Shader::Additive; }},
    };
    // The ground takes a pattern and the block in its middle turns see-through, so that each field has an effect.
    const std::shared_ptr<Material>& ground = FindObject("Floor")->Get<MeshRenderer>()->OwnMaterial();
    ground->texture = Pattern::Grass;
    const std::shared_ptr<Material>& block = FindObject("Moving")->Get<MeshRenderer>()->OwnMaterial();
    block->shader = Shader::Unlit;
    block->color = Color{0, 1, 0, 0.5F};
    game_->DrawChanges();
    for (const Case& test : cases) {
        // Both materials get the change, since some fields show on the patterned ground and others
        // on the see-through block.
        for (Material* material : {ground.get(), block.get()}) test.change(*material);
        // The key goes down and up again, so that the press in the next case is a new one and not
        // a repeat.
        Input::Post(KeyEvent{Key::Space, true});
        Input::Post(KeyEvent{Key::Space, false});
        EXPECT_TRUE(NextFrame().world) << test.field;
        // A field that the drawing reads but the check for changes overlooks would leave a stale
        // kept picture, which differs from a fresh one. A field newly read by the drawing needs a
        // case of its own above.
        EXPECT_TRUE(game_->Picture().pixels == game_->Capture().pixels) << test.field;
    }
}

TEST_F(PacedDrawingTest, APauseHoldsTheWorldStillEvenWithAnEffectUnderWay) {
    // A marker that pulses in real time, which would be drawn at every frame if the pause counted as busy.
    const std::shared_ptr<Material>& marker = FindObject("Moving")->Get<MeshRenderer>()->OwnMaterial();
    marker->shader = Shader::Unlit;
    marker->pulse = 0.5F;
    FindObject("Burst")->Get<ParticleSystem>()->Play();
    // A few frames with the burst in flight, so that the pause falls in the middle of the effect.
    for (int frame = 0; frame < 6; ++frame) NextFrame();
    Clock::SetTimeScale(0);
    // One frame to settle into the pause before the count is taken; the 180 that follow make 3
    // seconds.
    NextFrame();
    const int before = game_->WorldsDrawn();
    for (int frame = 0; frame < 180; ++frame) NextFrame();
    EXPECT_EQ(game_->WorldsDrawn(), before) << "paused, nothing of the world can move";

    Clock::SetTimeScale(1);
    // No key was pressed: particles in flight are reason enough to draw without waiting for the
    // idle rate.
    const FramePacer::Decision resumed = NextFrame();
    EXPECT_TRUE(resumed.world) << "the burst flies on at once";
}

TEST_F(PacedDrawingTest, APausedGameThatShowsNothingNewRestsAndStillAnswersAKeyAtOnce) {
    using WallClock = std::chrono::steady_clock;
    Clock::SetTimeScale(0);
    // A little longer than the pacer needs before it rests, so that the frames counted are all
    // resting ones.
    constexpr double kStill = FramePacer::kStillBeforeRest + 0.2;
    constexpr double kWatched = 0.5;
    const auto secondsSince = [](WallClock::time_point then) {
        return std::chrono::duration<double>(WallClock::now() - then).count();
    };
    // The stillness is judged on the game's own clock, which a slow frame holds back against the wall's.
    const double begun = Clock::RealTime();
    int resting = 0;
    std::optional<WallClock::time_point> pressed;
    double answer = 0;
    // The function is asked once per frame and returning false ends the loop. It waits out the
    // still time, counts frames for half a second, posts a key and then times how long the next
    // call takes to come.
    game_->RunWhile([&] {
        if (pressed) {
            answer = secondsSince(*pressed);
            return false;
        }
        const double since = Clock::RealTime() - begun;
        if (since > kStill) ++resting;
        if (since < kStill + kWatched) return true;
        Input::Post(KeyEvent{Key::Space, true});
        pressed = WallClock::now();
        return true;
    });
    Clock::SetTimeScale(1);
    // With kPausedRest between frames, half a second holds 0.5 / kPausedRest of them; the 2 allows
    // for the frames at either end.
    EXPECT_LE(resting, kWatched / FramePacer::kPausedRest + 2) << "frames in half a second of a still pause";
    // Less than half a rest, so the key has to cut the wait short instead of being found when it
    // runs out.
    EXPECT_LT(answer, FramePacer::kPausedRest / 2) << "seconds from the key to the frame that takes it";
}

TEST_F(PacedDrawingTest, ABreathingHeroIsDrawnAgainOnlyAroundItselfAndItsShadow) {
    // Soft shadows let the hero's shadow move with it, so the part drawn again has to take in
    // both.
    FindFirst<Light>()->shadows = LightShadows::Soft;
    FindObject("Hero")->SetPosition({-2, 0, 0});
    // Each level draws differently: without shadows, with smoothed edges, with several samples to a pixel.
    for (int level = 0; level < Count(Quality::kLevels); ++level) {
        Quality::SetLevel(level);
        const char* name = Quality::Current().name;
        game_->Step(kFrame);
        // Gives the new level a picture of its own, on which the partial drawings that follow can
        // build.
        game_->DrawChanges(true);
        int parts = 0;
        for (int frame = 0; frame < 60; ++frame) {
            if (!NextFrame().world) continue;
            const std::optional<Rect> part = game_->LastWorldPart();
            // An empty part would mean that the whole world was drawn.
            ASSERT_TRUE(part) << name << " " << frame;
            EXPECT_LT(part->width * part->height, kSize * kSize / 2) << name << " " << frame;
            ++parts;
            // Pixel for pixel: a part cut too tightly would leave remains of the old pose or a
            // seam in the smoothing at its border.
            EXPECT_TRUE(game_->Picture().pixels == game_->Capture().pixels) << name << " " << frame;
        }
        EXPECT_GE(parts, 4) << name << ": five times a second";
    }
}

TEST_F(PacedDrawingTest, AFlickeringLampIsDrawnAgainOnlyWithinItsReach) {
    // The running game shares this content index, so the scene can be added and loaded without a
    // restart.
    content_->AddText(LampLitYard());
    Scenes::Load("Lamp-lit Yard");
    game_->Step(kFrame);
    game_->DrawChanges(true);
    const Vec3 lamp = Camera::Main()->WorldToScreenPoint(FindObject("Lamp")->Position());
    // Diagonally opposite the lamp and about 7 units from it, while the lamp reaches 1.
    const Vec3 farCorner = Camera::Main()->WorldToScreenPoint({2.5F, 0, 2.5F});
    int parts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        if (!NextFrame().world) continue;
        const std::optional<Rect> part = game_->LastWorldPart();
        ASSERT_TRUE(part) << frame;
        EXPECT_TRUE(part->Contains({lamp.x, lamp.y})) << frame;
        EXPECT_FALSE(part->Contains({farCorner.x, farCorner.y})) << "the whole floor was drawn again, frame " << frame;
        EXPECT_TRUE(game_->Picture().pixels == game_->Capture().pixels) << frame;
        ++parts;
    }
    EXPECT_GE(parts, 4) << "the lamp flickers";
}

TEST_F(PacedDrawingTest, TheWindowIsGivenOnlyWhatChangedAndShowsWhatAWholeCopyWould) {
    // Offscreen the window is a small corner of the screen: what moves is put there, a block and a ticker.
    const Ref<Object> block = FindObject("Moving");
    Vec3 corner;
    // Searches a half-unit grid at the block's height for a point that lands between 5 and 9 on
    // the screen both ways, and keeps the last one found.
    for (float x = -6; x <= 6; x += 0.5F) {
        for (float z = -6; z <= 6; z += 0.5F) {
            const Vec3 screen = Camera::Main()->WorldToScreenPoint({x, 2, z});
            if (screen.x > 5 && screen.x < 9 && screen.y > 5 && screen.y < 9) corner = {x, 2, z};
        }
    }
    block->SetPosition(corner);
    int frames = 0, parts = 0;
    game_->RunWhile([&] {
        ++frames;
        // An empty part stands for a copy of the whole picture, as when there is nothing to build
        // on yet.
        if (const std::optional<Rect> part = game_->LastWindowPart()) {
            ++parts;
            EXPECT_LT(part->width * part->height, kSize * kSize) << frames;
        }
        // The window is smaller than the frame. Both are read from the bottom left, so the window
        // must equal that corner of the frame, including all that was not copied this time.
        const Image window = game_->WindowPicture(), frame = game_->Picture();
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x)
                EXPECT_EQ(PixelOf(window, x, y), PixelOf(frame, x, y))
                    << "frame " << frames << " at " << x << ", " << y;
        }
        // Each frame one of them moves: the block every third, in the world, and the ticker in the interface.
        if (frames % 3 == 0) block->SetPosition(corner + Vec3{0.1F * float(frames % 2), 0, 0});
        // frames is captured by value because the painting happens in a later frame, after the
        // count may have changed. The ticker takes a new place each time, going from 0 to 7 and
        // round again.
        paint = [frames](Overlay& overlay) { overlay.Fill({float(frames % 8), 1, 3, 3}, kRed); };
        // Stops at the first failure, as one wrong part could otherwise report every pixel of
        // every later frame.
        return frames < 30 && !HasFailure();
    });
    EXPECT_GT(parts, 20) << "a window that keeps its picture is given only what changed";
}

} // namespace
} // namespace sixfold
