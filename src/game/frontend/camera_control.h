#pragma once

#include <optional>

#include "engine/core/component.h"

namespace sixfold {

class Camera;
class Tile;
class UnitQN;
struct Touch;

/// The battle camera. Its object is the pivot that moves over the board and turns; the main camera is a child that
/// looks at it from behind. A second camera gives a close view of an attack.
class CameraControl final : public Component {
public:
    static void Describe(Schema<CameraControl>& schema);

    static inline Ref<CameraControl> instance;

    /// Windows switch the rig off while they are open. Harmless without one.
    static void Enable();
    static void Disable();
    static Ref<Camera> GetActiveCamera();

    static void ActionCam(Ref<Tile> attacker, Ref<Tile> target);
    static void StopActionCam();
    static bool ActionCamInAction();

    /// Glides happen only in the player's turn, and only to a unit that is seen and not stunned.
    void LerpToUnit(Ref<UnitQN> targetUnit);
    /// Also to a container.
    void LerpToUnitAlways(Ref<UnitQN> targetUnit);
    void LerpToTargetPoint(Ref<Object> targetPoint);
    void StopLerping();
    /// Keeps following the glide's target.
    void EnableLerpLock();
    void disableLerpLock();
    void OnActionCompleted(Ref<UnitQN> unit);

    /// Keeps the pivot over `area` (world x and z) and opens on all of it. For a rig that has not woken yet.
    void Frame(Rect area);

    Ref<Camera> mainCam;
    Ref<Camera> actionCam;
    Ref<Object> actionCamDummyT;

    // The pivot's bounds and the farthest distance; all five are widened on waking.
    float minPosX = -4;
    float maxPosX = 4;
    float minPosZ = -4;
    float maxPosZ = 4;
    float maxRadius = 30;
    float minRadius = 8;
    /// The distance that the view closes in to when the fight begins.
    std::optional<float> fightRadius;
    float minRotateAngle = 10;
    float maxRotateAngle = 89;

    float panSpeed = 8;
    float zoomSpeed = 2;
    float rotateSpeed = 5;

    bool enableKeyRotate = true;
    bool enableKeyPanning = true;
    bool enableMouseWheelZoom = true;
    bool enableMousePanning = false;
    int mousePanningZoneWidth = 0;
    bool enableTouchRotate = true;
    bool enableTouchPan = true;
    bool enableTouchZoom = true;

    // Held by the interface's buttons.
    bool rotateButtonLeftPressed = false;
    bool rotateButtonRightPressed = false;
    bool rotateButtonUpPressed = false;
    bool rotateButtonDownPressed = false;
    bool zoomInButtonPressed = false;
    bool zoomOutButtonPressed = false;

    /// The camera's distance as a fraction of `maxRadius`; mirrors the interface's zoom slider.
    float touchZoomSliderVal = 0;
    // Requests for a slow zoom; each is cleared when it has arrived.
    bool performInitialZoomOut = false;
    bool performZoomOut = false;
    bool performZoomBack = false;
    float lastZoomPosition = 0; ///< Where `performZoomBack` returns to.

    Ref<Object> lerpTarget;
    bool isLerping = false;
    bool lerpLockEnabled = false;

    float moveMagnitude = 0; ///< The speed of a drag, which coasts and dies away.
    Vec3 moveDir;
    float touchZoomSpeed = 0;

    float actionCamDistance = 5.5F;
    float actionCamDelay = 0.5F; ///< Seconds that the close view outlasts the action.
    bool actionCamActivated = false;
    bool stopActionCam = false;
    bool actionInProgress = false;

private:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;

    void OnBattleStart();
    void SetUpCameras();
    void ReadOptions();
    static bool IsShop();
    static bool MayGlide();
    void Glide();
    Vec3 WithinBounds(Vec3 point) const;

    // Input (camera_input.cpp)
    void HandleInput();
    void PanByTouch();
    void FollowDrag(const Touch& touch);
    void PanByKeys();
    void PanAtEdges();
    void Pan(Vec3 way, float amount);
    void RotateByTouch();
    void RotateByKeys();
    void RotateByButtons();
    void Rotate(float turn, float tilt, float margin);
    void ZoomByPinch();
    void ZoomByRamps();
    void ZoomByWheel();
    void ZoomByButtons();
    void MoveCloser(float distance);
    void SetZoom(float value);
    float Radius() const;
    void ApplyZoom();

    Routine ActionCamRoutine(Ref<Tile> attacker, Ref<Tile> target);
    void PlaceActionCam(const Tile& attacker, const Tile& target);
    void ShowActionCam(bool shown);
    Routine DoOnActionCompleted();

    std::optional<Vec2> lastTouchPos_;
    bool dragIsOnInterface_ = false;
    float deltaT_ = 1; ///< This frame's step, whatever the battle's speed.
};

/// Beside a `CameraControl`, after it: switches keys, sticks and the wheel back on where the device has them.
class DesktopCameraInput final : public Component {
private:
    void OnStart() override;
};

} // namespace sixfold
