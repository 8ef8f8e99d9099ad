/*
 * Turns touches, keys, sticks, the wheel and held buttons into movement of the camera rig. Panning
 * moves the pivot, turning rotates it, and zooming changes `touchZoomSliderVal`, which `ApplyZoom`
 * converts into the main camera's distance behind the pivot. `HandleInput` runs the sources in
 * turn, so several can add up in one frame. Drags and pinches leave a speed behind that later
 * calls use and reduce.
 */
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/widgets/slider.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/camera_control.h"

namespace sixfold {
namespace {

// A move of 20 pixels gives a drag speed of 2, before `panSpeed`.
constexpr float kDragSpeedPerPixel = 0.1F;
// With a step of 0.015 a drag keeps 85 percent of its speed per frame; a step of 0.1 or more stops
// it at once.
constexpr float kDragDecay = 10;
constexpr float kPanStickDeadZone = 0.1F;
/// Beyond the edge of the window the view pans this much faster than at it.
constexpr float kOutsideEdgeFactor = 3;

/// How nearly the line between two fingers must keep its direction for their move to be a pinch.
constexpr float kPinchStraightness = 0.85F;
constexpr float kPinchDecay = 5;
constexpr float kStickZoomFactor = 0.5F;
// Shares of the zoom range a second.
constexpr float kButtonZoomRate = 0.75F;
constexpr float kInitialRampRate = 0.35F;
constexpr float kRampRate = 0.5F;
// The first ramp stops here, as a share of the zoom range, while the ordinary zoom out runs to 1.
constexpr float kInitialZoom = 0.55F;

constexpr float kTwoFingerDeadZone = 0.25F;
constexpr float kTwoFingerTurn = 0.5F;
constexpr float kTurnStickDeadZone = 0.5F;
// Degrees a second.
constexpr float kKeyTurnRate = 10;
constexpr float kButtonTurnRate = 25;
/// Keys stop this many degrees short of the pitch limits.
constexpr float kKeyTiltMargin = 10;

const InputName kHorizontal{"Horizontal"};
const InputName kControllerHorizontalCamPan{"ControllerHorizontalCamPan"};
const InputName kVertical{"Vertical"};
const InputName kControllerVerticalCamPan{"ControllerVerticalCamPan"};
const InputName kControllerHorizontalCam{"ControllerHorizontalCam"};
const InputName kRotateHorizontal{"Rotate Horizontal"};
const InputName kControllerVerticalCam{"ControllerVerticalCam"};
const InputName kRotateVertical{"Rotate Vertical"};
const InputName kMouseScrollWheel{"Mouse ScrollWheel"};
const InputName kControllerZoomCam{"ControllerZoomCam"};

// The axis counts only while its button is held, so a value that lingers after the release moves
// nothing.
float KeyAxis(const InputName& name) { return Input::Button(name).held ? Input::Axis(name) : 0; }

// The value is not rescaled beyond the dead zone: with a zone of 0.1, an input of 0.11 passes as
// 0.11.
float StickAxis(const InputName& name, float deadZone) {
    const float value = Input::Axis(name);
    return std::abs(value) > deadZone ? value : 0;
}

// Zero needs its own case, because `copysign` would turn it into 1 or -1.
float Sign(float value) { return value == 0 ? 0 : std::copysign(1.0F, value); }

// Subtracts the dead zone so that movement starts from zero without a jump: 0.75 gives 0.5, and
// -0.1 gives 0.
float BeyondDeadZone(float value) { return value - Clamp(value, -kTwoFingerDeadZone, kTwoFingerDeadZone); }

// With an extent of 1920 and a zone of 20, positions 0, 10, 960, 1910 and 1920 give -3, -1, 0, 1
// and 3. A zone of 0 leaves only the two outer cases.
float EdgeFactor(float mouse, float extent, float zone) {
    if (mouse <= 0) return -kOutsideEdgeFactor;
    if (mouse <= zone) return -1;
    if (mouse >= extent) return kOutsideEdgeFactor;
    return mouse > extent - zone ? 1 : 0;
}

} // namespace

void CameraControl::HandleInput() {
    if (enableMousePanning) PanAtEdges();
    // The ramps and buttons come before the shop check, so they also work on a shop screen.
    ZoomByRamps();
    ZoomByButtons();
    if (IsShop()) return;

    const bool hasTwoFingers = Input::Touches().size() == 2;
    if (enableTouchPan) PanByTouch();
    if (enableTouchZoom && hasTwoFingers) ZoomByPinch();
    if (enableKeyPanning) PanByKeys();
    // `RotateByTouch` divides by the time scale, so it must not run at zero; keys and buttons also
    // stop turning while the battle is paused.
    if (Clock::TimeScale() > 0) {
        if (enableTouchRotate && hasTwoFingers) RotateByTouch();
        if (enableKeyRotate) RotateByKeys();
        RotateByButtons();
    }
    if (enableMouseWheelZoom) ZoomByWheel();
    // Moves the camera once for the pinch, ramps and wheel together, so it has to follow them.
    ApplyZoom();
}

// Panning

/// `way` is level, with +z away from the viewer.
void CameraControl::Pan(Vec3 way, float amount) {
    // Only the heading is used. With the pitch included, panning would push the pivot into or out
    // of the ground.
    const Quat yaw = Quat::Euler(0, object().Rotation().EulerAngles().y, 0);
    object().SetPosition(object().Position() + yaw * way * (amount * panSpeed * deltaT_));
}

void CameraControl::PanByTouch() {
    // With no finger or several, the last position is dropped, so a finger left over from a pinch
    // starts afresh.
    if (Input::Touches().size() == 1) FollowDrag(Input::Touches().front());
    else lastTouchPos_.reset();
    // Runs without a finger too, which lets a drag coast. The zoom factor stays 1 up to a slider
    // value of 0.9 and rises to 1.1 at the far end.
    Pan(moveDir, moveMagnitude * std::max(touchZoomSliderVal + 0.1F, 1.0F));
    // The lower limit of 0 keeps a long frame from reversing the drag.
    moveMagnitude *= std::max(1 - kDragDecay * deltaT_, 0.0F);
}

void CameraControl::FollowDrag(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        // Decided once, when the finger goes down: a drag that began on the interface is ignored
        // even after it leaves it.
        dragIsOnInterface_ = GameControlQN::IsCursorOnUI(touch.position);
        lastTouchPos_.reset();
    }
    if (touch.phase != TouchPhase::Moved || dragIsOnInterface_) return;
    // The first move only records a position, as there is nothing yet to measure from.
    if (lastTouchPos_) {
        const Vec2 drag = touch.position - *lastTouchPos_;
        moveMagnitude = drag.Length() * kDragSpeedPerPixel;
        // Negated so that the board follows the finger while the pivot goes the other way.
        moveDir = -Vec3{drag.x, 0, drag.y}.Normalized();
    }
    lastTouchPos_ = touch.position;
}

