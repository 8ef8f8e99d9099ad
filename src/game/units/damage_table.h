#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace sixfold {

class DataNode;

struct DamageType {
    static void Describe(Schema<DamageType>& schema);

    int typeID = -1;
    std::string name = "DamageName";
    std::string desp;
};

struct ArmorType {
    static void Describe(Schema<ArmorType>& schema);

    int typeID = -1;
    std::string name = "ArmorName";
    std::string desp;
    /// One damage multiplier per damage type, in the order of the damage list.
    std::vector<float> modifiers = {1.0F};
};

/// The table as the resource "DamageArmorList" carries it.
class DamageArmorListPrefab final : public Component {
public:
    static void Describe(Schema<DamageArmorListPrefab>& schema);
    void Check(Problems& problems) const override;

    std::vector<ArmorType> armorList;
    std::vector<DamageType> damageList;
};

/// How well each kind of damage does against each kind of armour. Types are positions in the two lists.
/// The table outlives scenes; a scene loads it by holding this component.
class DamageTable final : public Component {
public:
    static void Describe(Schema<DamageTable>&) {}

    static void LoadPrefab();
    /// 1 for a pair that the table does not hold.
    static float GetModifier(int armorID, int dmgID);
    static ArmorType GetArmorInfo(int ID);
    static DamageType GetDamageInfo(int ID);
    static const std::vector<ArmorType>& GetAllArmorType() { return armorTypes; }
    static const std::vector<DamageType>& GetAllDamageType() { return dmgTypes; }

    // For reading content, which names the types; these need no loaded table.
    static int ReadArmorID(const DataNode& name);
    static int ReadDamageID(const DataNode& name);
    /// In lower case, as it stands in a sentence.
    static std::string DamageName(int ID);

    static inline std::vector<ArmorType> armorTypes;
    static inline std::vector<DamageType> dmgTypes;

private:
    void OnWake() override { LoadPrefab(); }
};

} // namespace sixfold
