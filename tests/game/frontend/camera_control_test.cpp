/*
 * Moves the battle camera by finger, key, wheel and button and measures where its rig ends up. The
 * rig's position is the point looked at, and the camera hangs behind it at a distance that serves
 * as the zoom. Input is posted as events and read in the next frame, so the helpers step after
 * posting, and glides and coasts need more running time to finish. The second fixture ties the
 * same camera to the slider and buttons of the battle screens.
 */
#include "game/frontend/camera_control.h"

#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/widgets/slider.h"
#include "game/battle_ui/screens_fixture.h"
#include "game/frontend/option_keys.h"
#include "game/grid/board_test.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

class CameraTest : public BoardTest {
protected:
    CameraTest() {
        std::string rows = "a . . . . . . . . . . . . . . .";
        for (int row = 1; row < 11; ++row) rows += "/. . . . . . . . . . . . . . . .";
        PlayLevel(TileType::Hex, rows + " e");
        rig = CameraControl::instance;
        // The opening glide and zoom are called off and the pivot is put at the origin. Otherwise
        // they would go on moving the view during the measurements.
        rig->StopLerping();
        rig->performZoomBack = false;
        rig->object().SetPosition({});
    }
    ~CameraTest() override { Device::Current() = {}; }

    Vec3 Pivot() const { return rig->object().Position(); }
    Vec3 Angles() const { return rig->object().Rotation().EulerAngles(); }
    // The camera sits on the rig's negative z axis, so the negated value is its distance from the
    // pivot.
    float Radius() const { return -rig->mainCam->object().LocalPosition().z; }

    void Send(InputEvent event) {
        Input::Post(std::move(event));
        Step();
    }

    void Hold(Key key, float seconds) {
        Send(KeyEvent{key, true});
        Run(seconds);
        Send(KeyEvent{key, false});
    }

    void DragLeft(float pixelsAFrame) {
        Vec2 point{1000, 300};
        Send(FingerEvent{FingerEvent::Change::Down, 0, point});
        // The assignment inside the event moves the point and sends the new place, so the finger
        // is lifted exactly where the last move left it.
        for (int i = 0; i < 5; ++i) Send(FingerEvent{FingerEvent::Change::Move, 0, point -= Vec2{pixelsAFrame, 0}});
        Send(FingerEvent{FingerEvent::Change::Up, 0, point});
    }

    Ref<CameraControl> rig;
};

TEST_F(CameraTest, ALevelOpensOnItsWholeBoardAsTheMapIsWritten) {
    EXPECT_NEAR(Radius(), *rig->fightRadius, 0.5) << "the fight itself is seen from nearer";
    // The fixture has moved the rig, so the scene is loaded again to see the view a player starts
    // with.
    LoadScene(Scenes::ActiveName());
    const Camera& camera = *Camera::Main();
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        const Vec3 point = camera.WorldToScreenPoint(tile->pos);
        EXPECT_TRUE(camera.PixelViewport().Contains({point.x, point.y})) << tile->object().name;
    }
    const Vec3 first = camera.WorldToScreenPoint(At(0, 0)->pos);
    // Screen y grows upwards here, so the map's first letter must lie in the upper left quarter,
    // where it stands in the text.
    EXPECT_TRUE(first.x < Screen::Size().x / 2 && first.y > Screen::Size().y / 2);
}

// A tile at the rim must come out from under the corners of the screen, where the interface lies, however near the
// view and whichever way it faces.
TEST_F(CameraTest, EveryTileCanBeBroughtToTheMiddleOfTheNearestView) {
    // Zero is the nearest zoom, where the least of the board fits on the screen.
    rig->touchZoomSliderVal = 0;
    const Camera& camera = *Camera::Main();
    const Vec2 screen = Screen::Size();
    for (const float yaw : {270.0F, 315.0F, 0.0F, 90.0F, 180.0F}) {
        rig->object().SetRotation(Quat::Euler(Angles().x, yaw, 0));
        for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
            rig->object().SetPosition(tile->pos);
            Step();
            const Vec3 point = camera.WorldToScreenPoint(tile->pos);
            const Vec2 share{point.x / screen.x, point.y / screen.y};
            // Each share must lie between 0.3 and 0.7. On a screen 1280 wide that is from 384 to
            // 896.
            EXPECT_TRUE(std::abs(share.x - 0.5F) < 0.2F && std::abs(share.y - 0.5F) < 0.2F)
                << tile->object().name << " facing " << yaw << " is at " << share.x << ", " << share.y;
        }
    }
}

