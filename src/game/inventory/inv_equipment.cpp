/*
 * Keeps the items a hero wears and shows their models on the figure. `Equip` and `Unequip` lead to
 * `Replace`, which has `ShowModel` update the matching mounts, stores the new item and returns the
 * one that has no place here. The caller must take that item in, as the equipment no longer holds
 * it. Two small components dress a figure in random items and let go of whatever they displace.
 */
#include "game/inventory/inv_equipment.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/render/mesh_renderer.h"
#include "game/inventory/inv_database.h"

namespace sixfold {
namespace {

const RegisterComponents<InvAttachmentPoint, InvEquipment, EquipItems, EquipRandomItem> registered;

using Slot = InvBaseItem::Slot;

/// `None` has no entry.
int EntryOf(Slot slot) { return static_cast<int>(slot) - 1; }

} // namespace

void WarnOfUnknownItem(int itemID) { Log::Warning("Can't resolve the item ID of " + std::to_string(itemID)); }

void InvAttachmentPoint::Describe(Schema<InvAttachmentPoint>& schema) {
    schema.Field("slot", &InvAttachmentPoint::slot);
}

Ref<Object> InvAttachmentPoint::Attach(Ref<Object> model) {
    // The same template again keeps the existing copy, so no second object is made.
    if (model == model_) return copy_;

    Destroy(copy_);
    model_ = model;
    copy_ = model ? Instantiate(model, object()) : nullptr;
    if (copy_) copy_->SetLocalPose({});
    return copy_;
}

ItemPtr InvEquipment::Replace(Slot slot, const ItemPtr& item) {
    // `None` maps to entry -1 and ends here; emptying it just returns null.
    if (!HasIndex(items_, EntryOf(slot))) {
        if (item) Log::Warning("Can't equip \"" + item->Name() + "\" because it doesn't specify an item slot");
        return item;
    }
    const Asset<InvBaseItem> baseItem = item ? item->BaseItem() : nullptr;
    // Null passes this test and empties the slot. An item whose template can't be found passes too
    // and is stored without a model; `HasEquipped(slot)` then answers false.
    if (baseItem && baseItem->slot != slot) return item;

    ShowModel(slot, baseItem);
    return std::exchange(items_[EntryOf(slot)], item);
}

void InvEquipment::ShowModel(Slot slot, Asset<InvBaseItem> baseItem) {
    // Collected once, on first use: mounts added to the figure later are not seen, and those
    // destroyed since are skipped below.
    if (!attachments_) attachments_ = object().GetAllInTree<InvAttachmentPoint>();
    for (const Ref<InvAttachmentPoint> point : *attachments_) {
        if (!point || point->slot != slot) continue;
        const Ref<Object> model = point->Attach(baseItem ? baseItem->attachment : nullptr);
        if (const auto renderer = model ? model->Get<MeshRenderer>() : nullptr) {
            // `baseItem` is set here, because without it `Attach` gets null and returns null. The
            // tint is applied even when the copy was kept, since two templates can share a model
            // and differ in colour.
            renderer->OwnMaterial()->color = baseItem->color;
        }
    }
}

// Gives null when the slot was free, the former item when it was not, and `item` itself when it is
// refused: putting B on over A returns A.
ItemPtr InvEquipment::Equip(const ItemPtr& item) {
    if (!item) {
        Log::Debug("Item was Null - DEBUGGING CODE XXXXXXXXXXXXX");
        return nullptr;
    }
    if (!item->BaseItem()) {
        WarnOfUnknownItem(item->BaseItemID());
        return item;
    }
    return Replace(item->BaseItem()->slot, item);
}

// Goes by the slot kind, so it returns what was worn there, even if that is another instance than
// `item`.
ItemPtr InvEquipment::Unequip(const ItemPtr& item) {
    return item && item->BaseItem() ? Unequip(item->BaseItem()->slot) : item;
}

// Compares instances, so a second item of the same template doesn't count. Null is ruled out first
// because it would match an empty slot.
bool InvEquipment::HasEquipped(const ItemPtr& item) const { return item && Contains(items_, item); }

bool InvEquipment::HasEquipped(Slot slot) const {
    const ItemPtr item = GetItem(slot);
    return item && item->BaseItem();
}

ItemPtr InvEquipment::GetItem(Slot slot) const {
    return HasIndex(items_, EntryOf(slot)) ? items_[EntryOf(slot)] : nullptr;
}

void EquipItems::Describe(Schema<EquipItems>& schema) { schema.Field("itemIDs", &EquipItems::itemIDs); }

void EquipItems::OnStart() {
    // If two ids share a slot kind, the later one replaces the earlier.
    for (const int id : itemIDs) {
        const Ref<InvEquipment> equipment = object().GetOrAdd<InvEquipment>();
        if (const Asset<InvBaseItem> baseItem = InvDatabase::FindByID(id)) {
            equipment->Equip(DrawItem(baseItem));
        } else {
            WarnOfUnknownItem(id);
        }
    }
    Destroy(Ref<Component>(this));
}

void EquipRandomItem::Describe(Schema<EquipRandomItem>& schema) {
    schema.Field("equipment", &EquipRandomItem::equipment).Handler("OnClick", &EquipRandomItem::OnClick);
}

void EquipRandomItem::OnClick() {
    const ItemTemplates catalogue = InvDatabase::Catalogue();
    if (equipment && !catalogue.empty()) equipment->Equip(DrawItem(Random::Pick(catalogue)));
}

} // namespace sixfold
