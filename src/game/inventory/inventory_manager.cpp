/*
 * Binds the party's units to their inventory pages and applies worn items to those units.
 * BindHeroes fills p1Units and equipSlots, which the equipping methods then read, so it must run
 * before them and again whenever units are replaced. Stat changes go through ChangeGear, while
 * abilities are given separately by GiveItemAbility. Stats are added rather than recomputed, so
 * applying an item twice counts it twice, and each removal must match an earlier application.
 */
#include "game/inventory/inventory_manager.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/inventory/hand_slots.h"
#include "game/inventory/hero_stat_panel.h"
#include "game/inventory/ui_item_slot.h"
#include "game/inventory/ui_item_storage.h"
#include "game/party/hero_classes.h"
#include "game/party/heroes.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<HeroInventory, InventoryManager> registered;

constexpr int kGoldPerWorth = 35;

/// The order in which worn items are applied, and so of a hero's item abilities.
constexpr GearSlot kEquipOrder[] = {
    GearSlot::Bomb, GearSlot::Amulet,  GearSlot::Boot,     GearSlot::Bracer, GearSlot::Helmet,
    GearSlot::Ring, GearSlot::Shield,  GearSlot::Shoulder, GearSlot::Torso,  GearSlot::Weapon,
    GearSlot::Leg,  GearSlot::Trinkit, GearSlot::Belt,     GearSlot::Cloak,
};

/// A battle that brings its own units uses only the first hero's slots and six of the second's.
constexpr int kSlotsUsedByOwnUnits = kGearSlotCount + 6;

/// Adds the stats of what is put on and takes away those of what comes off; either may be null.
void ChangeGear(UnitQN& unit, const ItemPtr& putOn, const ItemPtr& takenOff) {
    // The floor on life is applied once, after both steps. Swapping one +10 life item for another
    // at 4 life gives 14, then 4; with the old item removed first and a floor in between, the unit
    // would go to 1 and end at 11.
    if (putOn) {
        for (const InvStat& stat : putOn->CalculateStats()) stat.AddTo(unit);
    }
    if (takenOff) {
        for (const InvStat& stat : takenOff->CalculateStats()) stat.TakeFrom(unit);
    }
    // A unit without life counts as fallen, and would earn nothing from the battle that it has just survived.
    unit.HP = std::max(unit.HP, 1);
}

void GiveItemAbility(const ItemPtr& item, Ref<UnitQN> unit) {
    if (!item->BaseItem()) return;
    const auto& abilities = AbilityManagerQN::unitAbilityList;
    // An ability is tied to an item only by an equal name, and its position in the list serves as
    // its id. The first match wins.
    const auto found = std::ranges::find_if(
        abilities, [&](const AbilityPtr& ability) { return ability->name == item->BaseItem()->name; });
    const int id = static_cast<int>(found - abilities.begin());
    if (found == abilities.end() || Contains(unit->itemAbilityIDList, id)) return;

    Log::Debug("ADDING ITEM CHECK");
    // Both lists grow together, and the check above means that two items with the same name give
    // the ability once.
    unit->itemAbilityIDList.push_back(id);
    unit->unitItemAbilityList.push_back(AbilityManagerQN::GetUnitAbility(id));
}

void AssignHand(Ref<UIEquipmentSlot> slot, const HandSlot& hand) {
    // The kind set here decides which items LoadGear shows in this hand and which carried items
    // light it up.
    slot->slot = hand.kind;
    slot->SetCaption(hand.label);
}

} // namespace

void HeroInventory::Describe(Schema<HeroInventory>& schema) {
    schema.Field("nameLabel", &HeroInventory::nameLabel)
        .Field("portrait", &HeroInventory::portrait)
        .Field("backPack", &HeroInventory::backPack)
        .Field("slots", &HeroInventory::slots);
}

void InventoryManager::Describe(Schema<InventoryManager>& schema) {
    schema.Field("heroes", &InventoryManager::heroes)
        .Field("statPanel", &InventoryManager::statPanel)
        .Field("playerGold", &InventoryManager::playerGold)
        .Field("infoBox", &InventoryManager::infoBox)
        .Field("infoBoxIcon", &InventoryManager::infoBoxIcon)
        .Field("infoBoxDesc", &InventoryManager::infoBoxDesc)
        .Handler("SaveInventoryOnExit", &InventoryManager::SaveInventoryOnExit);
}

int InventoryManager::CalculateValue(const ItemPtr& item) {
    if (!item) return 0;
    int worth = 0;
    // Losses can outweigh gains, and the price then stops at 0. Stats worth 30 and -10 give 20 *
    // 35 = 700 gold.
    for (const InvStat& stat : item->CalculateStats()) worth += stat.Worth();
    return std::max(0, worth * kGoldPerWorth);
}

// The dragged item is held by the slot class rather than by this object, so it could otherwise
// carry over from an earlier screen.
void InventoryManager::OnWake() { UIItemSlot::ForgetDraggedItem(); }

void InventoryManager::OnStart() {
    ClearInfoBox();
    // Binding comes before the stat display, which reads the units and name labels set here.
    BindHeroes();
    playerGold->text = std::to_string(SlotGold());
    UpdateUnitStats();
    if (GameControlQN::HasSavedBattle()) LoadInventoryOnEnter();
}

