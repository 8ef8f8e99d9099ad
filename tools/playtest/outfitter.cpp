/*
 * Dresses the party by clicking through the game's own inventory and shop screens, so gear moves
 * the way a player would move it. BestFitting weighs an item against what each hero wears, and
 * Swap clicks it into place and leaves the replaced item in the cell it came from. TakeSpoils does
 * this for the rewards and packs what is left over; GoShopping has a Shopper sell, buy and settle,
 * in that order. The inventory is reached through UIWidgets::instance, which has to exist before
 * any of this is called.
 */
#include "playtest/outfitter.h"

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/shop_manager.h"
#include "game/inventory/ui_item_slot.h"
#include "game/inventory/ui_item_storage.h"
#include "game/units/unit_qn.h"
#include "playtest/controls.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

using Kind = InvBaseItem::Slot;
using Stat = InvStat::Identifier;

// UseOf leaves these out for a hero whose attack mode is Range, and the missile stats below for
// one whose mode is Melee.
constexpr Stat kMeleeStats[] = {Stat::AttackRangeMelee, Stat::DamageMinMelee,   Stat::DamageMaxMelee,
                                Stat::HitChanceMelee,   Stat::CritChanceMelee,  Stat::PoisonChanceMelee,
                                Stat::StunChanceMelee,  Stat::BleedChanceMelee, Stat::BlindChanceMelee};
constexpr Stat kMissileStats[] = {Stat::AttackRangeMissile, Stat::DamageMinMissile,   Stat::DamageMaxMissile,
                                  Stat::HitChanceMissile,   Stat::CritChanceMissile,  Stat::PoisonChanceMissile,
                                  Stat::StunChanceMissile,  Stat::BleedChanceMissile, Stat::BlindChanceMissile};

/// The shop's shelves, as its list names them.
constexpr std::pair<Kind, std::string_view> kShelves[] = {
    {Kind::Ammo, "Ammo"},
    {Kind::Belt, "Belts"},
    {Kind::Bomb, "Bombs"},
    {Kind::Boots, "Boots"},
    {Kind::Gloves, "Bracers"},
    {Kind::Flamer, "Flamers"},
    {Kind::Legging, "Greaves"},
    {Kind::Helmet, "Helmets"},
    {Kind::LightningGun, "Lightning Guns"},
    {Kind::MachineGun, "Machine Guns"},
    {Kind::MissileLauncher, "Missile Launchers"},
    {Kind::Shoulders, "Pauldrons"},
    {Kind::Pistol, "Pistols"},
    {Kind::Rifle, "Rifles"},
    {Kind::Shotgun, "Shotguns"},
    {Kind::SniperRifle, "Sniper Rifles"},
    {Kind::Sword, "Swords"},
    {Kind::Armour, "Torso Armour"},
};

/// The purse is split into about this many purchases, none of less than the least budget.
constexpr int kPurchasesPerVisit = 6;
// Keeps a small purse from being split too finely: 6000 gold gives a budget of 1000, but 1800
// gives 500 instead of 300.
constexpr int kLeastBudget = 500;
/// Smaller gains, in gold, are not worth the trouble.
constexpr int kLeastGain = 100;

InventoryManager& Inventory() { return *UIWidgets::instance->invManager; }

// Looks the class up in the saved slot by the hero's number. A template of that name has to exist,
// as the result is dereferenced.
const UnitQN& ClassOf(int hero) {
    return *Templates::Find<UnitQN>("Units/" + Prefs().GetString(HeroKey(hero, " Class")));
}

/// Where an item would do the most good.
struct Fitting {
    int hero = 0;
    Ref<UIEquipmentSlot> slot;
    // How much more use the item is to this hero than what the slot holds now, in gold as UseOf
    // reckons it.
    int gain = 0;
    /// The item's price less that of the one it replaces.
    int cost = 0;
};

// Without a budget the price does not matter, as with spoils. An empty cell's null item fits
// nowhere. On equal gains the first hero and slot found are kept.
std::optional<Fitting> BestFitting(const ItemPtr& item, int budget = std::numeric_limits<int>::max()) {
    std::optional<Fitting> best;
    for (int hero = 0; item && hero < kPartySize; ++hero) {
        for (const Ref<UIEquipmentSlot> slot : Inventory().heroes[hero]->slots) {
            if (slot->slot != item->BaseItem()->slot) continue;
            const ItemPtr worn = slot->ObservedItem();
            const int gain = UseOf(item, ClassOf(hero)) - UseOf(worn, ClassOf(hero));
            const int cost = InventoryManager::CalculateValue(item) - InventoryManager::CalculateValue(worn);
            // An item worth 900 to two heroes who wear gear worth 700 and 850 goes to the first:
            // the gain of 200 counts, and the one of 50 is too small. A cost below zero, when the
            // worn piece is the dearer one, fits any budget that is not negative.
            if (gain < kLeastGain || cost > budget) continue;
            if (!best || gain > best->gain) best = {hero, slot, gain, cost};
        }
    }
    return best;
}

