#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/units/perk_qn.h"

namespace sixfold {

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

    /// Null for a template that is not one of the player's.
    static const UnitStatModifier* GetSpecificUnitStat(int prefabID);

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

private:
    void OnWake() override;
};

} // namespace sixfold