void CameraControl::PanByKeys() {
    Pan(kRight, KeyAxis(kHorizontal) + StickAxis(kControllerHorizontalCamPan, kPanStickDeadZone));
    Pan(kForward, KeyAxis(kVertical) + StickAxis(kControllerVerticalCamPan, kPanStickDeadZone));
}

void CameraControl::PanAtEdges() {
    const auto zone = static_cast<float>(mousePanningZoneWidth);
    Pan(kRight, EdgeFactor(Input::MousePosition().x, Screen::Size().x, zone));
    Pan(kForward, EdgeFactor(Input::MousePosition().y, Screen::Size().y, zone));
}

// Turning

/// Both are degrees before `rotateSpeed`. The pitch stops `margin` short of its limits.
void CameraControl::Rotate(float turn, float tilt, float margin) {
    // Without input the rotation is left alone; writing it would also reset any roll to 0.
    if (turn == 0 && tilt == 0) return;
    const Vec3 angles = object().Rotation().EulerAngles();
    // The limits stretch to include the present pitch, so a smaller range never snaps the view.
    // Buttons may tilt to 78 degrees, and keys, whose limit is 80 - 10 = 70, then hold it there
    // and can only lower it.
    const float lowest = std::min(angles.x, minRotateAngle + margin);
    const float highest = std::max(angles.x, maxRotateAngle - margin);
    const float pitch = Clamp(angles.x + tilt * rotateSpeed, lowest, highest);
    object().SetRotation(Quat::Euler(pitch, angles.y + turn * rotateSpeed, 0));
}

void CameraControl::RotateByTouch() {
    // Averaging the two directions cancels fingers that move apart or together, so a pinch hardly
    // turns the view. Two fingers moving right give 1, which becomes 0.75 beyond the dead zone.
    const Vec2 drag = (Input::Touches()[0].delta.Normalized() + Input::Touches()[1].delta.Normalized()) / 2;
    const float step = kTwoFingerTurn / Clock::TimeScale();
    Rotate(BeyondDeadZone(drag.x) * step, -BeyondDeadZone(drag.y) * step, 0);
}