void ClickCell(Player& player, Ref<UIItemStorage> storage, int cell) {
    // A storage makes its cells when it is first shown.
    player.Step(2);
    for (const Ref<UIStorageSlot> slot : storage->object().GetAllInTree<UIStorageSlot>()) {
        if (slot->slot == cell) return ClickControl(player, slot->object().Path());
    }
    throw PlayFailure(fmt::format("{} has no cell {}", storage->object().name, cell));
}

// Only the selected hero's slots and backpack can be clicked, so this comes before any click on
// them.
void TurnTo(Player& player, int hero) {
    if (Inventory().selectedUnitPortraitNum != hero) ClickControl(player, fmt::format("Hero Tab {}", hero));
}

/// -1 when it is full.
int FreeCell(Ref<UIItemStorage> storage) { return IndexOf(storage->Items(), ItemPtr()); }

/// Puts on the item of a cell, and leaves there what it replaces.
void Swap(Player& player, Ref<UIItemStorage> storage, int cell, const Fitting& fitting) {
    // Remembered before the clicks, since the cell no longer holds it by the time the result is
    // checked.
    const ItemPtr item = storage->GetItem(cell);
    TurnTo(player, fitting.hero);
    ClickCell(player, storage, cell);
    ClickControl(player, fitting.slot->object().Path());
    if (fitting.slot->ObservedItem() != item) throw PlayFailure(item->Name() + " could not be put on");
    // The replaced item now hangs on the pointer. It goes into the cell just emptied, so that
    // nothing is being dragged when the next click comes.
    if (UIItemSlot::GetDraggedItem()) ClickCell(player, storage, cell);
}

// Uses the first hero with room. If every backpack is full, the item stays where it is, which is
// no failure.
void Pack(Player& player, Ref<UIItemStorage> storage, int cell) {
    for (int hero = 0; hero < kPartySize; ++hero) {
        const Ref<UIItemStorage> backpack = Inventory().heroes[hero]->backPack;
        if (FreeCell(backpack) < 0) continue;
        TurnTo(player, hero);
        ClickCell(player, storage, cell);
        ClickCell(player, backpack, FreeCell(backpack));
        return;
    }
}

// Finds the shop when constructed, so the shop has to be open by then. Nothing is paid until
// SettleAndLeave; up to that point deals only change the bill.
class Shopper {
public:
    explicit Shopper(Player& player) : player_(player), shop_(FindFirst<ShopManager>()) {}

    void SellBackpacks();
    /// False when nothing more is worth having.
    bool BuyOne(int budget);
    // What would be left if the bill were settled now.
    int Purse() const { return shop_->playerCash - shop_->totalAmt; }
    void SettleAndLeave();

private:
    Ref<UIItemStorage> Show(Kind kind);

    Player& player_;
    Ref<ShopManager> shop_;
};

// Makes no clicks when the shelf is already open. Any kind asked for needs an entry in kShelves,
// because the label is taken from the search result directly.
Ref<UIItemStorage> Shopper::Show(Kind kind) {
    const Ref<UIItemStorage> shelf = shop_->packs.at(kind);
    if (shelf->object().IsActiveSelf()) return shelf;
    ClickControl(player_, "Pack Choice");
    ClickControl(player_, std::ranges::find(kShelves, kind, &std::pair<Kind, std::string_view>::first)->second);
    return shelf;
}

void Shopper::SellBackpacks() {
    const auto hasRoom = [](const auto& pack) { return FreeCell(pack.second) >= 0; };
    for (int hero = 0; hero < kPartySize; ++hero) {
        const Ref<UIItemStorage> backpack = Inventory().heroes[hero]->backPack;
        for (int cell = 0; cell < backpack->maxItemCount; ++cell) {
            // Any shelf with room will do, whatever the item's kind. It is looked up again for
            // each cell, since every sale fills a place; once no shelf has room, the rest stays in
            // the backpacks.
            const auto pack = std::ranges::find_if(shop_->packs, hasRoom);
            if (!backpack->GetItem(cell) || pack == shop_->packs.end()) continue;
            const Ref<UIItemStorage> shelf = Show(pack->first);
            TurnTo(player_, hero);
            ClickCell(player_, backpack, cell);
            ClickCell(player_, shelf, FreeCell(shelf));
        }
    }
}