TEST_F(CameraTest, ADragPansAndCoastsWithinTheBounds) {
    DragLeft(10);
    const float released = Pivot().z;
    EXPECT_GT(released, 0);
    Run(2);
    EXPECT_GT(Pivot().z, released);
    EXPECT_LT(rig->moveMagnitude, 1e-3);

    // Five moves of 180 are 900 pixels, from 1000 down to 100, enough to push the pivot to its
    // bound but not past it.
    DragLeft(180);
    EXPECT_EQ(Pivot().z, rig->maxPosZ);

    // A frame long enough to more than use up the coast must not send the view back the other way.
    rig->object().SetPosition({});
    DragLeft(10);
    const float coasting = Pivot().z;
    StepLong(0.5F);
    const float stopped = Pivot().z;
    EXPECT_GE(stopped, coasting);
    EXPECT_EQ(rig->moveMagnitude, 0);
    Run(1);
    EXPECT_EQ(Pivot().z, stopped);
}

// A pixel of drag is a tenth of a unit a second, the coast divides a second by ten, and the pan speed is
// 1 + 5 x "PanSpeedMod" on every device.
TEST_F(CameraTest, AThirtyPixelDragCarriesThePivotByThePanSpeed) {
    rig->touchZoomSliderVal = 0.5F;
    for (const float panSpeedMod : {0.5F, 1.0F}) {
        options::kPanSpeed.Set(panSpeedMod, "Test");
        // The rig takes up the new speed when the options are reported as saved, so storing the
        // value is not enough.
        options::onSavedE.Raise();
        const Vec3 start = Pivot();

        Vec2 point{1000, 300};
        Send(FingerEvent{FingerEvent::Change::Down, 0, point});
        // Begins the drag and adds nothing to the expected distance. At the slower speed one pixel
        // would be worth 0.035, more than the 0.02 allowed.
        Send(FingerEvent{FingerEvent::Change::Move, 0, point -= Vec2{1, 0}});
        Send(FingerEvent{FingerEvent::Change::Move, 0, point -= Vec2{30, 0}});
        Send(FingerEvent{FingerEvent::Change::Up, 0, point});
        Run(3);
        // For 0.5 this is 30 * 0.1 * 3.5 / 10 = 1.05, and for 1 it is 30 * 0.1 * 6 / 10 = 1.8.
        EXPECT_NEAR(DistanceBetween(Pivot(), start), 30 * 0.1F * (1 + 5 * panSpeedMod) / 10, 0.02F) << panSpeedMod;
    }
}

TEST_F(CameraTest, AGlideEndsEvenWhenItsTargetIsOutOfBounds) {
    rig->LerpToUnit(At(0, 0)->unit);
    ASSERT_TRUE(rig->isLerping);
    Run(1);
    EXPECT_FALSE(rig->isLerping);
    // The unit stands beyond the bounds, so the pivot stops at minPosX. A glide that waited to
    // arrive at the unit itself would never end.
    EXPECT_NEAR(Pivot().x, rig->minPosX, 0.01);

    At(0, 0)->unit->isContainer = true;
    // The plain call passes over a container, while LerpToUnitAlways glides to it all the same.
    rig->LerpToUnit(At(0, 0)->unit);
    EXPECT_FALSE(rig->isLerping);
    rig->LerpToUnitAlways(At(0, 0)->unit);
    EXPECT_TRUE(rig->isLerping);
}

