/*
 * Keeps the battle camera's pivot inside its bounds, glides it to units and swaps the main view
 * for a close view of an attack. `Frame` may set bounds and distance first, `OnWake` then widens
 * them, and `OnStart` reads the options and places the camera. In each frame the pivot either
 * glides or takes input, and is clamped afterwards. The close view runs as a routine that waits on
 * `actionInProgress` and `stopActionCam`, which the completion event and `StopActionCam` change
 * from outside.
 */
#include "game/frontend/camera_control.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/matrix.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/option_keys.h"
#include "game/grid/layer_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<CameraControl, DesktopCameraInput> registered;

// What waking adds to the scene's bounds and farthest distance.
constexpr Vec2 kBoundsMargin{5, 6};
constexpr float kExtraRadius = 15;

// Replaces the header's 89 degrees when the rig starts, so a value set on `maxRotateAngle` before
// then is lost.
constexpr float kSteepestPitch = 80;
/// The step of a frame while the battle is slowed or paused.
constexpr float kSlowMotionStep = 0.015F;

// Multiplied by the frame time to give the ramp's input: 0.4 for a frame of 0.016 seconds, and 1
// from 0.04 seconds on.
constexpr float kGlideRate = 25;
// The first number applies to world x and the second to world z; a glide has arrived when both are
// met.
constexpr Vec2 kGlideTolerance{0.01F, 1};

// `kShoulderOffset` is normalised before use, so it gives only a direction and this gives the
// length.
constexpr float kShoulderDistance = 3.5F;
/// Where the close view stands, from the attacker: to one side, above and behind.
constexpr Vec3 kShoulderOffset{1.5F, 7, -5};
// Runs before `actionCamDelay`, so with the default delay of 0.5 the close view outlasts the
// action by about one second.
constexpr float kActionLinger = 0.5F;

// How far the board may reach in the opening view, in half screen heights from the middle: clear of the deployment
// panel below, and within the narrowest screen at the sides.
constexpr float kFramedSides = 1.3F;
constexpr float kFramedTop = 0.8F;
constexpr float kFramedBottom = 0.58F;
/// The near half of a board looks larger, so the opening view aims this share of it short of the middle.
constexpr float kFramedLead = 0.3F;
/// Near the far end of the zoom, so that the enemy's turn does not shrink the board much further.
constexpr float kOpeningZoom = 0.95F;
/// The pivot reaches the middle of the outermost tiles, half a tile inside the board's edge, so that the player can
/// bring each tile out from under the interface at the corners of the screen however near the view.
constexpr float kPivotInset = 0.5F;

} // namespace

void CameraControl::Describe(Schema<CameraControl>& schema) {
    schema.Field("mainCam", &CameraControl::mainCam)
        .Field("actionCam", &CameraControl::actionCam)
        .Field("actionCamDummyT", &CameraControl::actionCamDummyT)
        .Field("actionCamDelay", &CameraControl::actionCamDelay)
        .Field("minPosX", &CameraControl::minPosX)
        .Field("maxPosX", &CameraControl::maxPosX)
        .Field("minPosZ", &CameraControl::minPosZ)
        .Field("maxPosZ", &CameraControl::maxPosZ)
        .Field("minRadius", &CameraControl::minRadius)
        .Field("fightRadius", &CameraControl::fightRadius)
        .Field("maxRadius", &CameraControl::maxRadius)
        .Field("minRotateAngle", &CameraControl::minRotateAngle)
        .Field("mousePanningZoneWidth", &CameraControl::mousePanningZoneWidth)
        .Field("touchZoomSliderVal", &CameraControl::touchZoomSliderVal);
}