// `Sign` makes a stick turn at full rate as soon as it leaves its dead zone. Real time keeps the
// rate the same in slow motion.
void CameraControl::RotateByKeys() {
    const float stick = StickAxis(kControllerHorizontalCam, kTurnStickDeadZone);
    if (stick != 0) Log::Debug(std::to_string(stick));
    const float turn = Sign(stick) - KeyAxis(kRotateHorizontal);
    const float tilt = Sign(StickAxis(kControllerVerticalCam, kTurnStickDeadZone)) - KeyAxis(kRotateVertical);
    const float step = kKeyTurnRate * Clock::RealDeltaTime();
    Rotate(turn * step, tilt * step, kKeyTiltMargin);
}

// Opposite buttons held together cancel out, and with a margin of 0 buttons reach the full pitch
// limits.
void CameraControl::RotateByButtons() {
    const float step = kButtonTurnRate * Clock::RealDeltaTime();
    Rotate((rotateButtonLeftPressed ? step : 0) - (rotateButtonRightPressed ? step : 0),
           (rotateButtonUpPressed ? step : 0) - (rotateButtonDownPressed ? step : 0), 0);
}

// Zooming

void CameraControl::SetZoom(float value) {
    // Zoom changes pass through here, which keeps the value between 0 and 1 and the slider in step
    // with it.
    touchZoomSliderVal = Clamp01(value);
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (hub && hub->touchZoomSlider) hub->touchZoomSlider->SetValue(touchZoomSliderVal);
}

// Low slider values share the nearest distance: with 8 and 45 as limits, everything below about
// 0.18 gives 8.
float CameraControl::Radius() const { return Clamp(touchZoomSliderVal * maxRadius, minRadius, maxRadius); }

void CameraControl::ApplyZoom() {
    // The camera is placed on the pivot's negative z axis, and its sideways and vertical offsets
    // are kept.
    const Vec3 place = mainCam->object().LocalPosition();
    if (place.z != -Radius()) mainCam->object().SetLocalPosition({place.x, place.y, -Radius()});
}

void CameraControl::MoveCloser(float distance) {
    if (distance != 0) SetZoom(Clamp(Radius() - distance, minRadius, maxRadius) / maxRadius);
}

void CameraControl::ZoomByPinch() {
    const Touch& first = Input::Touches()[0];
    const Touch& second = Input::Touches()[1];
    if (first.phase == TouchPhase::Moved && second.phase == TouchPhase::Moved) {
        const Vec2 span = first.position - second.position;
        // Takes each finger's last move back, which gives the line between them one step earlier.
        const Vec2 spanBefore = span - first.delta + second.delta;
        // The product is the cosine of the angle between the two lines, so 0.85 allows a turn of
        // about 32 degrees. The absolute value also accepts fingers that pass each other.
        const bool isPinch = std::abs(Dot(spanBefore.Normalized(), span.Normalized())) > kPinchStraightness;
        // Positive when the fingers spread, which brings the camera closer; from 200 to 220 pixels
        // gives 20.
        if (isPinch) touchZoomSpeed = span.Length() - spanBefore.Length();
    }
    MoveCloser(Clock::DeltaTime() * zoomSpeed * touchZoomSpeed);
    touchZoomSpeed *= std::max(1 - kPinchDecay * Clock::DeltaTime(), 0.0F);
}

void CameraControl::ZoomByRamps() {
    const auto ramp = [this](bool& isRunning, bool isShort, float rate) {
        // A request ends by itself in the first frame that finds its goal reached. The last step
        // may pass the goal slightly, as from 0.549 to 0.555 at 0.35 a second and 0.016 seconds.
        isRunning = isRunning && isShort;
        if (isRunning) SetZoom(touchZoomSliderVal + rate * Clock::DeltaTime());
    };
    ramp(performInitialZoomOut, touchZoomSliderVal < kInitialZoom, kInitialRampRate);
    ramp(performZoomOut, touchZoomSliderVal < 1, kRampRate);
    ramp(performZoomBack, touchZoomSliderVal > lastZoomPosition, -kRampRate);
}

void CameraControl::ZoomByWheel() {
    const float wheel = Input::Axis(kMouseScrollWheel);
    // Scrolling over the interface is left to the interface; the stick below has no cursor and
    // needs no such check.
    if (wheel != 0 && !GameControlQN::IsCursorOnUI(Input::MousePosition())) MoveCloser(zoomSpeed * wheel);
    MoveCloser(zoomSpeed * kStickZoomFactor * Input::Axis(kControllerZoomCam));
}

void CameraControl::ZoomByButtons() {
    // Neither button or both together mean no change.
    if (zoomInButtonPressed == zoomOutButtonPressed) return;
    const float step = kButtonZoomRate * zoomSpeed * deltaT_;
    SetZoom(touchZoomSliderVal + (zoomInButtonPressed ? -step : step));
    // Applied here as well, because on a shop screen `HandleInput` returns before its own call.
    ApplyZoom();
}

} // namespace sixfold
