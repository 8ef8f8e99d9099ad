#include "playtest/fit_party.h"

#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/global_stats_qn.h"
#include "game/campaign/slot_keys.h"
#include "game/inventory/hand_slots.h"
#include "game/inventory/item_keys.h"
#include "game/party/hero_classes.h"
#include "game/party/hero_growth.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_qn.h"
#include "playtest/player.h"

namespace sixfold {
namespace {

using Kind = InvBaseItem::Slot;

/// In the order in which a player comes by them, after the weapon.
constexpr std::pair<GearSlot, Kind> kArmoury[] = {
    {GearSlot::Torso, Kind::Armour},  {GearSlot::Helmet, Kind::Helmet},      {GearSlot::Boot, Kind::Boots},
    {GearSlot::Bracer, Kind::Gloves}, {GearSlot::Shoulder, Kind::Shoulders}, {GearSlot::Ring, Kind::Ring},
    {GearSlot::Leg, Kind::Legging},   {GearSlot::Amulet, Kind::Amulet},      {GearSlot::Belt, Kind::Belt},
    {GearSlot::Cloak, Kind::Cloak},   {GearSlot::Trinkit, Kind::Ammo},       {GearSlot::Bomb, Kind::Bomb},
};

// Gear by the hero's level: none at first, then three pieces for every two levels, of rising level and quality.
int PiecesAt(int level) { return level * 3 / 2 - 1; }
int ItemLevelAt(int level) { return 14 + level * 3 / 2; }
InvGameItem::Quality QualityAt(int level) {
    using Quality = InvGameItem::Quality;
    return static_cast<Quality>(std::min(Rank(Quality::Sturdy) + level / 4, Rank(Quality::Superior)));
}

/// Null when no item of that kind is to be had yet.
ItemPtr DrawGear(Kind kind, int level) {
    std::vector<Asset<InvBaseItem>> choices;
    for (const std::string& name : Assets<InvBaseItem>::Names()) {
        const Asset<InvBaseItem> item = Assets<InvBaseItem>::Find(name);
        if (item->slot == kind && item->minItemLevel <= ItemLevelAt(level)) choices.push_back(item);
    }
    if (choices.empty()) return nullptr;
    const Asset<InvBaseItem> item = Random::Pick(choices);
    return MakeItem(item, QualityAt(level), std::min(ItemLevelAt(level), item->maxItemLevel));
}

void WriteGear(int hero, const std::string& heroClass, int level) {
    const int pieces = PiecesAt(level);
    if (pieces < 1) return;
    const HeroItemKeys keys = HeroItemKeys::InActiveSlot(hero);
    const HandSlots hands = HandSlotsOf(heroClass);
    const ItemPtr weapon = DrawGear(hands.weapon.kind, level);
    keys.Gear(GearSlot::Weapon).Write(weapon);
    keys.Gear(GearSlot::Shield).Write(hands.IsTwoHanded() ? weapon : DrawGear(hands.offHand.kind, level));
    for (int i = 0; i < std::min(pieces - 1, Count(kArmoury)); ++i) {
        keys.Gear(kArmoury[i].first).Write(DrawGear(kArmoury[i].second, level));
    }
}

/// The game's own level-ups, run on a copy of the hero that never wakes.
void WriteGrowth(int hero, Ref<UnitQN> heroTemplate, int level) {
    const Ref<Object> shelf = Object::Create("Hero in Training");
    shelf->SetActive(false);
    const Ref<UnitQN> trainee = Instantiate(heroTemplate, shelf);
    trainee->unitNum = hero;
    for (int reached = 2; reached <= level; ++reached) LevelUpUnit(*trainee, reached);
    DestroyNow(shelf);

    Prefs().SetInt(HeroStatKey(hero, " LevelNum"), level);
    Prefs().SetInt(HeroStatKey(hero, " CurrentXP"), level > 1 ? XPManager::XpForNextLevel(level - 1) : 0);
}

} // namespace

std::vector<std::string> QuickTeamClasses() {
    std::vector<std::string> classes;
    for (const QuickTeamHero& hero : kQuickTeam) classes.emplace_back(hero.heroClass);
    return classes;
}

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
        WriteGear(hero, classes[hero], level);
    }
    GlobalStatsQN::SetPlayerUnitList(party);
}

} // namespace sixfold
