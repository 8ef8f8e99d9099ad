/*
 * Checks how a Camera maps between the world, the screen and the drawing matrix, and which camera
 * is the main one. Objects are loaded from short texts and the results compared with positions in
 * pixels on a 1280 by 720 screen. Picking, through WorldToScreenPoint and its inverses, and
 * drawing, through ViewProjection, have to agree, or a click would miss what is seen.
 */
#include "engine/render/camera.h"

#include "support/engine_test.h"

namespace sixfold {
namespace {

using ProjectionTest = EngineTest;

TEST_F(ProjectionTest, ScreenPointsStartAtTheLowerLeftAndKeepTheDistanceAhead) {
    LoadObjects("Eye: {position: [0, 1, -10], Camera: {fieldOfView: 90}}");
    // With a field of view of 90 degrees, half the screen's height spans as many units as the
    // distance ahead. At 10 ahead that is 360 / 10 = 36 pixels a unit, so 5 units to the right
    // give 640 + 180 = 820. A point behind the camera keeps a negative distance.
    const std::pair<Vec3, Vec3> cases[] = {{{0, 1, 0}, {640, 360, 10}},
                                           {{5, 1, 0}, {820, 360, 10}},
                                           {{0, -9, 0}, {640, 0, 10}},
                                           {{0, 1, -12}, {640, 360, -2}}};
    for (const auto& [world, screen] : cases)
        EXPECT_LT(DistanceBetween(Camera::Main()->WorldToScreenPoint(world), screen), 0.01F);
}

TEST_F(ProjectionTest, OnANarrowerScreenThanItsLeastAspectACameraKeepsItsWidth) {
    // The test screen is 16:9; at 2.5:1 a quarter-turn upright spans 25 units each side at 10 ahead.
    LoadObjects("Wide: {position: [0, 1, -10], Camera: {fieldOfView: 90, leastAspect: 2.5}}\n"
                "Tall: {position: [0, 1, -10], Camera: {fieldOfView: 90, leastAspect: 1.5, isMain: false}}");
    const Ref<Camera> wide = Camera::Main();
    EXPECT_LT(DistanceBetween(wide->WorldToScreenPoint({25, 1, 0}), {1280, 360, 10}), 0.01F);
    const Mat4 projection = wide->ViewProjection();
    const Vec3 world{25, 1, 0};
    EXPECT_NEAR((projection.Point(world) / projection.Divisor(world)).x, 1, 0.001F) << "drawn where it is picked";
    const Ref<Camera> tall = FindObject("Tall")->Get<Camera>();
    // The screen's 16:9, about 1.78, is wider than the least aspect of 1.5, so this camera keeps
    // its angle.
    EXPECT_FLOAT_EQ(tall->ShownFieldOfView(), 90);
    EXPECT_LT(DistanceBetween(tall->WorldToScreenPoint({5, 1, 0}), {820, 360, 10}), 0.01F);
}

TEST_F(ProjectionTest, PickingAndDrawingAgreeForATurnedCameraWithItsOwnViewport) {
    LoadObjects("Eye: {position: [9, 11, 2], rotation: [50, 260, 5], Camera: {viewport: [0.25, 0.1, 0.5, 0.8]}}");
    const Ref<Camera> camera = Camera::Main();
    for (const Vec3 world : {Vec3{}, Vec3{-3, 1, 2}, Vec3{2, 0, -1.5F}}) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_LT(DistanceBetween(camera->ScreenToWorldPoint(screen), world), 0.001F);
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        // The ray may start anywhere on the line of sight, so the distance is measured from its
        // own origin.
        EXPECT_LT(DistanceBetween(ray.At(DistanceBetween(ray.origin, world)), world), 0.001F);

        const Mat4 projection = camera->ViewProjection();
        const Vec3 device = projection.Point(world) / projection.Divisor(world);
        const Rect area = camera->PixelViewport();
        // After the division the matrix gives -1 to 1 across the viewport; half the area's size
        // turns that into pixels from its centre.
        const Vec2 drawn = area.Center() + Vec2{device.x, device.y} * area.Size() / 2;
        EXPECT_LT(DistanceBetween(drawn, Vec2{screen.x, screen.y}), 0.05F);
    }
}

TEST_F(ProjectionTest, OnlyBoxesWhollyOutOfSightAreSkipped) {
    LoadObjects("Eye: {Camera: {}}");
    const Mat4 projection = Camera::Main()->ViewProjection();
    EXPECT_TRUE((Bounds{{-1, -1, 5}, {1, 1, 6}}.MayShow(projection)));
    EXPECT_TRUE((Bounds{{-90, -1, -90}, {90, -1, 90}}.MayShow(projection)))
        << "every corner is outside, but not its middle";
    // This box lies behind the camera, the next one ahead of it but too far to the right.
    EXPECT_FALSE((Bounds{{-1, -1, -6}, {1, 1, -5}}.MayShow(projection)));
    EXPECT_FALSE((Bounds{{20, -1, 5}, {22, 1, 6}}.MayShow(projection)));
}

TEST_F(ProjectionTest, TheMainCameraIsAnEnabledOne) {
    LoadObjects("Inset: {Camera: {isMain: false}}\nWide: {Camera: {}}\nClose: {Camera: {enabled: false}}");
    EXPECT_EQ(Camera::Main()->object().name, "Wide");
    Camera::Main()->SetEnabled(false);
    // "Inset" is still enabled, but it is marked as not main and must not step in.
    EXPECT_FALSE(Camera::Main());
    FindObject("Close")->Get<Camera>()->SetEnabled(true);
    EXPECT_EQ(Camera::Main()->object().name, "Close");
    // Loading replaces the earlier objects, so Main must not hold on to the camera that went with
    // them.
    LoadObjects("Empty: {}");
    EXPECT_FALSE(Camera::Main());
}

} // namespace
} // namespace sixfold
