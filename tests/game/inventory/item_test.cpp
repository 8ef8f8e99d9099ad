/*
 * Checks items from template to effect: how stats scale, merge and sort, what an item is worth,
 * how it changes a unit, and where it can be worn. The fixture declares five templates, four of
 * them items, and puts the items into two databases that live on scene objects. An item's number
 * combines its database with its own id, so lookups depend on those objects being active. The last
 * table checks separately which kinds of weapon each hero class can hold.
 */
#include "engine/data/schema.h"
#include "game/inventory/hand_slots.h"
#include "game/inventory/inv_database.h"
#include "game/inventory/inv_equipment.h"
#include "game/inventory/inventory_manager.h"
#include "game/units/unit_record.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

using Id = InvStat::Identifier;
using Quality = InvGameItem::Quality;
using Slot = InvBaseItem::Slot;

class ItemTest : public EngineTest {
protected:
    // The templates are declared first, because the databases and equipment loaded next refer to
    // them by name or number.
    ItemTest() {
        AddContent(R"(
item Plain: {id16: 5, slot: Boots, stats: [HP 20, DodgeChance 5%]}
item Halves: {id16: 6, slot: Helmet, attachment: template:Plume, stats: [HP 5, AP 7]}
item Mixed:
  id16: 7
  stats: [HP -3, AP 2%, Other 1, AP 4, DamageMaxMelee 2, DamageReduction -1, AP 1, AbilityIndex 9, CounterMod 30]
item Burden: {id16: 8, stats: [HP -10]}
template Plume: {})");
        // 65541 is 65536 + 5, that is database 1 and id 5, the boots. 99 belongs to database 0,
        // which does not exist, so it must be skipped.
        LoadObjects(R"(
First: {InvDatabase: {databaseID: 1, items: [Plain, Halves]}}
Second: {InvDatabase: {databaseID: 2, items: [Mixed]}}
Hero:
  InvEquipment: {}
  children:
    Crest: {InvAttachmentPoint: {slot: Helmet}}
Dressed: {EquipItems: {itemIDs: [65541, 99]}})");
    }

    static ItemPtr Make(std::string_view name, Quality quality = Quality::Sturdy, int level = 50) {
        return MakeItem(Assets<InvBaseItem>::Find(name), quality, level);
    }
    static std::vector<int> Amounts(const ItemPtr& item) {
        std::vector<int> amounts;
        for (const InvStat& stat : item->CalculateStats()) amounts.push_back(stat.amount);
        return amounts;
    }
};