// Compares all shelves before it clicks anything, then makes the single best purchase. The
// replaced item is left on the shelf and so is traded in.
bool Shopper::BuyOne(int budget) {
    std::optional<Fitting> best;
    Kind bestShelf = Kind::None;
    int bestCell = 0;
    // Gold that buys nothing of use counts against an offer.
    const auto merit = [](const Fitting& fitting) { return fitting.gain - fitting.cost / 2; };
    for (const auto& [kind, shelf] : shop_->packs) {
        for (int cell = 0; cell < shelf->maxItemCount; ++cell) {
            const std::optional<Fitting> fitting = BestFitting(shelf->GetItem(cell), std::min(budget, Purse()));
            // A gain of 600 for 800 gold has a merit of 200 and loses to a gain of 400 for 100,
            // with 350. An offer whose merit is not above zero is never taken.
            if (!fitting || merit(*fitting) <= (best ? merit(*best) : 0)) continue;
            best = fitting;
            bestShelf = kind;
            bestCell = cell;
        }
    }
    if (best) Swap(player_, Show(bestShelf), bestCell, *best);
    return best.has_value();
}

void Shopper::SettleAndLeave() {
    // Read before the click, because settling changes the sums it is made of.
    const int expected = Purse();
    ClickControl(player_, "Settle");
    if (SlotGold() != expected) throw PlayFailure(fmt::format("the bill left {} gold, not {}", SlotGold(), expected));
    ClickControl(player_, "Leave");
}

} // namespace

// The share of an item's value that this hero can use, split by the worth of its stats. An attack
// mode other than Range or Melee wastes nothing.
int UseOf(const ItemPtr& item, const UnitQN& hero) {
    if (!item) return 0;
    int whole = 0;
    int useful = 0;
    for (const InvStat& stat : item->CalculateStats()) {
        whole += stat.Worth();
        const bool wasted = (hero.attackMode == AttackMode::Range && Contains(kMeleeStats, stat.id)) ||
                            (hero.attackMode == AttackMode::Melee && Contains(kMissileStats, stat.id));
        if (!wasted) useful += stat.Worth();
    }
    // The division comes first and rounds down: a value of 1000 with 20 of 30 worth useful gives
    // 33 * 20 = 660. An item whose stats add up to nothing counts as useless.
    return whole > 0 ? InventoryManager::CalculateValue(item) / whole * useful : 0;
}

void TakeSpoils(Player& player) {
    const Ref<UIItemStorage> spoils = UIWidgets::instance->rewardBackpack;
    WaitForControl(player, "Hero Tab 0");
    for (int cell = 0; cell < spoils->maxItemCount; ++cell) {
        // Repeated for the same cell, because the piece a swap leaves there may in turn suit
        // another hero. Every round needs a gain of at least kLeastGain.
        while (const std::optional<Fitting> fitting = BestFitting(spoils->GetItem(cell))) {
            Swap(player, spoils, cell, *fitting);
        }
        if (spoils->GetItem(cell)) Pack(player, spoils, cell);
    }
}

void GoShopping(Player& player) {
    // The shop may open with an introduction in front, which has to be clicked away before the
    // shelves can be used.
    if (!player.WaitUntil([] { return FindUsableControl("Show Me") || FindUsableControl("Restock"); })) {
        throw PlayFailure("the shop does not open");
    }
    if (FindUsableControl("Show Me")) ClickControl(player, "Show Me");
    WaitForControl(player, "Restock");

    Shopper shopper(player);
    shopper.SellBackpacks();
    // Fixed once, after the selling, so the proceeds count towards it and later purchases do not
    // shrink it.
    const int budget = std::max(shopper.Purse() / kPurchasesPerVisit, kLeastBudget);
    while (shopper.BuyOne(budget)) {
    }
    shopper.SettleAndLeave();
}

int WornGearValue() {
    int value = 0;
    for (const Ref<HeroInventory> hero : Inventory().heroes) {
        // Both hands show a two-handed weapon.
        std::vector<ItemPtr> counted;
        for (const Ref<UIEquipmentSlot> slot : hero->slots) {
            // Compares pointers, so two separate items of the same make both count. Empty slots
            // share the null pointer, and only a hero's first one gets past this.
            if (Contains(counted, slot->ObservedItem())) continue;
            counted.push_back(slot->ObservedItem());
            value += InventoryManager::CalculateValue(counted.back());
        }
    }
    return value;
}

} // namespace sixfold
