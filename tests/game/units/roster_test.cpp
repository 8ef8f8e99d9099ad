/*
 * Plays the unit templates through a short fight and holds the game's content to its rules.
 * Rehearse puts a unit on the board, lets it attack, hands its abilities to Use and then clears
 * the board for the next one, so a single battle serves the whole roster. The other tests write
 * small pieces of content as text and compare what comes out: the sentence built from an ability's
 * effects, the problems that CheckContent returns, or the ContentError thrown when a faulty entry
 * is looked up.
 */
#include "unit_fixture.h"

#include <set>

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include <gmock/gmock.h>

namespace sixfold {
namespace {

class RosterTest : public UnitTest {
protected:
    /// Pits a new unit of the given template against a sturdy victim next to it, with a free tile on its other side.
    void Rehearse(const std::string& path) {
        const Ref<UnitQN> unit = UnitControl::InsertUnit(Templates::Find<UnitQN>(path), At(3, 0), 1, 0);
        const Ref<UnitQN> victim =
            UnitControl::InsertUnit(Templates::Find<UnitQN>("Units/Dummy"), At(4, 0), kAllyFactionID, 0);
        Step(2);
        // With 1000 HP each, both are meant to outlast the unit's attack and abilities. Without a
        // counter-attack, the time measured below covers the unit's own attack alone.
        victim->fullHP = victim->HP = unit->fullHP = unit->HP = 1000;
        victim->counterAttackRemain = 0;
        const double ordered = Clock::Time();
        if (unit->Attack(victim)) {
            ASSERT_TRUE(RunUntil([] { return !GameControlQN::IsActionInProgress(); }));
            EXPECT_LT(Clock::Time() - ordered, 3.5) << "its animation never releases the attack";
        }
        for (const AbilityPtr& ability : unit->unitAbilityList) {
            // insert().second is true only for an ID not seen before, so an ability that several
            // units share is used once in the whole test, by the first unit that has it.
            if (rehearsed_.insert(ability->ID).second) Use(unit, ability, victim);
        }
        // Anything summoned goes too, which leaves columns 2 to 4 free for the next template. The
        // hero and the enemy stay because Fight runs only once for the whole roster.
        for (const Ref<UnitQN> actor : UnitList(UnitControl::GetAllUnit())) {
            if (actor != hero && actor != enemy) Kill(actor);
        }
        Run(1.2F);
    }

private:
    void Use(Ref<UnitQN> unit, const AbilityPtr& ability, Ref<UnitQN> victim) {
        unit->DoActivateAbility(ability);
        // An ability for empty tiles goes to column 2, the free neighbour of the unit at column 3.
        // A helpful one goes to the unit itself, any other to the victim at column 4.
        if (ability->targetType == AbilityTargetType::EmptyTile) unit->UnitAbilityTargetSelected(At(2, 0));
        else unit->UnitAbilityTargetSelected((ability->IsHelpful() ? unit : victim)->occupiedTile);
        RunUntilIdle();
        EXPECT_EQ(ability->useCount, 1) << ability->name;
    }