TEST_F(CameraTest, TheLockFollowsAMovingTargetAndNeedsTheDynamicCamera) {
    const Ref<UnitQN> unit = At(0, 0)->unit;
    rig->LerpToUnit(unit);
    GameControlQN::instance->dynamicCamEnabled = false;
    rig->EnableLerpLock();
    EXPECT_FALSE(rig->lerpLockEnabled);

    GameControlQN::instance->dynamicCamEnabled = true;
    rig->EnableLerpLock();
    Run(1);
    EXPECT_NEAR(Pivot().x, rig->minPosX, 0.01);
    // The middle lies inside the bounds, so the pivot can match the unit exactly on both axes.
    const Vec3 middle{(rig->minPosX + rig->maxPosX) / 2, 0, (rig->minPosZ + rig->maxPosZ) / 2};
    unit->object().SetPosition(middle);
    DragLeft(10);
    Run(1);
    EXPECT_NEAR(Pivot().x, middle.x, 0.01) << "a drag does not break the lock";
    EXPECT_NEAR(Pivot().z, middle.z, 0.01);
}

TEST_F(CameraTest, ButtonsWheelAndRampsZoomAndTheZoomStays) {
    const float opening = Radius();
    rig->zoomInButtonPressed = true;
    Step(5);
    rig->zoomInButtonPressed = false;
    Step(5);
    const float nearer = Radius();
    EXPECT_LT(nearer, opening);

    Send(WheelEvent{1});
    Step();
    EXPECT_LT(Radius(), nearer - 0.5F);

    // Zooming out runs to the widest view, and zooming back must return to this remembered 0.6.
    rig->lastZoomPosition = 0.6F;
    rig->performZoomOut = true;
    Run(3);
    EXPECT_EQ(Radius(), rig->maxRadius);
    rig->performZoomBack = true;
    Run(3);
    EXPECT_NEAR(rig->touchZoomSliderVal, 0.6, 0.02);
}

TEST_F(CameraTest, KeysPanAndTurnOnADesktopOnlyAndNeverTurnWhilePaused) {
    Hold(Key::D, 0.2F);
    EXPECT_GT(Pivot().z, 0.5F);
    Hold(Key::PageDown, 3);
    // Three seconds of tilting are more than enough, so the angle has to stop at its limit of 70.
    EXPECT_NEAR(Angles().x, 70, 0.01);
    // Ten degrees a second at the usual speed.
    Hold(Key::Q, 1.5F);
    const float yaw = Angles().y;
    // The view starts at 270, and 1.5 seconds at ten degrees a second make 285.
    EXPECT_NEAR(yaw, 285, 1.5);

    Clock::SetTimeScale(0);
    Hold(Key::Q, 0.5F);
    EXPECT_EQ(Angles().y, yaw);

    Clock::SetTimeScale(1);
    // The platform is changed before the scene is loaded again, so the new rig starts on a phone.
    // The old rig went with its scene, so it is fetched anew.
    Device::Current().platform = Platform::Android;
    LoadScene(Scenes::ActiveName());
    rig = CameraControl::instance;
    Hold(Key::Q, 0.5F);
    EXPECT_NEAR(Angles().y, 270, 0.01);
}

TEST_F(CameraTest, TheCloseViewOutlastsTheActionUnlessItIsSkipped) {
    CameraControl::ActionCam(At(0, 0), At(3, 0));
    Run(3);
    EXPECT_EQ(CameraControl::GetActiveCamera(), rig->actionCam);
    UnitQN::onActionCompletedE.Raise(At(0, 0)->unit);
    // The close view lingers after the action: it is still there at 0.8 and gone by 1.2.
    Run(0.8F);
    EXPECT_TRUE(CameraControl::ActionCamInAction());
    Run(0.4F);
    EXPECT_EQ(CameraControl::GetActiveCamera(), rig->mainCam);

    CameraControl::ActionCam(At(0, 0), At(3, 0));
    Hold(Key::C, 0.1F);
    EXPECT_FALSE(CameraControl::ActionCamInAction());
}

