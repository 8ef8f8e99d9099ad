/*
 * Turns pointer events into state, sounds and actions for a control, and moves windows by
 * dragging. Each entry point first asks whether the control takes input, then updates what is
 * shown, calls the virtual hook of the derived class and last runs the actions set on the
 * component. Areas that share an object are consulted together, so one locked area locks its
 * neighbours.
 */
#include "engine/widgets/touch_area.h"

#include "engine/audio/audio_device.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/widget.h"

namespace sixfold {
namespace {

const RegisterComponents<TouchArea, Draggable> registered;

constexpr float kPressedShade = 0.75F;
constexpr float kDisabledShade = 0.5F;

} // namespace

void PlayInterfaceSound(const Asset<AudioClip>& clip) {
    // Raised before the device is looked for, so listeners hear of the clip even where there is no
    // audio.
    if (clip) onInterfaceSoundE.Raise(clip);
    AudioDevice* device = AudioDevice::Current();
    if (clip && device) device->Play(*clip, InterfaceSoundVolume(), false);
}

float InterfaceSoundVolume() { return Prefs().GetSetting("Sound", 0, 1, 1); }

std::vector<Ref<TouchArea>> TouchAreasOf(const Object& object) {
    std::vector<Ref<TouchArea>> areas;
    for (const auto& component : object.Components()) {
        auto* area = dynamic_cast<TouchArea*>(component.get());
        // Being interactable is no condition here: a locked area is still listed, and so still
        // blocks what lies behind it.
        if (area && area->IsEnabled() && area->CatchesPointer()) areas.emplace_back(area);
    }
    return areas;
}

void TouchArea::Describe(Schema<TouchArea>& schema) {
    schema.Field("interactable", &TouchArea::interactable_)
        .Field("onClick", &TouchArea::onClick)
        .Field("onPress", &TouchArea::onPress)
        .Field("onRelease", &TouchArea::onRelease)
        .Field("onHoverOver", &TouchArea::onHoverOver)
        .Field("onHoverOut", &TouchArea::onHoverOut)
        .Field("onDrop", &TouchArea::onDrop)
        .Field("onDragStart", &TouchArea::onDragStart)
        .Field("onPressChange", &TouchArea::onPressChange)
        .Field("onHoverChange", &TouchArea::onHoverChange)
        .Field("tooltip", &TouchArea::tooltip)
        .Field("clickSound", &TouchArea::clickSound)
        .Field("hoverSound", &TouchArea::hoverSound)
        .Handler("Click", &TouchArea::Click)
        .Handler("SetInteractable", &TouchArea::SetInteractable);
}

void TouchArea::SetInteractable(bool interactable) {
    if (std::exchange(interactable_, interactable) != interactable) ShowState();
}

bool TouchArea::IsUsable() const {
    // Only areas that catch the pointer have a say, so a read-only slider on the same object locks
    // nothing.
    return IsEnabled() && std::ranges::all_of(TouchAreasOf(object()), [](auto area) { return area->interactable_; });
}

bool TouchArea::TakesInput() const { return IsUsable() && IsObjectShown(object()); }

void TouchArea::ShadeByState() {
    const Ref<Widget> widget = Get<Widget>();
    if (!widget) return;
    if (!IsUsable()) widget->shade = kDisabledShade;
    else widget->shade = pressed_ ? kPressedShade : 1;
}

void TouchArea::Hover(bool isOver) {
    // Entering needs `TakesInput`, but leaving passes regardless, or a control locked under the
    // pointer would stay hovered. Calling this with true on a locked control also ends its
    // hovering.
    isOver = isOver && TakesInput();
    if (std::exchange(hovered_, isOver) == isOver) return;
    ShowState();
    if (isOver) PlayInterfaceSound(hoverSound);
    (isOver ? onHoverOver : onHoverOut).Run(object(), isOver);
    onHoverChange.Run(object(), isOver);
}

void TouchArea::Press(bool isDown) {
    isDown = isDown && TakesInput();
    // Repeated calls with the same state stop here, so the actions run once per change. `pressed_`
    // is already new when they run, and they may ask for it.
    if (std::exchange(pressed_, isDown) == isDown) return;
    ShowState();
    OnPress(isDown);
    (isDown ? onPress : onRelease).Run(object(), isDown);
    onPressChange.Run(object(), isDown);
}

void TouchArea::Click() {
    if (!TakesInput()) return;
    PlayInterfaceSound(clickSound);
    // The control's own reaction comes before the actions, which therefore see its result.
    OnClick();
    onClick.Run(object());
}

void TouchArea::Drop() {
    if (!TakesInput()) return;
    OnDrop();
    onDrop.Run(object());
}

void TouchArea::BeginDrag() {
    if (!TakesInput()) return;
    OnDragStart();
    onDragStart.Run(object());
}

void Draggable::Describe(Schema<Draggable>& schema) { schema.Inherit<TouchArea>().Field("target", &Draggable::target); }

void Draggable::OnDrag(Vec2 moved) {
    const Ref<Object> moving = target ? target : object();
    Vec2 pixels = moved * Canvas::Scale();
    const Rect rect = Canvas::ScreenRect(moving);
    // The rectangle is tried at its new place, and whatever shift it needs to stay on the screen
    // is added to the movement.
    pixels += ShiftOntoScreen({rect.x + pixels.x, rect.y + pixels.y, rect.width, rect.height});
    const Basis parent = PlacementOf(moving->Parent()).basis;
    // `Local` takes a point, not a direction, so the movement is added to the parent's origin to
    // get the shift in the parent's own units, which is what the local position is in.
    const Vec2 shift = parent.Local(parent.origin + pixels);
    moving->SetLocalPosition(moving->LocalPosition() + Vec3{shift.x, shift.y, 0});
}

} // namespace sixfold