// Must run before `OnWake`, because the margins taken off here are the ones that waking adds. For
// an area 40 wide around x = 0, `play.x` is 19.5 and `minPosX` becomes -14.5, which waking widens
// to -19.5.
void CameraControl::Frame(Rect area) {
    const Vec2 middle = area.Center();
    const Vec2 half = area.Size() / 2;
    const Vec3 reach{half.x, 0, half.y};
    const Vec3 lead = (object().Forward() * Vec3{1, 0, 1}).Normalized() * reach * -kFramedLead;
    // The bounds must contain the opening position, or the clamp in `OnFrame` would shift the
    // view. On a very small board the lead can exceed the inset half: with `half.y` 0.6 the inset
    // leaves 0.1 while the lead may be 0.18, so the larger one counts.
    const Vec2 play{std::max(half.x - kPivotInset, std::abs(lead.x)), std::max(half.y - kPivotInset, std::abs(lead.z))};
    minPosX = middle.x - play.x + kBoundsMargin.x;
    maxPosX = middle.x + play.x - kBoundsMargin.x;
    minPosZ = middle.y - play.y + kBoundsMargin.y;
    maxPosZ = middle.y + play.y - kBoundsMargin.y;
    object().SetPosition(Vec3{middle.x, object().Position().y, middle.y} + lead);

    // Half the height of the view at a distance of one unit, which turns screen shares into world
    // lengths.
    const float spread = std::tan(mainCam->ShownFieldOfView() / 2 * kDegToRad);
    float distance = minRadius;
    for (const Vec3 corner : {Vec3{1, 0, 1}, Vec3{1, 0, -1}, Vec3{-1, 0, 1}, Vec3{-1, 0, -1}}) {
        // The corner as seen from the pivot, in the pivot's own axes: x to the side, y up the
        // screen and z away from the camera.
        const Vec3 seen = object().Rotation().Inverse() * (corner * reach - lead);
        const float extent = std::max({std::abs(seen.x) / kFramedSides, seen.y / kFramedTop, -seen.y / kFramedBottom});
        // The camera stands `distance` behind the pivot, so the corner's depth is `distance +
        // seen.z`, and the corner fits when `extent` is at most that depth times `spread`. The
        // farthest demand of the four corners wins, and never less than `minRadius`.
        distance = std::max(distance, extent / spread - seen.z);
    }
    touchZoomSliderVal = kOpeningZoom;
    // Solved backwards from what follows: for a distance of 38 this stores 40 - 15 = 25, waking
    // makes it 40, and the zoom of 0.95 gives 38 again.
    maxRadius = distance / kOpeningZoom - kExtraRadius;
}

// Widens the bounds in place, so it must happen once per rig. The header's defaults become -9 to 9
// in x, -10 to 10 in z, and a farthest distance of 45.
void CameraControl::OnWake() {
    instance = this;
    minPosX -= kBoundsMargin.x;
    maxPosX += kBoundsMargin.x;
    minPosZ -= kBoundsMargin.y;
    maxPosZ += kBoundsMargin.y;
    maxRadius += kExtraRadius;
    enableTouchZoom = enableTouchRotate = enableTouchPan = true;
    GameControlQN::onBattleStartE.Subscribe(this, &CameraControl::OnBattleStart);
}

/// Every round opens with a zoom back to `lastZoomPosition`.
void CameraControl::OnBattleStart() {
    // Uses the widened `maxRadius`: a fight radius of 27 with 45 gives 0.6. Without a fight radius
    // the earlier position stays.
    if (fightRadius) lastZoomPosition = Clamp01(*fightRadius / maxRadius);
}

// Clears the input switches, so whatever turns some of them on again has to run later, as
// `DesktopCameraInput` does. Panning by touch keeps the value from waking.
void CameraControl::OnStart() {
    SetUpCameras();
    enableKeyRotate = enableKeyPanning = enableMouseWheelZoom = enableMousePanning = false;
    enableTouchZoom = enableTouchRotate = false;
    maxRotateAngle = kSteepestPitch;
    ReadOptions();
    options::onSavedE.Subscribe(this, &CameraControl::ReadOptions);
    // Clamps the starting zoom and passes it to the slider; the camera itself moves only in
    // `ApplyZoom`, which a shop screen skips.
    SetZoom(touchZoomSliderVal);
    if (!IsShop()) ApplyZoom();
}

// The action camera is optional, but the main camera is used without a check and must be set. The
// dummy is made here when the scene gives none, because `PlaceActionCam` relies on it.
void CameraControl::SetUpCameras() {
    if (!actionCamDummyT) actionCamDummyT = Object::Create("ActionCamDummy", object());
    const LayerMask shown = ~(MaskOf(LayerManager::ui) | MaskOf(LayerManager::unitAIInv));
    mainCam->layerMask = shown;
    if (actionCam) {
        actionCam->SetEnabled(false);
        actionCam->layerMask = shown;
        actionCam->depth = 1;
        if (AudioManager::instance) AudioManager::SetMusicSourceToListener(actionCam->object());
    }
    actionCamDistance = kShoulderDistance;

    if (UIWidgets::instance && UIWidgets::instance->shieldCam) {
        Object& eye = mainCam->object();
        Instantiate(UIWidgets::instance->shieldCam, eye.Position(), eye.Rotation(), Ref<Object>(eye));
    }
}