TEST_F(CameraTest, SavingTheOptionsUnchangedKeepsTheSpeeds) {
    const std::pair speeds{rig->panSpeed, rig->rotateSpeed};
    CameraControl::Disable();
    // Saving must work the speeds out afresh from the options. Scaling the current ones would make
    // them drift with each save.
    options::onSavedE.Raise();
    EXPECT_EQ(std::pair(rig->panSpeed, rig->rotateSpeed), speeds);
}

TEST_F(CameraTest, TwoFingersPinchAndTurnAndTheEdgesPanOnceSwitchedOn) {
    const auto moveFingers = [this](Vec2 firstStep, Vec2 secondStep) {
        Vec2 points[] = {{500, 300}, {800, 300}};
        const auto send = [&](FingerEvent::Change change) {
            // The first finger is only posted and the second is sent with a step, so both move in
            // the same frame and their distance does not waver in between.
            Input::Post(FingerEvent{change, 0, points[0]});
            Send(FingerEvent{change, 1, points[1]});
        };
        send(FingerEvent::Change::Down);
        for (int i = 0; i < 8; ++i) {
            points[0] += firstStep;
            points[1] += secondStep;
            send(FingerEvent::Change::Move);
        }
        send(FingerEvent::Change::Up);
    };
    rig->enableTouchZoom = rig->enableTouchRotate = true;
    const float radius = Radius();
    const float yaw = Angles().y;
    // The fingers part from 300 to 348 pixels on a level line, which zooms in and must not turn
    // the view. Moving both by the same step keeps their distance and turns it instead.
    moveFingers({-3, 0}, {3, 0});
    EXPECT_LT(Radius(), radius - 0.5F);
    EXPECT_EQ(Angles().y, yaw);
    moveFingers({5, 0}, {5, 0});
    EXPECT_GT(Angles().y, yaw + 1);

    rig->enableMousePanning = true;
    rig->mousePanningZoneWidth = 20;
    // Five pixels from the right edge is inside the zone of 20, so the view pans without any
    // button held.
    Send(MouseMoveEvent{{Screen::Size().x - 5, 300}});
    Run(0.2F);
    EXPECT_GT(Pivot().z, 0.5F);
}

/// The interface's zoom slider and the camera follow each other both ways.
class CameraOfABattleTest : public BattleScreensTest {
protected:
    static float Radius() { return -CameraControl::instance->mainCam->object().LocalPosition().z; }
};

TEST_F(CameraOfABattleTest, TheSliderAndTheZoomButtonsMoveEachOther) {
    Start();
    const Ref<CameraControl> rig = CameraControl::instance;
    const Ref<Slider> slider = Hub().touchZoomSlider;
    ASSERT_TRUE(rig && slider);
    // Lets the opening movements finish, so that the slider is the one thing moving the camera.
    RunUntilIdle();

    slider->SetValue(0.5F);
    Step();
    // The slider is a share of maxRadius, with minRadius as the floor where the share would bring
    // the camera nearer than that.
    EXPECT_FLOAT_EQ(Radius(), std::max(0.5F * rig->maxRadius, rig->minRadius));

    Hub().ZoomInPress();
    Step(5);
    Hub().ZoomInRelease();
    Step(5);
    EXPECT_LT(rig->touchZoomSliderVal, 0.5F) << "in is nearer";
    EXPECT_FLOAT_EQ(slider->Value(), rig->touchZoomSliderVal);

    Hub().ZoomOutPress();
    // The button is held far longer than needed, so the slider must stop at 1 and the camera at
    // its greatest distance.
    Run(5);
    Hub().ZoomOutRelease();
    EXPECT_FLOAT_EQ(slider->Value(), 1) << "within its range";
    EXPECT_FLOAT_EQ(Radius(), rig->maxRadius);
}

} // namespace
} // namespace sixfold
