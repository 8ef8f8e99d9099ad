/*
 * Builds battles from a one-line map and gives the tests short ways to make abilities, cast them
 * and let turns pass. Fight writes the level text, starts the battle, levels the numbers of its
 * units and then subscribes the recorders that fill texts, log, messages and the counters.
 * Abilities live in the static list of AbilityManagerQN, where the position of an entry is its ID.
 */
#include "unit_fixture.h"

#include <fmt/format.h>

#include "engine/data/content_index.h"
#include "engine/data/schema.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/units/effect_overlay.h"

namespace sixfold {
namespace {

constexpr int kFirstTestAbilityID = 500;

// Works on units that already exist, so it must run after StartBattle. Units inserted later do not
// pass through here and keep the values of their template.
void MakePlain(UnitQN& unit) {
    unit.fullHP = unit.HP = 100;
    unit.fullAP = unit.AP = 30;
    unit.meleeDamageMin = unit.meleeDamageMax = unit.rangeDamageMin = unit.rangeDamageMax = 10;
    unit.autoHitWithMeleeAttacks = unit.autoHitWithRangeAttacks = true;
    unit.attMelee = unit.attRange = unit.courage = 0.5F;
    unit.criticalMelee = unit.criticalRange = unit.defend = unit.intimidation = 0;
    unit.shortRangeModifier = unit.mediumRangeModifier = unit.longRangeModifier = 0;
    unit.damageReduc = unit.levelNum = 0;
    unit.counterDmgModifier = 0.5F;
    unit.movementRange = unit.baseMovementRange = 4;
    unit.attackMode = AttackMode::Melee;
    unit.attackRangeMax = 6;
    unit.abilityIDList = unit.passiveAbilityIDList = {};
    unit.unitAbilityList.clear();
}

} // namespace

UnitTest::UnitTest() {
    party = {"Tactical Male", "Tactical Female", "Grenadier Male"};
    AddContent("unit Dummy: {like: [Person, Enemy], figure: Goblin Raider, fullHP: 100, shot: Arrow}");
}

void UnitTest::Fight(const std::string& map, const std::string& levelKeys) {
    std::string units;
    for (const char sign : {'a', 'b', 'f'}) {
        // A sign missing from the map gets no entry. The map "P f" yields just "f: {unit: Dummy,
        // faction: ally}, " between the braces of the units line.
        if (map.find(sign) == std::string::npos) continue;
        units += fmt::format("{}: {{unit: Dummy, faction: {}}}, ", sign, sign == 'f' ? "ally" : "enemy");
    }
    StartBattle(fmt::format("board: {{map: \"{}\"}}\nunits: {{{}}}\n{}", map, units, levelKeys));
    GameControlQN::instance->actionCamFrequency = 0;
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) MakePlain(*unit);
    hero = Hero(0);
    enemy = UnitControl::GetAllHostile(0).at(0);
    GridManager::Select(hero->occupiedTile);

    // Subscribing after the battle has started keeps set-up messages out of the lists, which some
    // tests compare as a whole.
    const Ref<Entity> owner = GameControlQN::instance;
    EffectOverlay::onEffectOverlayE.Subscribe(owner, [this](const EffectOverlay& text) { texts.push_back(text.msg); });
    UIWidgets::onLogMessageE.Subscribe(owner, [this](const std::string& line) { log.push_back(line); });
    GameControlQN::onGameMessageE.Subscribe(owner, [this](const std::string& text) { messages.push_back(text); });
    UnitQN::onActionCompletedE.Subscribe(owner, [this](Ref<UnitQN>) { ++actionsCompleted; });
    UnitQN::onUnitDestroyedE.Subscribe(owner, [this](Ref<UnitQN>) { ++deaths; });
}

AbilityPtr UnitTest::Ability(const std::string& fields) {
    std::vector<AbilityPtr>& database = AbilityManagerQN::unitAbilityList;
    // With 40 entries in the list the first ability gets ID 500, and the resize fills 40 to 499
    // with one shared blank; the next gets 501. A list already longer than 500 is extended at its
    // end.
    const int ID = std::max(Count(database), kFirstTestAbilityID);
    const std::string name = fmt::format("Test {}", ID);
    ContentIndex::Current().AddText(fmt::format("ability {}: {{ID: {}, {}}}", name, ID, fields));
    database.resize(ID, std::make_shared<UnitAbility>());
    database.push_back(Assets<UnitAbility>::Find(name)->Clone());
    // The caller gets a clone, so changing it leaves the database entry alone.
    return database.back()->Clone();
}

AbilityPtr UnitTest::Teach(Ref<UnitQN> unit, const std::string& fields) {
    unit->abilityIDList = {Ability(fields)->ID};
    unit->unitAbilityList.clear();
    // The flag is cleared so that InitAbility builds the list afresh from the new ID; at(0) throws
    // if the list stays empty.
    unit->abilityInitialized = false;
    unit->InitAbility();
    return unit->unitAbilityList.at(0);
}

void UnitTest::Cast(Ref<Tile> tile) {
    GridManager::Select(hero->occupiedTile);
    // If the ability is refused, the assertion ends the helper before the tile is pressed.
    ASSERT_EQ(hero->ActivateAbility(0), kAbilityAvailable);
    tile->OnTouchMouseDown();
    RunUntilIdle();
}

void UnitTest::PassCycles(int cycles) {
    for (int turn = 0; turn < cycles * TurnCycleLength(); ++turn) {
        // The units are looked up anew each turn, so those that came or went in the meantime are
        // accounted for.
        for (const Ref<UnitQN> unit : FindAll<UnitQN>()) unit->OnNextTurn();
    }
}

} // namespace sixfold
