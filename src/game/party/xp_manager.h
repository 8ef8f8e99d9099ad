#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "game/campaign/slot_keys.h"

namespace sixfold {

class HeroXPCard;
class InventoryManager;
class TweenAlpha;
class UnitQN;
struct UnitAbility;

/// Keeps the heroes' experience through a battle, fills their bars after a victory and levels them up.
/// It lives on an object tagged "XPManager" that stays active while the result screen is hidden.
class XPManager final : public Component {
public:
    /// One party position's experience in this battle.
    struct Progress {
        /// How far through its level the hero is; above 1 when it has earned more than the level takes.
        float Fraction() const;

        int currentXP = 0;
        int currentLvl = 0;
        /// Earned in this battle and not yet added.
        int actionXP = 0;
        bool levelled = false;
    };

    static void Describe(Schema<XPManager>& schema);
    void Check(Problems& problems) const override;

    /// The experience total at which a level ends.
    static int XpForNextLevel(int level);

    // A unit without a hero number earns for the first hero.
    void AwardXPForMiss(Ref<UnitQN> unit);
    void AwardXPForHit(Ref<UnitQN> unit, Ref<UnitQN> unitHit);
    void XPGainForKill(Ref<UnitQN> unit, Ref<UnitQN> killedUnit);
    void AwardXPForAbilityFail(Ref<UnitQN> unit, const UnitAbility& ability);
    void AwardXPForAbilitySuccess(Ref<UnitQN> unit, const UnitAbility& ability);

    /// At battle start: numbers and binds the heroes, and in a new battle gives them their names and saved boosts.
    void LoadStatBoosts();
    /// The same boosts for one hero that a saved battle has made again, once it has its `unitNum`.
    static void LoadSavedStatsOnUnit(Ref<UnitQN> unit);

    /// After a victory: adds and stores the experience, fills the bars, then offers the level-up or the way on.
    void RewardXP();
    /// Stores every hero's level and gives those that completed one their gains.
    void LevelUp();

    /// The heroes by party position; null for one that is absent or gone.
    std::array<Ref<UnitQN>, kPartySize> playerUnits;
    /// The party's heroes in the registry's order.
    std::vector<Ref<UnitQN>> p1Units;
    std::array<Progress, kPartySize> progress;

    /// A shop has no result screen and leaves all that follows empty.
    bool isVendorScene = false;
    Ref<InventoryManager> iManager;
    /// By party position.
    std::vector<Ref<HeroXPCard>> cards;
    Ref<Object> unitPortraitsObj, levelUpButton, nextButton, buttonTray;
    Ref<TweenAlpha> boostScreenAlpha;

private:
    void OnStart() override;

    void Award(Ref<UnitQN> unit, int amount);
    Ref<UnitQN> PartyHero(int hero) const;
    void StoreProgress(int hero) const;
    Routine IncrementXPBars();
    void AddBattleXP();
    bool RaiseLaggingBars();
    bool CompleteLevels();
    void OfferButtons(bool canLevelUp);
};

} // namespace sixfold
