/*
 * Lays abilities on tiles and follows the modifiers they leave as turns pass, units die and scenes
 * change. Lay calls ApplyAbility on the tile directly, with no caster. PassTurns steps a single
 * tile, while raising onNextTurnE reaches all tiles that listen, so the two must not be mixed when
 * counting turns.
 */
#include "game/battle/game_control_qn.h"
#include "game/grid/board_test.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

class TileEffectsTest : public BoardTest {
protected:
    TileEffectsTest() { PlayLevel(TileType::Square, "a . e e"); }

    // value and valueAlt are the same, so the strength of an effect is fixed.
    static EffectAttr Attribute(EffectAttrType type, float value, int duration) {
        return {.type = type, .value = value, .valueAlt = value, .duration = duration};
    }

    static void Lay(Ref<Tile> tile, std::vector<EffectAttr> attributes) {
        const auto ability = std::make_shared<UnitAbility>();
        ability->effectAttrs = std::move(attributes);
        tile->ApplyAbility(ability);
    }

    static void PassTurns(Ref<Tile> tile, int turns) {
        for (int i = 0; i < turns; ++i) tile->OnNextTurn();
    }
};

TEST_F(TileEffectsTest, ModifiersStackAndEachIsTakenBackAfterItsCycles) {
    const Ref<Tile> tile = At(1, 0);
    Lay(tile, {Attribute(EffectAttrType::HPDamage, 2.7F, 1), Attribute(EffectAttrType::HitChance, 0.1F, 2)});
    Lay(tile, {Attribute(EffectAttrType::HitChance, 0.2F, 1), Attribute(EffectAttrType::Stun, 1, 1)});
    // The fraction is cut off, so 2.7 damage gives -2. Stun adds nothing to the sums checked here.
    EXPECT_EQ(tile->HPGainModifier, -2);
    EXPECT_FLOAT_EQ(tile->attackModifier, 0.3F);

    // Two factions make a cycle of two turns.
    PassTurns(tile, 1);
    EXPECT_EQ(tile->HPGainModifier, -2);
    PassTurns(tile, 1);
    EXPECT_EQ(tile->HPGainModifier, 0);
    // After two turns the effects of one cycle are gone: 0.2 is taken off the 0.3, and the 0.1
    // with two cycles stays for two turns more.
    EXPECT_FLOAT_EQ(tile->attackModifier, 0.1F);
    PassTurns(tile, 2);
    EXPECT_FALSE(tile->HasModifiers());
    EXPECT_TRUE(tile->activeUnitAbilityEffectList.empty());

    // A duration of 0 means the effect has no end.
    Lay(tile, {Attribute(EffectAttrType::Damage, 3, 0)});
    PassTurns(tile, 10);
    EXPECT_EQ(tile->damageModifier, 3);
}

TEST_F(TileEffectsTest, TheOccupantIsStruckAtOnceAndItsDeathShortensTheCycle) {
    Lay(At(0, 0), {Attribute(EffectAttrType::HPDamage, 30, 1), Attribute(EffectAttrType::HPGain, 5, 1)});
    // Both effects act on the hero at once: 100 - 30 + 5 = 75.
    EXPECT_EQ(At(0, 0)->unit->HP, 75);

    const Ref<UnitQN> victim = At(2, 0)->unit;
    Lay(At(2, 0), {Attribute(EffectAttrType::HPDamage, 500, 1), Attribute(EffectAttrType::HPGain, 600, 1),
                   Attribute(EffectAttrType::APDamage, 1, 1)});
    // The 500 damage kills although a gain of 600 follows in the same ability, and the remaining
    // effects must cope with a unit that is gone.
    EXPECT_TRUE(victim->IsDestroyed());

    GameControlQN::onNextTurnE.Raise();
    // One turn is now enough to end this effect, where two were needed before the death. The tile
    // of the dead unit still holds -500 + 600 = 100.
    EXPECT_EQ(At(0, 0)->HPGainModifier, 0);
    EXPECT_EQ(At(2, 0)->HPGainModifier, 100);
}

TEST_F(TileEffectsTest, ALastingEffectEndsWithItsScene) {
    Lay(At(1, 0), {Attribute(EffectAttrType::Damage, 3, 0)});
    PlayLevel(TileType::Square, "a . e");
    // The next battle's turns must not reach the tiles of the last one.
    GameControlQN::onNextTurnE.Raise();
    EXPECT_FALSE(At(1, 0)->HasModifiers());
}

} // namespace
} // namespace sixfold
