#pragma once

#include <string>

#include "engine/core/actions.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/data/asset.h"

namespace sixfold {

struct AudioClip;

/// Plays at `InterfaceSoundVolume`. An unset clip plays nothing.
void PlayInterfaceSound(const Asset<AudioClip>& clip);
/// The preference "Sound", the effects volume that the options keep from 0 to 1, or full volume without it.
float InterfaceSoundVolume();
/// Each clip that `PlayInterfaceSound` is given, heard or not, so that a silent game can still tell what a control
/// said.
inline Event<Asset<AudioClip>> onInterfaceSoundE;

/// Makes its object's rectangle take the pointer, and keeps presses from whatever lies behind it. The base of every
/// control. Several may share an object: all of them hear the pointer, and one that is not interactable locks all.
///
/// Disabling the component lets the pointer through; `SetInteractable(false)` still blocks it but reacts to nothing.
class TouchArea : public Component {
public:
    static void Describe(Schema<TouchArea>& schema);

    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Enabled, interactable and visible.
    bool TakesInput() const;
    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }

    // What the pointer does; code may do the same. All but leaving and releasing need `TakesInput`.
    void Hover(bool isOver);
    void Press(bool isDown);
    void Click();
    void Drop();
    void BeginDrag();

    /// False for a control that only shows a value and lets the pointer through.
    virtual bool CatchesPointer() const { return true; }
    /// A drag or the wheel goes to the nearest touch area, from the one under the pointer upwards, that takes it.
    /// A drag that is taken is no click.
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }
    /// `moved` is in canvas units.
    virtual void OnDrag(Vec2 /*moved*/) {}
    virtual void OnScroll(float /*notches*/) {}

    Actions onClick;
    Actions onPress;
    Actions onRelease;
    Actions onHoverOver;
    Actions onHoverOut;
    /// A drag that began on another object ended here.
    Actions onDrop;
    /// The pointer, pressed here, has started to move.
    Actions onDragStart;
    /// `onPress` and `onRelease` in one list, run with true and false; likewise for hovering.
    Actions onPressChange;
    Actions onHoverChange;

    /// Shown beside the pointer after it has rested here.
    std::string tooltip;
    Asset<AudioClip> clickSound;
    Asset<AudioClip> hoverSound;

protected:
    void OnEnable() override { ShowState(); }
    void OnDisable() override { ShowState(); }

    /// Enabled, and locked neither by itself nor by a touch area beside it.
    bool IsUsable() const;
    /// Shows the state by the shade of the object's widget.
    void ShadeByState();

    virtual void OnClick() {}
    virtual void OnPress(bool /*isDown*/) {}
    virtual void OnDrop() {}
    virtual void OnDragStart() {}
    /// Called when it is hovered, pressed, enabled or made interactable, and when that ends.
    virtual void ShowState() {}

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

/// The touch areas of an object that the pointer can hit.
std::vector<Ref<TouchArea>> TouchAreasOf(const Object& object);

/// Lets the pointer move a window about; it cannot be lost off the screen.
class Draggable final : public TouchArea {
public:
    static void Describe(Schema<Draggable>& schema);

    bool TakesDrag() const override { return true; }
    void OnDrag(Vec2 moved) override;

    /// What moves; its own object when unset.
    Ref<Object> target;
};

} // namespace sixfold
