#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/units/perk_qn.h"

namespace sixfold {

/// The slot key of the points that perks are bought with; the temple sells them as favour.
inline constexpr std::string_view kFavourKey = " Perk Point Total";

/// The flat and the proportional part of one kind of perk bonus.
struct EffectValue {
    float value = 0;
    float mod = 0;
};

/// What the unlocked perks add up to for one unit template, or for all units.
struct UnitStatModifier {
    void Add(const std::vector<PerkEffectQN>& effects);
    float Bonus(PerkTypeQN kind, float baseStat) const;

    Ref<UnitQN> unit;
    std::array<EffectValue, kPerkTypeCount> stats{};
};

/// The component of the resource "PrefabList/PerkQNListPrefab".
class PerkQNListPrefab final : public Component {
public:
    static void Describe(Schema<PerkQNListPrefab>& schema);

    std::vector<PerkQN> perkQNList;
};

/// Keeps the perks of a battle and the save slot's command points that buy them.
class PerkManagerQN final : public Component {
public:
    static void Describe(Schema<PerkManagerQN>& schema);

    static int GetPoint() { return instance ? instance->point : 0; }
    static int GetPerkPoint() { return perkPoint; }
    static bool UsePersistentData() { return instance && instance->usePersistentData; }
    /// What the perk menus have to spend in a battle.
    static int SpendablePoints();

    static void LoadPerk();
    static void LoadUnit();
    static void ResetPerk();

    /// A clone of the perk with this ID, or null.
    static PerkPtr GetPerk(int ID);
    static const std::vector<PerkPtr>& GetAllPerks() { return perkList; }

    /// Unlocks a perk, paying for it when `pay` is set. The menus test the price first; this does not.
    static bool UnlockPerk(const PerkPtr& perk, bool pay = true);
    /// The same for the perk at a position of `perkList`.
    static bool UnlockPerk(int position, bool pay = true);

    /// For a set-up screen outside the campaigns: the battles that follow it, until the next such screen, begin with
    /// the perks that are unlocked now and with `points` to spend.
    static void HandOver(int points);
    /// For a team screen of a campaign: the next battle that uses the save slot begins with the perks that are
    /// unlocked now, already paid for, and no later battle does.
    static void HandOverToNextCampaignBattle();

    /// Null for a template that is not one of the player's.
    static const UnitStatModifier* GetSpecificUnitStat(int prefabID);

    // What the unlocked perks add to one stat of a template (unit_perks.cpp). The two reductions are negative.
    static int GetPerkHPBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::BonusHP); }
    static int GetPerkAPBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::BonusAP); }
    static int GetPerkHPRegenBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::BonusHPRegen); }
    static int GetPerkAPRegenBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::BonusAPRegen); }
    static int GetPerkMoveRangeBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::BonusMoveRange); }
    static int GetPerkAttackRangeBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::BonusAttackRange); }
    static int GetPerkMinRangeDamageBonus(int prefabID) {
        return WholeBonus(prefabID, PerkTypeQN::BonusRangeDamageMin);
    }
    static int GetPerkMaxRangeDamageBonus(int prefabID) {
        return WholeBonus(prefabID, PerkTypeQN::BonusRangeDamageMax);
    }
    static int GetPerkMinMeleeDamageBonus(int prefabID) {
        return WholeBonus(prefabID, PerkTypeQN::BonusMeleeDamageMin);
    }
    static int GetPerkMaxMeleeDamageBonus(int prefabID) {
        return WholeBonus(prefabID, PerkTypeQN::BonusMeleeDamageMax);
    }
    static int GetPerkMoveCountBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::BonusMove); }
    static int GetPerkAttackCountBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::BonusAttack); }
    static int GetPerkCounterCountBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::BonusCounter); }
    static int GetPerkAttackAPReductionBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::APAttackReduc); }
    static int GetPerkMoveAPReductionBonus(int prefabID) { return WholeBonus(prefabID, PerkTypeQN::APMoveReduc); }
    static float GetPerkCounterModifierBonus(int prefabID) { return Bonus(prefabID, PerkTypeQN::BonusCounterModifier); }
    static float GetPerkRangeAttackBonus(int prefabID) { return Bonus(prefabID, PerkTypeQN::BonusHitRange); }
    static float GetPerkMeleeAttackBonus(int prefabID) { return Bonus(prefabID, PerkTypeQN::BonusHitMelee); }
    static float GetPerkRangeCriticalBonus(int prefabID) { return Bonus(prefabID, PerkTypeQN::BonusCritRange); }
    static float GetPerkMeleeCriticalBonus(int prefabID) { return Bonus(prefabID, PerkTypeQN::BonusCritMelee); }
    static float GetPerkDefendBonus(int prefabID) { return Bonus(prefabID, PerkTypeQN::BonusDodge); }
    static float GetPerkCritImmuneBonus(int prefabID) { return Bonus(prefabID, PerkTypeQN::BonusCritImmune); }
    static float GetPerkDamageReductionBonus(int prefabID) { return Bonus(prefabID, PerkTypeQN::BonusDamageReduc); }
    /// For both ends of a damage range; a proportional perk takes its share of `dmg`.
    static int GetPerkRangeDamageBonus(int prefabID, int dmg);
    static int GetPerkMeleeDamageBonus(int prefabID, int dmg);

    /// Awards a command point, once per battle, for many kills in one round.
    static void CheckForFavour();

    static inline Ref<PerkManagerQN> instance;
    static inline std::vector<PerkPtr> perkList;
    static inline UnitStatModifier globalUnitStats;
    static inline std::vector<UnitStatModifier> unitStats;
    static inline std::vector<Ref<UnitQN>> unitList;
    /// Perks unlocked since the game was started.
    static inline int perkPoint = 0;
    static inline Event<PerkPtr> onPerkUnlockE;

    /// The scene's own say on some perks, matched by ID.
    std::vector<PerkQN> localPerkList;
    /// Command points to spend.
    int point = 0;
    bool usePersistentData = false;
    /// Off outside the campaigns, whose points, party and count of perks it then neither sees nor changes.
    bool usesSaveSlot = true;

private:
    void OnWake() override;
    void OnDestroy() override;

    void TakeOver();
    void TakeOverFromTeamScreen();

    static float Bonus(int prefabID, PerkTypeQN kind);
    static int WholeBonus(int prefabID, PerkTypeQN kind) { return static_cast<int>(Bonus(prefabID, kind)); }

    int campaignPerkPoint_ = 0;
};

} // namespace sixfold
