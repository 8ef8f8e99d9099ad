/*
 * Merges mouse, touches and controller stick into one pointer and turns its movements into hover,
 * press, drag, click, drop and scroll calls on touch areas. Once per step the devices are read
 * into a point and at most one edge, the object under the point is looked up, and then the press,
 * drag or release acts on that result. All of it shares the one static `pointer`, which the
 * `Cursor` functions and the painting read as the last step left it. Calls into controls may
 * change the interface, so lists are copied before they are walked and the lookup is repeated
 * after a release.
 */
#include "engine/widgets/pointer.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/label.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/picture.h"
#include "engine/widgets/touch_area.h"

namespace sixfold {
namespace {

const RegisterComponents<VirtualCursor> registered;

/// In canvas units: a press that moves less is still a click.
constexpr float kDragThreshold = 10;
/// Under a pointer at rest the interface is looked at only this often.
constexpr float kRestingLookInterval = 0.15F;
constexpr float kTooltipDelay = 0.45F;
constexpr Vec2 kTooltipOffset{0, 8};
constexpr float kStickDeadZone = 0.2F;
constexpr float kNotchesPerSecond = 10;
constexpr Vec2 kCarriedIconSize{48, 48};

enum class Mover { None, Mouse, Finger, Pad };
enum class Edge { None, Down, Up, Cancel };

struct Pointer {
    Mover mover = Mover::None;
    Vec2 point;
    /// The touch that it follows while one is down.
    std::optional<int> finger;
    // Lasts for one step. When several sources set it in the same step, the last one to write
    // wins.
    Edge edge = Edge::None;
    bool held = false;
    float sinceLook = 0;

    // `hoveredAreas` holds the touch areas of `hovered`, so `Look` replaces the two together.
    Ref<Object> hovered;
    std::vector<Ref<TouchArea>> hoveredAreas;
    float hoverTime = 0;
    Ref<Object> tooltip;

    // Taken from the hovered pair when the press begins, so that the drag and the release still
    // reach the pressed control after the pointer has left it.
    Ref<Object> pressed;
    std::vector<Ref<TouchArea>> pressedAreas;
    /// Where the press began, and after that where the drag was last seen.
    Vec2 dragPoint;
    bool dragging = false;
    Ref<TouchArea> dragTaker;