// Runs at the start and again whenever options are saved, so it must stay repeatable. A stored
// value of 0.5 gives a pan speed of 3.5 and zoom and turn speeds of 1; the pan option drives both
// panning and turning.
void CameraControl::ReadOptions() {
    options::kPostEffects.EnsureStored();
    if (const Ref<PostEffects> grading = mainCam->Get<PostEffects>()) grading->SetEnabled(options::kPostEffects.IsOn());

    options::kZoomSpeed.EnsureStored();
    options::kPanSpeed.EnsureStored();
    panSpeed = 1 + 5 * options::kPanSpeed.Value();
    zoomSpeed = touchZoomSpeed = 0.75F + 0.5F * options::kZoomSpeed.Value();
    rotateSpeed = 0.75F + 0.5F * options::kPanSpeed.Value();
    Log::Debug(fmt::format("Zoom Speed: {}", zoomSpeed));
    Log::Debug(fmt::format("Touch Zoom Speed: {}", touchZoomSpeed));
    Log::Debug(fmt::format("Rotate Speed: {}", rotateSpeed));
    Log::Debug(fmt::format("Rotation Speed: {}", rotateSpeed));

    // Only an overwatch shot gets the close view.
    options::kActionCam.EnsureStored();
    if (GameControlQN::instance) GameControlQN::instance->actionCamFrequency = 0;
}

void CameraControl::Enable() {
    if (instance) instance->SetEnabled(true);
}

void CameraControl::Disable() {
    if (instance) instance->SetEnabled(false);
}

// While the close view is up the main camera is disabled, so the answer changes with
// `ShowActionCam`. Callers should ask again rather than keep the result.
Ref<Camera> CameraControl::GetActiveCamera() {
    if (!instance) return Camera::Main();
    return instance->mainCam->IsEnabled() ? instance->mainCam : instance->actionCam;
}

bool CameraControl::IsShop() { return UIWidgets::instance && UIWidgets::instance->isShopScreen; }

void CameraControl::OnFrame() {
    if (Input::Of(Key::C).pressed) StopActionCam();
    // Battle time would slow or freeze the camera together with the units, so below normal speed a
    // fixed step takes its place.
    deltaT_ = Clock::TimeScale() < 1 ? kSlowMotionStep : Clock::RealDeltaTime();
    // A glide or a lock takes the whole frame, so panning, turning and zooming wait until it ends.
    if (isLerping || lerpLockEnabled) Glide();
    else HandleInput();
    object().SetPosition(WithinBounds(object().Position()));
}

Vec3 CameraControl::WithinBounds(Vec3 point) const {
    return {Clamp(point.x, minPosX, maxPosX), point.y, Clamp(point.z, minPosZ, maxPosZ)};
}

// Gliding

void CameraControl::Glide() {
    // Forgets the finger's place, or the first drag after the glide would be measured from where
    // the finger was before it.
    lastTouchPos_.reset();
    if (!lerpTarget) {
        disableLerpLock();
        return;
    }
    const Vec3 from = object().Position();
    // The target is clamped as the pivot is. A unit outside the bounds could otherwise never be
    // reached, and `isLerping` would keep blocking input.
    const Vec3 to = WithinBounds(lerpTarget->Position());
    // Arrival ends a plain glide, while a lock keeps the pivot following a target that moves on.
    if (std::abs(from.x - to.x) < kGlideTolerance.x && std::abs(from.z - to.z) < kGlideTolerance.y) isLerping = false;
    if (!isLerping && !lerpLockEnabled) return;
    const float share = SmoothRamp(0, 1, Clock::DeltaTime() * kGlideRate);
    object().SetPosition({Lerp(from.x, to.x, share), from.y, Lerp(from.z, to.z, share)});
}

bool CameraControl::MayGlide() { return !IsShop() && GameControlQN::IsPlayerTurn(); }

void CameraControl::LerpToUnit(Ref<UnitQN> targetUnit) {
    if (targetUnit && !targetUnit->isContainer) LerpToUnitAlways(targetUnit);
}

// A refused unit leaves a glide that is already under way untouched.
void CameraControl::LerpToUnitAlways(Ref<UnitQN> targetUnit) {
    if (!targetUnit || targetUnit->neverCameraLerpTarget || targetUnit->IsStunned()) return;
    if (targetUnit->IsVisibleToPlayer()) LerpToTargetPoint(targetUnit->object());
}

void CameraControl::LerpToTargetPoint(Ref<Object> targetPoint) {
    if (!targetPoint || !MayGlide()) return;
    lerpTarget = targetPoint;
    isLerping = true;
}

