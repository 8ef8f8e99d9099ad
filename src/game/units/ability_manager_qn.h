#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/units/unit_ability.h"

namespace sixfold {

// Abilities that the rules apply by themselves.
inline constexpr int kPanicAbilityID = 1;
inline constexpr int kBlindAbilityID = 97;
inline constexpr int kPoisonAbilityID = 98;
inline constexpr int kStunAbilityID = 99;
inline constexpr int kBleedAbilityID = 100;
inline constexpr int kChargeAbilityID = 169;

/// The database is written as "*", for every ability of the content, or as a list of their names.
template <> struct Codec<std::vector<AbilityPtr>> {
    static void Read(std::vector<AbilityPtr>& list, const DataNode& node, const ReadContext& context);
};

/// The component of the resource "PrefabList/UnitAbilityListPrefab".
class UnitAbilityListPrefab final : public Component {
public:
    static void Describe(Schema<UnitAbilityListPrefab>& schema);
    void Check(Problems& problems) const override;

    /// The resource's component, or null when the resource is missing.
    static Ref<UnitAbilityListPrefab> Load();

    /// Each ability stands at the position of its ID. Gaps hold a blank ability with ID -1, never null.
    std::vector<AbilityPtr> unitAbilityList;
};

/// The ability database. It outlives scenes and hands out clones, so nobody changes an original.
class AbilityManagerQN {
public:
    static void LoadUnitAbility();
    /// A clone of the first ability with this ID, or null.
    static AbilityPtr GetUnitAbility(int ID);
    /// The original itself, to be read only.
    static const UnitAbility* Find(int ID);
    static void HealAllFriendlyUnit(int factionID);

    /// Laid out as `UnitAbilityListPrefab::unitAbilityList`.
    static inline std::vector<AbilityPtr> unitAbilityList;
};

} // namespace sixfold