    std::string icon;
    Color iconColor;
    // The scene count at the time the icon was set. Once the count differs, `Cursor::Icon` drops
    // the icon.
    int iconScene = 0;
    // In the order they were enabled; the last one steers.
    std::vector<Ref<VirtualCursor>> virtualCursors;
};

Pointer pointer;
Event<> pressOverNothing;
const RestartHook forgetPointer([] {
    pointer = {};
    pressOverNothing = {};
});

/// What a control does may destroy the others of the list, or change the pointer's list it came from: hence the copy.
template <class Action>
void ForEachAlive(std::vector<Ref<TouchArea>> areas, // NOLINT(performance-unnecessary-value-param)
                  Action action) {
    for (const Ref<TouchArea> area : areas) {
        if (area) Guarded("a control", [&] { action(*area); });
    }
}

// Climbs from the object through its parents. An area that could take the input but is not taking
// any now is passed over, so an outer one may get it instead.
Ref<TouchArea> NearestTaker(Ref<Object> object, bool (TouchArea::*takes)() const) {
    for (; object; object = object->Parent()) {
        for (const Ref<TouchArea> area : TouchAreasOf(*object)) {
            if (((*area).*takes)() && area->TakesInput()) return area;
        }
    }
    return nullptr;
}

void ReadMouseAndFingers() {
    // A mouse at rest changes nothing, so it does not take the pointer back from the controller.
    if (Input::MouseDelta() != Vec2{} && !pointer.finger) {
        pointer.mover = Mover::Mouse;
        pointer.point = Input::MousePosition();
    }
    for (const Touch& touch : Input::Touches()) {
        // Only a touch that begins now can be taken up, so a second finger already down does not
        // take over when the first one lifts. The check of the edge keeps a touch that begins in
        // the step of that lift from overwriting its `Up`.
        if (!pointer.finger && touch.phase == TouchPhase::Began && pointer.edge == Edge::None) {
            pointer.finger = touch.finger;
            pointer.mover = touch.finger == Touch::kMouseFinger ? Mover::Mouse : Mover::Finger;
            pointer.edge = Edge::Down;
        }
        if (pointer.finger != touch.finger) continue;
        pointer.point = touch.position;
        if (touch.phase == TouchPhase::Ended) {
            pointer.finger.reset();
            pointer.edge = Edge::Up;
        }
    }
}

// A tilt of length 0.5 comes out with length 0.25, and one of 0.19 as exactly zero, which
// `ReadPad` relies on to recognise a stick at rest.
Vec2 Tilt(PadAxis across, PadAxis up) {
    const Vec2 tilt{Input::Of(across), Input::Of(up)};
    // Squared, for fine aim near the middle.
    return tilt.Length() < kStickDeadZone ? Vec2{} : tilt * std::min(tilt.Length(), 1.0F);
}

void ReadPad() {
    // When the last virtual cursor goes while the controller has the pointer, the pointer vanishes
    // and a press under way is cancelled rather than clicked.
    if (pointer.virtualCursors.empty()) {
        if (pointer.mover != Mover::Pad) return;
        pointer.mover = Mover::None;
        pointer.edge = Edge::Cancel;
        return;
    }
    const VirtualCursor& cursor = *pointer.virtualCursors.back();
    const Vec2 tilt = Tilt(PadAxis::LeftX, PadAxis::LeftY);
    const ButtonState button = cursor.clicks ? Input::Of(PadButton::A) : ButtonState{};
    // A finger that is down has priority, and an idle controller leaves the pointer to whichever
    // device moved it last.
    if (pointer.finger || (tilt == Vec2{} && !button.pressed && !button.released)) return;

    // A point of exactly (0, 0) counts as not placed yet, and the pointer starts from the middle
    // of the screen.
    if (pointer.point == Vec2{}) pointer.point = Screen::Size() / 2;
    const Vec2 point = pointer.point + tilt * (cursor.speed * Canvas::Scale() * Clock::RealDeltaTime());
    pointer.point = {Clamp(point.x, 1.0F, Screen::Size().x - 1), Clamp(point.y, 1.0F, Screen::Size().y - 1)};
    // The first press only shows where the pointer is.
    if (std::exchange(pointer.mover, Mover::Pad) != Mover::Pad) return;
    if (button.pressed) pointer.edge = Edge::Down;
    if (button.released) pointer.edge = Edge::Up;
}

// Also restarts the delay, so after a press or a change of object the full time must pass again.
void HideTooltip() {
    pointer.hoverTime = 0;
    Destroy(std::exchange(pointer.tooltip, nullptr));
}

void UpdateTooltip() {
    pointer.hoverTime += Clock::RealDeltaTime();
    if (pointer.tooltip || pointer.hoverTime < kTooltipDelay || pointer.dragging) return;
    for (const Ref<TouchArea> area : pointer.hoveredAreas) {
        if (!area || area->tooltip.empty()) continue;
        pointer.tooltip = Instantiate(Templates::Find("ui/Tooltip"));
        const Ref<Label> label = pointer.tooltip->GetInTree<Label>();
        label->text = area->tooltip;

        // Above its control, or below one that is near the top of the screen.
        const Rect control = Canvas::ScreenRect(pointer.hovered);
        // On a screen 1080 pixels high, a control whose top lies above 810 gets its tooltip below.
        const bool below = control.Max().y > Screen::Size().y * 0.75F;
        const Ref<Object> box = label->object().Parent();
        // The pivot is on the side that faces the control, so a longer text grows away from it.
        box->Get<Widget>()->pivot = below ? Anchor::Top : Anchor::Bottom;
        Canvas::MoveTo(box, {control.Center().x, below ? control.y : control.Max().y},
                       below ? -kTooltipOffset : kTooltipOffset);
        return;
    }
}

void Look() {
    pointer.sinceLook = 0;
    // Without a mover nothing is hit, which ends the hover of whatever was under the pointer.
    const Ref<Object> hit = pointer.mover == Mover::None ? nullptr : Canvas::ObjectAt(pointer.point);
    if (!hit.IsSame(pointer.hovered)) {
        HideTooltip();
        pointer.hovered = hit;
        ForEachAlive(pointer.hoveredAreas, [](TouchArea& area) { area.Hover(false); });
        pointer.hoveredAreas = hit ? TouchAreasOf(*hit) : std::vector<Ref<TouchArea>>{};
    }
    // Told again at every look, since a control may have been enabled or disabled under the pointer.
    ForEachAlive(pointer.hoveredAreas, [](TouchArea& area) { area.Hover(true); });
}

// Relies on the `Look` that `StepPointer` makes in the same step, since it takes over what is
// hovered as it stands.
void Press() {
    HideTooltip();
    pointer.pressed = pointer.hovered;
    pointer.pressedAreas = pointer.hoveredAreas;
    pointer.dragPoint = pointer.point;
    ForEachAlive(pointer.pressedAreas, [](TouchArea& area) { area.Press(true); });
}

// Until the threshold is reached `dragPoint` stays where the press began, so small moves add up.
// At a canvas scale of 2, 19 pixels are 9.5 units and do nothing, while 20 pixels start the drag,
// and the first `OnDrag` receives all 10 units.
void Drag() {
    const Vec2 moved = (pointer.point - pointer.dragPoint) / Canvas::Scale();
    if (!pointer.dragging) {
        if (moved.Length() < kDragThreshold) return;
        pointer.dragging = true;
        pointer.dragTaker = NearestTaker(pointer.pressed, &TouchArea::TakesDrag);
        ForEachAlive(pointer.pressedAreas, [](TouchArea& area) { area.BeginDrag(); });
    }
    // Moves on even while the taker takes no input, so the content does not jump when it does so
    // again.
    pointer.dragPoint = pointer.point;
    if (pointer.dragTaker && pointer.dragTaker->TakesInput()) pointer.dragTaker->OnDrag(moved);
}

// The press is cleared from `pointer` before any control is called, so what a control does already
// finds it over.
void Release(bool cancelled) {
    const Ref<Object> pressed = std::exchange(pointer.pressed, nullptr);
    const bool dragged = std::exchange(pointer.dragging, false);
    const bool dragWasTaken = static_cast<bool>(std::exchange(pointer.dragTaker, nullptr));
    std::vector<Ref<TouchArea>> areas = std::exchange(pointer.pressedAreas, {});
    // A control that came on after the press began was not pressed, and is not clicked.
    std::erase_if(areas, [](Ref<TouchArea> area) { return !area || !area->IsPressed(); });
    ForEachAlive(areas, [](TouchArea& area) { area.Press(false); });
    if (cancelled || !pressed || dragWasTaken) return;

    // A drag that nothing took still clicks when it ends on the object where it began. Ending
    // elsewhere, it drops on the areas under the pointer.
    if (pointer.hovered == pressed) ForEachAlive(areas, [](TouchArea& area) { area.Click(); });
    else if (dragged) ForEachAlive(pointer.hoveredAreas, [](TouchArea& area) { area.Drop(); });
}

void Scroll() {
    const float notches = Cursor::ScrollNotches();
    if (notches == 0) return;
    if (const Ref<TouchArea> taker = NearestTaker(pointer.hovered, &TouchArea::TakesScroll)) taker->OnScroll(notches);
}

void StepPointer() {
    const Vec2 before = pointer.point;
    pointer.edge = Edge::None;
    ReadMouseAndFingers();
    ReadPad();
    const auto letsGo = [](const InputEvent& event) { return std::holds_alternative<ReleaseAllEvent>(event); };
    // Comes after the devices are read, so it overrides a `Down` or `Up` of the same step.
    if (std::ranges::any_of(Input::Events(), letsGo)) pointer.edge = Edge::Cancel;
    // `Up` and `Cancel` both end the hold; a step without an edge leaves it as it was.
    if (pointer.edge != Edge::None) pointer.held = pointer.edge == Edge::Down;

    pointer.sinceLook += Clock::RealDeltaTime();
    const bool moved = pointer.point != before;
    if (moved || pointer.edge != Edge::None || pointer.sinceLook >= kRestingLookInterval) Look();
    // Subscribers may change what lies under the pointer, so it is looked up again and the press
    // goes to what is there now.
    if (pointer.edge == Edge::Down && !pointer.hovered && pressOverNothing.HasSubscribers()) {
        pressOverNothing.Raise();
        Look();
    }

    if (pointer.edge == Edge::Down) Press();
    else if (moved && pointer.pressed) Drag();
    if (pointer.edge == Edge::Up || pointer.edge == Edge::Cancel) {
        Release(pointer.edge == Edge::Cancel);
        // A lifted finger hovers over nothing.
        if (pointer.mover == Mover::Finger) pointer.mover = Mover::None;
        Look();
    }
    Scroll();
    UpdateTooltip();
}

const FrameSystem pointerSystem(Phase::Interface, "pointer", StepPointer);

/// `spot` is the point of the picture, in shares from its lower left, that lies on the pointer.
void PaintAtPointer(Overlay& overlay, const std::string& name, Vec2 size, Vec2 spot, Color color) {
    Placement placement = PlacementOf(nullptr);
    // At a scale of 2, a 48 unit picture with its spot in the middle starts 48 pixels left of and
    // below the pointer.
    placement.basis.origin = pointer.point - size * spot * Canvas::Scale();
    Painter painter(overlay, placement);
    PaintPicture(painter, name, size, color);
}

} // namespace

void PaintPointer(Overlay& overlay) {
    // Drawn first, to lie beneath the coloured one as a shadow: its spot puts it about 1.9 units
    // to the right and 2.9 down. Without an icon the name is empty and neither call draws
    // anything.
    PaintAtPointer(overlay, Cursor::Icon(), kCarriedIconSize, {0.46F, 0.56F}, kBlack);
    PaintAtPointer(overlay, Cursor::Icon(), kCarriedIconSize, {0.5F, 0.5F}, pointer.iconColor);
    if (pointer.mover == Mover::Pad) PaintAtPointer(overlay, "pointer", PictureSize("pointer"), {0, 1}, kWhite);
}

Vec2 Cursor::ScreenPoint() { return pointer.point; }

Ref<Object> Cursor::HoveredObject() { return pointer.hovered; }

bool Cursor::WasPressed() { return pointer.edge == Edge::Down; }

Event<>& Cursor::PressOverNothing() { return pressOverNothing; }

bool Cursor::WasReleased() { return pointer.edge == Edge::Up; }

bool Cursor::IsHeld() { return pointer.held; }

bool Cursor::IsPresent() { return pointer.mover != Mover::None; }

bool Cursor::IsMovedByPad() { return pointer.mover == Mover::Pad; }

// The right stick counts only while the controller moves the pointer. Full tilt adds ten notches a
// second, spread over the frames by their length.
float Cursor::ScrollNotches() {
    const float tilt = IsMovedByPad() ? Tilt(PadAxis::RightX, PadAxis::RightY).y : 0;
    return Input::Wheel() + tilt * kNotchesPerSecond * Clock::RealDeltaTime();
}

void Cursor::SetIcon(std::string spriteName, Color color) {
    pointer.icon = std::move(spriteName);
    pointer.iconColor = color;
    pointer.iconScene = Scenes::EnteredCount();
}

// The icon is cleared when it is next asked for, not when the scene changes, so read it through
// here rather than from `pointer.icon`.
const std::string& Cursor::Icon() {
    if (pointer.iconScene != Scenes::EnteredCount()) pointer.icon.clear();
    return pointer.icon;
}

void VirtualCursor::Describe(Schema<VirtualCursor>& schema) {
    schema.Field("speed", &VirtualCursor::speed).Field("clicks", &VirtualCursor::clicks);
}

// A cursor enabled later takes over the steering, and hands it back to the one before when it is
// disabled.
void VirtualCursor::OnEnable() { pointer.virtualCursors.emplace_back(this); }

void VirtualCursor::OnDisable() { std::erase(pointer.virtualCursors, this); }

} // namespace sixfold
