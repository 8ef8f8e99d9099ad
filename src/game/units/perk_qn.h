#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace sixfold {

class DataNode;
class Object;
class UnitQN;
struct ReadContext;
template <class T> struct Codec;
template <class T> class Schema;

enum class PerkTypeQN {
    BonusHP,
    BonusAP,
    BonusHPRegen,
    BonusAPRegen,
    BonusMoveRange,
    BonusAttackRange,
    BonusDamage,
    BonusDamageMin,
    BonusDamageMax,
    BonusRangeDamage,
    BonusRangeDamageMin,
    BonusRangeDamageMax,
    BonusMeleeDamage,
    BonusMeleeDamageMin,
    BonusMeleeDamageMax,
    BonusCounterModifier,
    BonusHitRange,
    BonusHitMelee,
    BonusCritRange,
    BonusCritMelee,
    BonusMove,
    BonusAttack,
    BonusCounter,
    BonusDodge,
    BonusCritImmune,
    BonusDamageReduc,
    APAttackReduc,
    APMoveReduc
};

inline constexpr int kPerkTypeCount = static_cast<int>(PerkTypeQN::APMoveReduc) + 1;

/// The answers of `PerkQN::IsAvailable`.
enum PerkAvailability : int {
    kPerkAvailable = 0,
    kPerkLacksPoints = 1,
    kPerkNeedsMorePerks = 2,
    kPerkNeedsPrerequisite = 3,
};

struct PerkEffectQN {
    static void Describe(Schema<PerkEffectQN>& schema);

    PerkTypeQN type = PerkTypeQN::BonusHP;
    float value = 1;
    /// The value is a share of the template's stat instead of a flat amount.
    bool isModifier = false;
};

/// A command perk: an upgrade for the whole party that lasts one battle.
struct PerkQN {
    static constexpr std::string_view kKind = "perk";
    static void Describe(Schema<PerkQN>& schema);

    /// A `PerkAvailability`. An unlocked perk is not refused here.
    int IsAvailable() const;
    /// The same for a buyer with a pool of its own.
    int IsAvailable(int points) const;
    /// Joined by commas.
    std::string PrerequisiteNames() const;
    std::shared_ptr<PerkQN> Clone() const;

    int ID = -1;
    std::string name;
    std::string desp;
    std::string iconName;
    std::string iconUnavailableName;
    std::string iconUnlockedName;
    Ref<Object> specialEffect;
    int cost = 0;
    /// How many perks must have been unlocked before.
    int pointReq = 0;
    std::vector<PerkEffectQN> effects;
    /// IDs of the perks that must be unlocked first.
    std::vector<int> prereq;
    bool applyToAllUnit = true;
    std::vector<Ref<UnitQN>> unitPrefab;
    /// The templates that received the perk when it was unlocked.
    std::vector<int> unitPrefabID;
    bool unlocked = false;
    bool evoked = false;
    bool availableInScene = true;
};

using PerkPtr = std::shared_ptr<PerkQN>;

template <> struct Codec<PerkQN> {
    static void Read(PerkQN& perk, const DataNode& entry, const ReadContext& context);
};

/// "*" stands for every perk of the content.
template <> struct Codec<std::vector<PerkQN>> {
    static void Read(std::vector<PerkQN>& list, const DataNode& node, const ReadContext& context);
};

} // namespace sixfold