    std::set<int> rehearsed_;
};

TEST_F(RosterTest, EveryUnitAttacksUsesItsAbilitiesAndDiesWithoutAFault) {
    withScreens = true;
    Fight("P T . . . T a");
    hero->fullHP = hero->HP = enemy->fullHP = enemy->HP = 100000;
    for (const std::string& path : Templates::Paths("Units/")) {
        // A class's woman fights as its man does.
        if (path.ends_with("Female")) continue;
        SCOPED_TRACE(path);
        Rehearse(path);
    }
}

TEST_F(RosterTest, DescriptionsAreWrittenFromTheEffects) {
    const AbilityPtr ability = Ability(
        R"(like: Curse, desp: "Ouch: <rules>.", effects: [HPDamage 4..6 Fire piercing, DodgeChance -0.1 for 2, Stun for 2])");
    EXPECT_EQ(ability->desp,
              "Ouch: 4-5 fire damage through armour (+2 per level), -10% evasion, stunned for 2 rounds.");
}

// A roll is cut down to a whole number, so the upper end of a range is practically never reached:
// 5..8 gives 5, 6 or 7, and 5..6 gives 5, hence the single number in its text.
TEST_F(RosterTest, ADescriptionGivesTheAmountsThatTheRollsComeTo) {
    const struct {
        const char* effect;
        const char* shown;
        int least, most;
    } rows[] = {
        {"HPGain 5..8 flat", "heals 5-7", 5, 7},
        {"HPGain 5..6 flat", "heals 5", 5, 5},
        {"HPGain 4 flat", "heals 4", 4, 4},
        {"APDamage 2..5 flat", "drains 2-4 AP", 2, 4},
    };
    for (const auto& row : rows) {
        const AbilityPtr ability = Ability(fmt::format(R"(like: Self, desp: "<rules>", effects: [{}])", row.effect));
        EXPECT_EQ(ability->desp, row.shown);
        std::set<int> rolled;
        for (int roll = 0; roll < 2000; ++roll) rolled.insert(TruncateToInt(ability->effectAttrs.at(0).Roll()));
        EXPECT_EQ(*rolled.begin(), row.least) << row.effect;
        EXPECT_EQ(*rolled.rbegin(), row.most) << row.effect;
    }
}

TEST_F(RosterTest, TheCheckFindsDefaultsThatSpoilContent) {
    AddContent(R"(
ability Free Lunch: {ID: 400, like: Self, cost: 5, totalCost: 1}
ability Ping: {ID: 401, like: Self, chain: [Pong]}
ability Pong: {ID: 402, like: Self, chain: [Ping]}
unit Coward: {like: [Person, Enemy], figure: Warg, fullHP: 1, courage: 0, pointReward: 0,
  abilities: [Guard, Guard, Guard, Guard, Guard, Guard, Guard, Guard, Guard, Guard]}
unit Twin: {like: Sniper, figure: Sniper Male, prefabID: 1})");
    const std::vector<std::string> problems = CheckContent();
    for (const char* expected : {"'Free Lunch' can be used without", "'Ping' starts a chain", "no courage",
                                 "pointReward", "nine abilities", "'Twin' needs a prefabID"}) {
        EXPECT_TRUE(std::ranges::any_of(problems, [&](const std::string& line) {
            return line.find(expected) != line.npos;
        })) << expected;
    }
    EXPECT_THROW(Ability("targetType: Hostile"), ContentError) << "aoeRange left at 1";
    AddContent("\nability Backwards 1: {ID: 403, like: Curse, effects: [HPDamage 8..-5]}\n"
               "ability Backwards 2: {ID: 404, like: Boon, effects: [HPGain 3..2 for 2]}");
    for (const auto& [name, error] : {std::pair{"Backwards 1", "<text>:2: the range 8..-5 runs backwards"},
                                      {"Backwards 2", "<text>:3: the range 3..2 runs backwards"}}) {
        EXPECT_THAT([&] { Assets<UnitAbility>::Find(name); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(error)));
    }
}

TEST_F(RosterTest, AUnitThatCannotBeMadeIsNamedWithItsLine) {
    AddContent(R"(
mixin Loop: {like: Loop}
mixin Ying: {like: [Person, Yang]}
mixin Yang: {like: Ying}
unit Looper: {like: [Person, Enemy, Loop], figure: Warg, fullHP: 5}
unit Yinger: {like: [Enemy, Ying], figure: Warg, fullHP: 5}
unit Typo: {like: [Person, Enemy], figure: Warg, fullHPP: 5})");
    const std::pair<const char*, const char*> units[] = {
        {"Units/Looper", "<text>:2: the mixin 'Loop' is like itself"},
        {"Units/Yinger", "<text>:4: the mixin 'Ying' is like itself"},
        {"Units/Typo", "<text>:7: 'fullHP' is missing; is 'fullAP' or 'fullHPP' meant for it?"},
    };
    for (const auto& [unit, error] : units) {
        EXPECT_THAT([&] { Templates::Find(unit); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr(error)));
    }
    // Here the looping mixins must come back as entries in the list, whereas the lookups above
    // throw.
    const std::vector<std::string> problems = CheckContent();
    for (const char* mixin : {"mixin 'Loop' is like itself", "mixin 'Ying' is like itself"}) {
        EXPECT_TRUE(std::ranges::any_of(problems, [&](const std::string& line) {
            return line.find(mixin) != line.npos;
        })) << mixin;
    }
}

} // namespace
} // namespace sixfold
