#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

/// A scene object that a screen treats as one item of a list.
struct WidgetsItem {
    Ref<Object> rootObj;

protected:
    /// An active copy of `rootObj` under the same parent, moved by the offset.
    Ref<Object> CloneObject(const std::string& name, Vec3 posOffset) const;
};

/// A button with its label, background and icon, found once by `Init`.
struct WidgetsButton : WidgetsItem {
    WidgetsButton() = default;
    explicit WidgetsButton(Ref<Object> object);

    /// The sprite on the object named "Icon" becomes the icon; the last other sprite the background.
    void Init();
    WidgetsButton CloneItem(const std::string& name, Vec3 posOffset) const;
    void ResetPosition();

    Ref<Button> uiButton;
    Ref<Label> label;
    Ref<Sprite> spriteBG, spriteIcon;
    Vec3 startingPos{};
};

/// An icon whose sprite is on the item's own object.
struct EffectItem : WidgetsItem {
    EffectItem() = default;
    explicit EffectItem(Ref<Object> object);

    void Init();
    EffectItem CloneItem(const std::string& name, Vec3 posOffset) const;

    Ref<Sprite> spIcon;
};

/// The position in `items` of the one that wraps `object`; 0 when none does.
template <class Items> int IndexOfItem(const Items& items, Ref<Object> object) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[i].rootObj == object) return i;
    }
    return 0;
}

} // namespace sixfold