// A lock is not cleared here; the next `Glide` finds no target and releases it.
void CameraControl::StopLerping() {
    lerpTarget = nullptr;
    isLerping = false;
}

// Needs a `lerpTarget` to last: without one, `Glide` drops the lock in the next frame.
void CameraControl::EnableLerpLock() {
    if (MayGlide() && GameControlQN::instance->dynamicCamEnabled) isLerping = lerpLockEnabled = true;
}

// Keeps `lerpTarget`, so a later `EnableLerpLock` follows the same object again.
void CameraControl::disableLerpLock() { isLerping = lerpLockEnabled = false; }

// The close view of an attack

void CameraControl::ActionCam(Ref<Tile> attacker, Ref<Tile> target) {
    // The routine and its helpers use `actionCam` without checking it, so a rig without one must
    // stop here.
    if (instance && instance->actionCam) instance->StartRoutine(instance->ActionCamRoutine(attacker, target));
}

// Sets the flag only while the view is up; a leftover request would close the next view at once.
void CameraControl::StopActionCam() {
    if (ActionCamInAction()) instance->stopActionCam = true;
}

bool CameraControl::ActionCamInAction() { return instance && instance->actionCamActivated; }

// Places the camera, shows it, waits for the action or a stop request, then restores the main
// view. The first routine alone owns the waiting and the restoring.
Routine CameraControl::ActionCamRoutine(Ref<Tile> attacker, Ref<Tile> target) {
    enableTouchZoom = enableTouchRotate = false;
    PlaceActionCam(*attacker, *target);
    // A second shot shares the view that is up: hiding the overlays again would remember them as hidden for good.
    if (actionCamActivated) co_return;
    UnitQN::onActionCompletedE.Subscribe(this, &CameraControl::OnActionCompleted);
    actionInProgress = true;
    ShowActionCam(true);

    while (actionInProgress && !stopActionCam) co_await NextFrame();
    // A stop request skips this delay, but one that arrives during it does not shorten it and is
    // cleared below.
    if (!stopActionCam) co_await Seconds(actionCamDelay);

    stopActionCam = false;
    ShowActionCam(false);
    if (UnitControl::selectedUnit) UnitControl::selectedUnit->SimulateClickOnCharacter();
    else Log::Info("Active character is null after action cam enabled");
}

// The dummy stands on the attacker's tile facing the target, so the offset turns with the line of
// attack. The side is random, and the offset comes to about 0.60 sideways, 2.81 up and 2.00 back
// at a distance of 3.5.
void CameraControl::PlaceActionCam(const Tile& attacker, const Tile& target) {
    actionCamDummyT->SetPosition(attacker.pos);
    actionCamDummyT->LookAt(target.pos);
    const float side = Decor::Range(-1.0F, 1.0F) > 0 ? 1 : -1;
    const Vec3 offset = (kShoulderOffset * Vec3{side, 1, 1}).Normalized() * actionCamDistance;
    actionCam->object().SetPosition(actionCamDummyT->WorldPose().Apply(offset));
    actionCam->object().LookAt(target.pos);
}

// Calls must come in pairs, shown and then hidden, since the overlay is disabled and enabled again
// around the view.
void CameraControl::ShowActionCam(bool shown) {
    actionCamActivated = shown;
    actionCam->SetEnabled(shown);
    mainCam->SetEnabled(!shown);
    enableTouchPan = !shown;

    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (!hub) return;
    if (shown) {
        hub->TempDisableUnitOverlay();
        hub->HideHUD();
    } else {
        hub->TempReEnableUnitOverlay();
        hub->ShowHUD();
    }
}

// The first completed action of any unit counts, and unsubscribing keeps later ones from starting
// another countdown.
void CameraControl::OnActionCompleted(Ref<UnitQN> /*unit*/) {
    UnitQN::onActionCompletedE.Unsubscribe(this);
    StartRoutine(DoOnActionCompleted());
}

Routine CameraControl::DoOnActionCompleted() {
    co_await Seconds(kActionLinger);
    actionInProgress = false;
}

// Has to run after the rig's own `OnStart`, which clears these three switches. Panning at the
// window's edges stays off.
void DesktopCameraInput::OnStart() {
    if (Device::Current().platform != Platform::Desktop) return;
    const Ref<CameraControl> rig = Get<CameraControl>();
    rig->enableKeyRotate = rig->enableKeyPanning = rig->enableMouseWheelZoom = true;
}

} // namespace sixfold