// Half amounts round to the even neighbour: at half strength, 5 and 7 become 2.5 and 3.5 and end
// as 2 and 4. Likewise 4.5 times 5 is 22.5 and gives 22. Stats that come to nothing are left out,
// so a level 1 item keeps one of its two and a crude one keeps none.
TEST_F(ItemTest, StatsScaleWithQualityAndLevel) {
    const struct {
        const char* name;
        Quality quality;
        int level;
        std::vector<int> amounts;
    } cases[] = {
        {"Plain", Quality::Sturdy, 50, {20, 5}},   {"Plain", Quality::Legendary, 50, {90, 22}},
        {"Plain", Quality::Improved, 25, {15, 4}}, {"Plain", Quality::Sturdy, 100, {60, 15}},
        {"Plain", Quality::Legendary, 1, {1}},     {"Plain", Quality::Crude, 50, {}},
        {"Halves", Quality::Worn, 50, {2, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Amounts(Make(c.name, c.quality, c.level)), c.amounts) << Make(c.name, c.quality)->Name() << c.level;
    }
}

TEST_F(ItemTest, StatsAreMergedAndSorted) {
    std::vector<std::pair<Id, int>> listed;
    for (const InvStat& stat : Make("Mixed")->CalculateStats()) listed.emplace_back(stat.id, stat.amount);
    // AP 4 and AP 1 merge into 5, while AP 2% stays apart because its modifier differs. The
    // percentage follows the flat amounts, and the negative HP comes last.
    const decltype(listed) expected{
        {Id::DamageReduction, -1}, {Id::DamageMaxMelee, 2}, {Id::AP, 5}, {Id::CounterMod, 30},
        {Id::AbilityIndex, 9},     {Id::Other, 1},          {Id::AP, 2}, {Id::HP, -3}};
    EXPECT_EQ(listed, expected);

    // The weapon order swaps the two leading kinds and keeps the rest.
    std::vector<InvStat> stats = Make("Mixed")->CalculateStats();
    // The comparison returns a sign, and sorting needs a strict "less than". Equal stats must
    // therefore compare as 0, as checked below.
    std::ranges::sort(stats, [](const InvStat& a, const InvStat& b) { return InvStat::CompareWeapon(a, b) < 0; });
    std::ranges::swap(listed[0], listed[1]);
    for (std::size_t i = 0; i < stats.size(); ++i)
        EXPECT_EQ(std::pair(stats[i].id, stats[i].amount), listed.at(i)) << i;
    const InvStat armour{Id::DamageReduction, InvStat::Modifier::Added, 1};
    EXPECT_EQ(InvStat::CompareWeapon(armour, armour), 0);
    EXPECT_EQ(InvStat::CompareArmor(armour, {Id::DamageReduction, InvStat::Modifier::Percent, 1}), -1);
}

TEST_F(ItemTest, ValueIsTheWeightedSumAndNeverNegative) {
    EXPECT_EQ(InventoryManager::CalculateValue(Make("Plain")), 8400);
    // The weighted terms add up to 122, and 35 times that is 4270. HP counts 9 a point, so -3
    // gives the -27. For the plain boots, 20 HP give 180 and the dodge chance 60, and 240 times 35
    // is 8400.
    EXPECT_EQ(InventoryManager::CalculateValue(Make("Mixed")), 35 * (-27 + 70 + 25 + 14 - 10 + 50));
    // A stat total below zero makes the item worthless, not a debt.
    EXPECT_EQ(InventoryManager::CalculateValue(Make("Burden")), 0);
    EXPECT_EQ(InventoryManager::CalculateValue(nullptr), 0);
}

TEST_F(ItemTest, AStatChangesTheRunningValueWithTheFullOneAndChancesInHundredths) {
    UnitRecord unit;
    const UnitRecord before = unit;
    const auto stats = Make("Plain")->CalculateStats();
    for (const InvStat& stat : stats) stat.AddTo(unit);
    EXPECT_EQ(unit.fullHP, before.fullHP + 20);
    EXPECT_EQ(unit.HP, before.HP + 20);
    // The chance is written as 5 on the item but kept as a fraction on the unit, hence 0.05.
    EXPECT_FLOAT_EQ(unit.defend, before.defend + 0.05F);

    for (const InvStat& stat : stats) stat.TakeFrom(unit);
    EXPECT_EQ(unit.HP, before.HP);
    EXPECT_FLOAT_EQ(unit.defend, before.defend);
}

TEST_F(ItemTest, TemplatesAreFoundInTheActiveDatabases) {
    const Asset<InvBaseItem> mixed = Assets<InvBaseItem>::Find("Mixed");
    EXPECT_EQ(InvDatabase::FindByID((2 << 16) | 7), mixed);
    EXPECT_EQ(InvDatabase::FindItemID(mixed), (2 << 16) | 7);
    EXPECT_EQ(InvGameItem((2 << 16) | 7).Name(), "Sturdy Mixed");
    // A bare id without its database in the upper 16 bits finds nothing, and names are matched
    // with their case.
    EXPECT_FALSE(InvDatabase::FindByID(7));
    EXPECT_FALSE(InvDatabase::FindByName("mixed"));

    // Switching the object off takes its whole database out of every lookup, although the template
    // itself is still held here.
    FindObject("Second")->SetActive(false);
    EXPECT_FALSE(InvDatabase::FindByName("Mixed"));
    EXPECT_EQ(InvDatabase::FindItemID(mixed), -1);
}

TEST_F(ItemTest, EquipmentTakesOnlyItsOwnKindAndShowsTheModel) {
    const Ref<InvEquipment> equipment = FindObject("Hero")->Get<InvEquipment>();
    const ItemPtr boots = Make("Plain");
    const ItemPtr helmet = Make("Halves");
    const ItemPtr slotless = Make("Mixed");
    // A refused item is handed back to the caller, so nothing is lost. Null from Equip below means
    // that the item was taken and nothing had to make way.
    EXPECT_EQ(equipment->Replace(Slot::Helmet, boots), boots);
    EXPECT_EQ(equipment->Equip(slotless), slotless);
    EXPECT_FALSE(equipment->HasEquipped(Slot::Helmet));

    EXPECT_EQ(equipment->Equip(helmet), nullptr);
    EXPECT_TRUE(equipment->HasEquipped(helmet));
    EXPECT_TRUE(FindObject("Plume"));
    EXPECT_EQ(equipment->Unequip(helmet), helmet);
    // The model is removed by the next frame, so it cannot be expected to be gone right after the
    // call.
    Step();
    EXPECT_FALSE(FindObject("Plume"));
}

TEST_F(ItemTest, AnObjectDressesItselfInTheTemplatesThatExist) {
    EXPECT_TRUE(FindObject("Dressed")->Get<InvEquipment>()->HasEquipped(Slot::Boots));
    // The component removes itself once it has done its work. The equipment it filled was not
    // declared on the object, so it is added on the way.
    EXPECT_FALSE(FindObject("Dressed")->Get<EquipItems>());
}

// Both the class and the gender word have to match. "Recon" without one, a class with no entry and
// the empty name all fall back to a plain weapon in each hand.
TEST(HandSlotsTest, TheClassAndItsGenderDecide) {
    const struct {
        const char* heroClass;
        Slot weapon;
        Slot offHand;
    } cases[] = {
        {"Breacher Female", Slot::MissileLauncher, Slot::Sword},
        {"Recon Male", Slot::Rifle, Slot::Rifle},
        {"Dwarf Male", Slot::Weapon, Slot::Shield},
        {"Dwarf Bombardier Female", Slot::Handgun, Slot::Weapon},
        {"Flamethrower Female", Slot::Weapon, Slot::Weapon},
        {"Recon", Slot::Weapon, Slot::Weapon},
        {"", Slot::Weapon, Slot::Weapon},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HandSlotsOf(c.heroClass).weapon.kind, c.weapon) << c.heroClass;
        EXPECT_EQ(HandSlotsOf(c.heroClass).offHand.kind, c.offHand) << c.heroClass;
    }
}

} // namespace
} // namespace sixfold
