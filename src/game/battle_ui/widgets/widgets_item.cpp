/*
 * Builds list items by copying a scene object and then finding the widgets on the copy. CloneItem
 * makes the copy through CloneObject, and the item's constructor activates it and runs Init. An
 * item read from content holds only its root object, so Init must run before its other fields are
 * used.
 */
#include "game/battle_ui/widgets/widgets_item.h"

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"

namespace sixfold {

Ref<Object> WidgetsItem::CloneObject(const std::string& name, Vec3 posOffset) const {
    const Ref<Object> copy = Instantiate(rootObj, rootObj->Parent());
    copy->name = name;
    // The offset counts from the copied object, not from the previous copy, so a row spaced by 50
    // passes 50, 100 and 150.
    copy->SetLocalPosition(rootObj->LocalPosition() + posOffset);
    return copy;
}

WidgetsButton::WidgetsButton(Ref<Object> object) {
    rootObj = object;
    rootObj->SetActive(true);
    Init();
}

void WidgetsButton::Init() {
    uiButton = rootObj->Get<Button>();
    label = rootObj->GetInTree<Label>(Include::Inactive);
    for (const Ref<Sprite> sprite : rootObj->GetAllInTree<Sprite>(Include::Inactive)) {
        (sprite->object().name == "Icon" ? spriteIcon : spriteBG) = sprite;
    }
    // ResetPosition returns to the place recorded here, so running Init again after a move changes
    // that place.
    startingPos = rootObj->LocalPosition();
}

WidgetsButton WidgetsButton::CloneItem(const std::string& name, Vec3 posOffset) const {
    return WidgetsButton(CloneObject(name, posOffset));
}

void WidgetsButton::ResetPosition() { rootObj->SetLocalPosition(startingPos); }

EffectItem::EffectItem(Ref<Object> object) {
    rootObj = object;
    rootObj->SetActive(true);
    Init();
}

void EffectItem::Init() { spIcon = rootObj->Get<Sprite>(); }

EffectItem EffectItem::CloneItem(const std::string& name, Vec3 posOffset) const {
    return EffectItem(CloneObject(name, posOffset));
}

} // namespace sixfold
