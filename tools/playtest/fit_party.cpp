/*
 * Fills the active save slot with a party that looks as if it had played up to a given level.
 * WriteFitParty lays down the new-game defaults first, then writes each hero's class, name, growth
 * and gear over them. Finally it hands the unit templates to GlobalStatsQN, in the same order as
 * the hero indices in the saved keys.
 */
#include "playtest/fit_party.h"

#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/global_stats_qn.h"
#include "game/campaign/slot_keys.h"
#include "game/inventory/hand_slots.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_keys.h"
#include "game/party/hero_classes.h"
#include "game/party/hero_growth.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_qn.h"
#include "playtest/outfitter.h"
#include "playtest/player.h"

namespace sixfold {
namespace {

using Kind = InvBaseItem::Slot;

// Weapon and shield are missing here because the kinds that go in the hands depend on the class;
// WriteGear adds them from HandSlotsOf.
constexpr std::pair<GearSlot, Kind> kArmoury[] = {
    {GearSlot::Torso, Kind::Armour},  {GearSlot::Helmet, Kind::Helmet},      {GearSlot::Boot, Kind::Boots},
    {GearSlot::Bracer, Kind::Gloves}, {GearSlot::Shoulder, Kind::Shoulders}, {GearSlot::Ring, Kind::Ring},
    {GearSlot::Leg, Kind::Legging},   {GearSlot::Amulet, Kind::Amulet},      {GearSlot::Belt, Kind::Belt},
    {GearSlot::Cloak, Kind::Cloak},   {GearSlot::Trinkit, Kind::Ammo},       {GearSlot::Bomb, Kind::Bomb},
};

/// The price of what one hero wears, from level 1 on, as `playtest campaign` measures it. Level 1 has yet to shop.
constexpr int kGearValues[] = {0, 1400, 3800, 7500, 12000, 17500, 25000, 33500, 42000, 52000, 61000, 70000};
/// A hero's dearest piece is worth about this share of it all, and this much more.
constexpr float kDearestShare = 0.12F;
constexpr int kDearestExtra = 1500;
// Bounds the draws, so the loop ends even if the catalogue cannot bring a hero up to the budget.
constexpr int kMostFinds = 2000;

/// Finds item after item, and keeps each that is better than the one worn, until all is worth what it should be.
void WriteGear(int hero, const UnitQN& heroTemplate, int level) {
    const HandSlots hands = HandSlotsOf(heroTemplate.unitName);
    std::map<Kind, GearSlot> places{{hands.weapon.kind, GearSlot::Weapon}, {hands.offHand.kind, GearSlot::Shield}};
    for (const auto& [place, kind] : kArmoury) places.emplace(kind, place);

    // Levels above 12 use the last entry. At level 1 the budget is 0, so nothing is drawn or
    // written in the loops below.
    const int budget = kGearValues[Clamp(level, 1, Count(kGearValues)) - 1];
    // At level 3 the budget is 3800, so no piece may cost more than 456 + 1500 = 1956.
    const int dearest = RoundToInt(static_cast<float>(budget) * kDearestShare) + kDearestExtra;
    const std::vector<std::string> catalogue = Assets<InvBaseItem>::Names();
    std::map<Kind, ItemPtr> worn;
    for (int finds = 0, value = 0; value < budget && finds < kMostFinds; ++finds) {
        const ItemPtr item = DrawItem(Assets<InvBaseItem>::Find(Random::Pick(catalogue)));
        const int price = InventoryManager::CalculateValue(item);
        if (!places.contains(item->BaseItem()->slot) || price > dearest) continue;
        ItemPtr& old = worn[item->BaseItem()->slot];
        if (UseOf(item, heroTemplate) <= UseOf(old, heroTemplate)) continue;
        // Adds only the difference: a piece worth 900 that replaces one worth 600 raises the total
        // by 300. A more useful but cheaper piece lowers it.
        value += price - InventoryManager::CalculateValue(std::exchange(old, item));
    }

    const HeroItemKeys keys = HeroItemKeys::InActiveSlot(hero);
    for (const auto& [kind, item] : worn) keys.Gear(places.at(kind)).Write(item);
    // A two-handed weapon is recorded in both hands' places.
    if (hands.IsTwoHanded()) keys.Gear(GearSlot::Shield).Write(worn[hands.weapon.kind]);
}

/// The game's own level-ups, run on a copy of the hero that never wakes.
void WriteGrowth(int hero, Ref<UnitQN> heroTemplate, int level) {
    const Ref<Object> shelf = Object::Create("Hero in Training");
    shelf->SetActive(false);
    const Ref<UnitQN> trainee = Instantiate(heroTemplate, shelf);
    trainee->unitNum = hero;
    // Starts at 2, as the template already stands at level 1; level 4 runs the steps to 2, 3 and
    // 4.
    for (int reached = 2; reached <= level; ++reached) LevelUpUnit(*trainee, reached);
    DestroyNow(shelf);

    Prefs().SetInt(HeroStatKey(hero, " LevelNum"), level);
    // Puts the hero at the very start of the level: at level 4 it has what level 3 needed to
    // advance.
    Prefs().SetInt(HeroStatKey(hero, " CurrentXP"), level > 1 ? XPManager::XpForNextLevel(level - 1) : 0);
}

} // namespace

std::vector<std::string> QuickTeamClasses() {
    std::vector<std::string> classes;
    classes.reserve(kQuickTeam.size());
    for (const QuickTeamHero& hero : kQuickTeam) classes.emplace_back(hero.heroClass);
    return classes;
}

// Hero names go by position in kQuickTeam, whatever the class, so there can be no more classes
// than that team has heroes. An unknown class throws when its turn comes, after the heroes before
// it have been written.
void WriteFitParty(int level, const std::vector<std::string>& classes) {
    WriteNewGameDefaults(true);
    Prefs().SetFlag(SlotKey(" Occupy Status"), true);

    UnitList party;
    for (int hero = 0; hero < Count(classes); ++hero) {
        const auto heroTemplate = Templates::Find<UnitQN>("Units/" + classes[hero]);
        if (!heroTemplate) throw PlayFailure("there is no hero class '" + classes[hero] + "'");
        party.push_back(heroTemplate);
        Prefs().SetString(HeroKey(hero, " Class"), classes[hero]);
        Prefs().SetString(HeroKey(hero, " Hero Name"), kQuickTeam.at(hero).heroName);
        WriteGrowth(hero, heroTemplate, level);
        WriteGear(hero, *heroTemplate, level);
    }
    GlobalStatsQN::SetPlayerUnitList(party);
    // A skirmish takes its squad from here.
    GlobalStatsQN::SetTempPlayerUnitList(party);
}

} // namespace sixfold