/// Done again before the items are loaded and applied: by then a saved battle may have replaced the units.
void InventoryManager::BindHeroes() {
    // BindHero appends, so without this a second binding would list each slot twice and
    // EquipAllInventory would apply its item twice.
    equipSlots.clear();
    for (int hero = 0; hero < kPartySize; ++hero) BindHero(hero);
}

void InventoryManager::BindHero(int hero) {
    const Ref<UnitQN> unit = p1Units[hero] = FindHero(hero);
    // Once true, this stays true through later bindings. HasFallen needs it to tell a hero that
    // was lost from one that never came.
    cameToBattle_[hero] = cameToBattle_[hero] || unit;
    const Ref<HeroInventory> page = heroes[hero];
    std::string savedClass = Prefs().GetString(HeroKey(hero, " Class"));
    if (savedClass == kNoHeroClass) savedClass.clear();
    // A present unit supplies name and portrait; the saved class fills in only for an absent one.
    page->nameLabel->text = unit ? unit->trimmedUnitName : WithoutGenderWord(savedClass);
    page->portrait->spriteName = unit ? unit->iconName : savedClass;

    if (savedClass.empty() && !unit) Log::Debug("ERROR in ASSIGNING VALUES FOR ITEMS");
    // The saved items are the saved class's, whoever stands in for it in a battle that brings its own units.
    const HandSlots hands = HandSlotsOf(savedClass.empty() && unit ? unit->unitName : savedClass);
    AssignHand(page->Slot(GearSlot::Weapon), hands.weapon);
    AssignHand(page->Slot(GearSlot::Shield), hands.offHand);

    // Either the class or the unit itself can rule out a separate off hand.
    const bool isTwoHanded = hands.IsTwoHanded() || (unit && unit->TwoHandedItemUser);
    const bool ownUnits = GameControlQN::LoadMode() == LoadMode::UseCurrentData;
    for (int i = 0; i < kGearSlotCount; ++i) {
        // The limit counts positions in kEquipOrder, not slots added, so a skipped shield makes no
        // room for another slot. The second hero stops at position 6 and keeps Bomb to Ring; later
        // heroes return at once.
        if (ownUnits && hero * kGearSlotCount + i >= kSlotsUsedByOwnUnits) return;
        if (kEquipOrder[i] != GearSlot::Shield || !isTwoHanded) equipSlots.push_back(page->Slot(kEquipOrder[i]));
    }
}

Ref<UnitQN> InventoryManager::Wearer(int unitNum) const {
    if (!IsPartyPosition(unitNum)) {
        Log::Error("ERROR - Unit Num got too big");
        return nullptr;
    }
    // A fallen hero's unit may stay on the board as a corpse.
    const Ref<UnitQN> unit = p1Units[unitNum];
    return unit && !unit->IsDestroyed() ? unit : nullptr;
}

// Changes stats only and gives no ability. The unit must not be null, though the item may be.
void InventoryManager::InitializePlayerEquipment(const ItemPtr& newItem, Ref<UnitQN> currentUnit) {
    ChangeGear(*currentUnit, newItem, nullptr);
}

void InventoryManager::EquipPlayerEquipment(const ItemPtr& newItem, int unitNum) {
    const Ref<UnitQN> unit = Wearer(unitNum);
    if (!unit) return;
    // The item must not be null here, since giving its ability reads its template.
    InitializePlayerEquipment(newItem, unit);
    GiveItemAbility(newItem, unit);
}

void InventoryManager::UnequipPlayerEquipment(const ItemPtr& oldItem, int unitNum) {
    Log::Debug("Remove Equipment Called");
    // The stats are calculated anew, so they cancel out only if the item has not changed since it
    // was put on.
    if (const Ref<UnitQN> unit = Wearer(unitNum)) ChangeGear(*unit, nullptr, oldItem);
}

void InventoryManager::ReplacePlayerEquipment(const ItemPtr& newItem, const ItemPtr& oldItem, int unitNum) {
    if (const Ref<UnitQN> unit = Wearer(unitNum)) ChangeGear(*unit, newItem, oldItem);
}

void InventoryManager::EquipAllInventory() {
    BindHeroes();
    for (const Ref<UIEquipmentSlot> slot : equipSlots) {
        if (const ItemPtr item = slot->ObservedItem()) EquipPlayerEquipment(item, slot->owningUnitNum);
    }
}

void InventoryManager::UnequipAllInventory() {
    // Heroes are not bound again here, so the stats come off the units bound last.
    for (const Ref<UIEquipmentSlot> slot : equipSlots) {
        if (const ItemPtr item = slot->ObservedItem()) UnequipPlayerEquipment(item, slot->owningUnitNum);
    }
}

void InventoryManager::EquipInitialInventory() {
    // The exchange sets the flag and returns its old value, so only the first call gets past this
    // line.
    if (std::exchange(UIWidgets::instance->inventoryEquipped2, true)) return;
    for (int hero = 0; hero < kPartySize; ++hero) {
        for (const GearSlot gear : kEquipOrder) {
            const ItemPtr item = heroes[hero]->Slot(gear)->ObservedItem();
            // Wearer also guards the next line, which uses the unit from p1Units directly.
            if (!item || item->quality == InvGameItem::Quality::Broken || !Wearer(hero)) continue;
            InitializePlayerEquipment(item, p1Units[hero]);
        }
    }
}

} // namespace sixfold
