/*
 * Unlocks perks and checks what heroes, the bonus getters and the saved point total make of them.
 * Perks built by the fixture cost one point and are handed to PerkManagerQN directly, while a
 * number passed to UnlockPerk picks one from the manager's own list. Bonuses build up in the
 * manager for the length of a battle, and a new Fight starts from none.
 */
#include "unit_fixture.h"

#include "engine/core/scenes.h"
#include "game/campaign/slot_keys.h"
#include "game/units/perk_manager_qn.h"

namespace sixfold {
namespace {

class PerkTest : public UnitTest {
protected:
    // applyToAllUnit keeps its default, under which the hero gets the bonus without being named;
    // the test for several classes turns it off.
    static PerkPtr Perk(std::vector<PerkEffectQN> effects) {
        return std::make_shared<PerkQN>(PerkQN{.cost = 1, .effects = std::move(effects)});
    }
    // Reads the stored total, not the manager's own count. The blank at the start of the key
    // belongs to it.
    static int SavedPoints() { return Prefs().GetInt(SlotKey(" Perk Point Total")); }
};

TEST_F(PerkTest, EachUnlockAddsOnlyItsOwnBonusToHeroesAlone) {
    Fight("P . a");
    const int points = SavedPoints();
    const PerkPtr first =
        Perk({{PerkTypeQN::BonusHP, 10}, {PerkTypeQN::BonusAttack, 1}, {PerkTypeQN::BonusCounterModifier, 0.25F}});
    EXPECT_TRUE(PerkManagerQN::UnlockPerk(first));
    // The same perk again is refused and costs nothing: three calls in this test make two unlocks
    // and take two points.
    EXPECT_FALSE(PerkManagerQN::UnlockPerk(first));
    PerkManagerQN::UnlockPerk(Perk(
        {{PerkTypeQN::BonusDamage, 0.5F, true}, {PerkTypeQN::BonusMeleeDamageMax, 2}, {PerkTypeQN::APAttackReduc, 1}}));

    EXPECT_EQ(hero->GetFullHP(), 110);
    EXPECT_EQ(hero->HP, 110);
    EXPECT_EQ(hero->attackRemain, 2);
    EXPECT_EQ(hero->GetCounterDmgModifier(), 0.75F);
    EXPECT_EQ(hero->GetMeleeDamageMin(), 15);
    EXPECT_EQ(hero->GetMeleeDamageMax(), 17);
    // The cost field itself stays as it was; the getter adds the perk's bonus, which a reduction
    // of 1 enters as -1.
    EXPECT_EQ(hero->GetAPCostAttack(), hero->APCostAttack - 1);
    EXPECT_EQ(PerkManagerQN::GetPerkMaxMeleeDamageBonus(hero->prefabID), 2);
    EXPECT_EQ(PerkManagerQN::GetPerkAttackAPReductionBonus(hero->prefabID), -1);
    EXPECT_EQ(PerkManagerQN::GetPerkHPBonus(-1), 0) << "no template has that number";
    EXPECT_EQ(enemy->GetFullHP(), 100);
    EXPECT_EQ(SavedPoints(), points - 2);

    Fight("P . a");
    EXPECT_EQ(hero->GetFullHP(), 100) << "perks last one battle";
}

// The bonus is recounted at each unlock; what the hero gains is the change, or the second perk would pay out twice.
TEST_F(PerkTest, TwoLikePerksGiveTwiceTheBonusAndNoMore) {
    Fight("P . a");
    // Below full, so that a gain of 10 can be told from a complete heal. The first unlock takes
    // the bonus from 0 to 10 and HP to 60; the second takes it to 20, a change of 10, and HP to
    // 70. Paying the whole bonus again would give 80.
    hero->HP = 50;
    for (const int perks : {1, 2}) {
        PerkManagerQN::UnlockPerk(Perk({{PerkTypeQN::BonusHP, 10}, {PerkTypeQN::BonusCounterModifier, 0.25F}}));
        EXPECT_EQ(hero->GetFullHP(), 100 + 10 * perks);
        EXPECT_EQ(hero->HP, 50 + 10 * perks);
        EXPECT_FLOAT_EQ(hero->GetPerkDmgCounter(), 0.25F * static_cast<float>(perks));
    }
}

TEST_F(PerkTest, EachStatReadsTheBonusOfItsOwnKind) {
    Fight("P . a");
    using enum PerkTypeQN;
    // The position sets the value, 1 to 13, so a getter that reads another kind's bonus returns a
    // wrong number. The getters below must keep this order. The last one is expected as -13,
    // because a reduction comes back with its sign turned.
    const PerkTypeQN whole[] = {BonusHP,
                                BonusAP,
                                BonusHPRegen,
                                BonusAPRegen,
                                BonusMoveRange,
                                BonusAttackRange,
                                BonusRangeDamageMin,
                                BonusRangeDamageMax,
                                BonusMeleeDamageMin,
                                BonusMove,
                                BonusAttack,
                                BonusCounter,
                                APMoveReduc};
    const PerkTypeQN fraction[] = {BonusCounterModifier, BonusHitRange, BonusHitMelee,   BonusCritRange,
                                   BonusCritMelee,       BonusDodge,    BonusCritImmune, BonusDamageReduc};
    std::vector<PerkEffectQN> effects;
    effects.reserve(std::size(whole) + std::size(fraction));
    for (int i = 0; i < static_cast<int>(std::size(whole)); ++i) effects.push_back({whole[i], float(i + 1)});
    for (int i = 0; i < static_cast<int>(std::size(fraction)); ++i) {
        effects.push_back({fraction[i], float(i + 1) / 100});
    }
    const int unlocked = PerkManagerQN::GetPerkPoint();
    PerkManagerQN::UnlockPerk(Perk(effects));
    EXPECT_EQ(PerkManagerQN::GetPerkPoint(), unlocked + 1);

    using P = PerkManagerQN;
    const int id = hero->prefabID;
    EXPECT_EQ((std::vector{
                  P::GetPerkHPBonus(id), P::GetPerkAPBonus(id), P::GetPerkHPRegenBonus(id), P::GetPerkAPRegenBonus(id),
                  P::GetPerkMoveRangeBonus(id), P::GetPerkAttackRangeBonus(id), P::GetPerkMinRangeDamageBonus(id),
                  P::GetPerkMaxRangeDamageBonus(id), P::GetPerkMinMeleeDamageBonus(id), P::GetPerkMoveCountBonus(id),
                  P::GetPerkAttackCountBonus(id), P::GetPerkCounterCountBonus(id), P::GetPerkMoveAPReductionBonus(id)}),
              (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -13}));
    const std::vector fractions{P::GetPerkCounterModifierBonus(id), P::GetPerkRangeAttackBonus(id),
                                P::GetPerkMeleeAttackBonus(id),     P::GetPerkRangeCriticalBonus(id),
                                P::GetPerkMeleeCriticalBonus(id),   P::GetPerkDefendBonus(id),
                                P::GetPerkCritImmuneBonus(id),      P::GetPerkDamageReductionBonus(id)};
    for (int i = 0; i < static_cast<int>(fractions.size()); ++i) {
        // Hundredths such as 0.03 are not exact in a float, hence the tolerant comparison.
        EXPECT_FLOAT_EQ(fractions[i], float(i + 1) / 100) << i;
    }
}

TEST_F(PerkTest, APerkForSeveralClassesReachesAllOfThemAndNoOther) {
    Fight("P P P . a");
    const PerkPtr perk = Perk({{PerkTypeQN::BonusDamageReduc, 3}});
    perk->applyToAllUnit = false;
    // The first and third hero by template, with the second as the control: its template must
    // differ from both.
    perk->unitPrefab = {Templates::Find<UnitQN>("Units/" + party[0]), Templates::Find<UnitQN>("Units/" + party[2])};
    PerkManagerQN::UnlockPerk(perk);
    EXPECT_EQ(Hero(0)->GetDmgReduc(), 3);
    EXPECT_EQ(Hero(1)->GetDmgReduc(), 0);
    EXPECT_EQ(Hero(2)->GetDmgReduc(), 3);

    Fight("P P P . a");
    EXPECT_EQ(Hero(0)->GetDmgReduc(), 0);
}

TEST_F(PerkTest, AvailabilityAsksPointsThenPerksThenPrerequisitesEvenOutsideBattle) {
    // Written before the manager loads. One point is short of the cost of 2, so the first answer
    // is kPerkLacksPoints.
    Prefs().SetInt(SlotKey(" Perk Point Total"), 1);
    LoadObjects("Perks: {PerkManagerQN: {localPerkList: [{ID: 1, availableInScene: false}]}}");
    PerkQN perk{.cost = 2, .pointReq = 1, .prereq = {0}};
    EXPECT_EQ(perk.IsAvailable(), kPerkLacksPoints);
    // Each step from here removes only the reason last given, so the next check in line becomes
    // the answer.
    PerkManagerQN::instance->point = 9;
    EXPECT_EQ(perk.IsAvailable(), kPerkNeedsMorePerks);
    // UnlockPerk counts places in the list, while GetPerk goes by ID. With ID 1 removed, place 1
    // holds ID 2.
    PerkManagerQN::UnlockPerk(1);
    EXPECT_TRUE(PerkManagerQN::GetPerk(2)->unlocked) << "the removed perk's place goes to the next";
    EXPECT_EQ(perk.IsAvailable(), kPerkNeedsPrerequisite);
    PerkManagerQN::UnlockPerk(0);
    EXPECT_EQ(perk.IsAvailable(), kPerkAvailable);
    // A prerequisite is an ID as well, so having unlocked place 1 does not satisfy it.
    perk.prereq = {1};
    EXPECT_EQ(perk.IsAvailable(), kPerkNeedsPrerequisite);
}

TEST_F(PerkTest, RestoringCostsNothingAndFavourComesOncePerBattle) {
    Fight("P . a");
    const int points = SavedPoints();
    // Set before the unlock, which then leaves both the saved total and perkPoint alone.
    GameControlQN::instance->battleLoadedFromSave = true;
    PerkManagerQN::UnlockPerk(0);
    EXPECT_EQ(PerkManagerQN::perkPoint, 0);

    GameControlQN::instance->unitsKilledInTurn = 5;
    // Repeated, so that an award given by chance would be likely to show. Five kills earn nothing;
    // fourteen earn one point, and a second call in the same battle adds none.
    for (int death = 0; death < 50; ++death) PerkManagerQN::CheckForFavour();
    EXPECT_EQ(SavedPoints(), points);
    GameControlQN::instance->unitsKilledInTurn = 14;
    PerkManagerQN::CheckForFavour();
    PerkManagerQN::CheckForFavour();
    EXPECT_EQ(SavedPoints(), points + 1);
    EXPECT_EQ(messages, std::vector<std::string>{"Command Point Earned"});
}

} // namespace
} // namespace sixfold
