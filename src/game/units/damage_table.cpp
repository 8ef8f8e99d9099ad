/*
 * Looks up how strongly a kind of damage acts on a kind of armour, from two lists held in static
 * storage. LoadPrefab copies both lists out of the resource, and GetModifier and the info getters
 * read those copies. The functions that serve content and texts go to the resource itself, so they
 * work before any load. An ID is a position in its list; typeID plays no part in the lookups.
 */
#include "game/units/damage_table.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

const RegisterComponents<DamageTable, DamageArmorListPrefab> registered;

// LoadPrefab leaves the lists as they are when the resource is absent, so old rows would stay
// without this.
const RestartHook forgetTable([] {
    DamageTable::armorTypes.clear();
    DamageTable::dmgTypes.clear();
});

constexpr std::string_view kTablePath = "DamageArmorList";

Ref<DamageArmorListPrefab> Resource() { return Templates::Need<DamageArmorListPrefab>(kTablePath); }

// A name must match exactly, letter case included. Anything else is read as a number and not
// checked against the list: with rows Slash and Fire, "Fire" gives 1 and "3" gives 3.
template <class Row> int PositionOf(const std::vector<Row>& rows, const DataNode& name) {
    const auto found = std::ranges::find(rows, name.Text(), &Row::name);
    return found == rows.end() ? name.AsInt() : static_cast<int>(found - rows.begin());
}

} // namespace

void DamageType::Describe(Schema<DamageType>& schema) {
    schema.Field("typeID", &DamageType::typeID).Field("name", &DamageType::name).Field("desp", &DamageType::desp);
}

void ArmorType::Describe(Schema<ArmorType>& schema) {
    schema.Field("typeID", &ArmorType::typeID)
        .Field("name", &ArmorType::name)
        .Field("desp", &ArmorType::desp)
        .Field("modifiers", &ArmorType::modifiers);
}

void DamageArmorListPrefab::Describe(Schema<DamageArmorListPrefab>& schema) {
    schema.Field("armorList", &DamageArmorListPrefab::armorList)
        .Field("damageList", &DamageArmorListPrefab::damageList);
}

void DamageArmorListPrefab::Check(Problems& problems) const {
    for (const ArmorType& armor : armorList) {
        problems.Require(armor.modifiers.size() == damageList.size(),
                         armor.name + " needs one modifier per damage type");
    }
}

void DamageTable::LoadPrefab() {
    const Ref<DamageArmorListPrefab> table = Templates::Find<DamageArmorListPrefab>(kTablePath);
    if (!table) return;
    armorTypes = table->armorList;
    dmgTypes = table->damageList;
}

float DamageTable::GetModifier(int armorID, int dmgID) {
    // A negative ID counts as type 0, so the pair (-1, 2) reads the third modifier of the first
    // armour.
    armorID = std::max(0, armorID);
    dmgID = std::max(0, dmgID);
    if (!HasIndex(armorTypes, armorID) || !HasIndex(dmgTypes, dmgID)) return 1;
    const std::vector<float>& modifiers = armorTypes[armorID].modifiers;
    return HasIndex(modifiers, dmgID) ? modifiers[dmgID] : 1;
}

ArmorType DamageTable::GetArmorInfo(int ID) {
    if (HasIndex(armorTypes, ID)) return armorTypes[ID];
    Log::Warning("ArmorType requested does not exist");
    return {};
}

DamageType DamageTable::GetDamageInfo(int ID) {
    if (HasIndex(dmgTypes, ID)) return dmgTypes[ID];
    Log::Warning("DamageType requested does not exist");
    return {};
}

int DamageTable::ReadArmorID(const DataNode& name) { return PositionOf(Resource()->armorList, name); }

int DamageTable::ReadDamageID(const DataNode& name) { return PositionOf(Resource()->damageList, name); }

std::string DamageTable::DamageName(int ID) {
    const std::vector<DamageType>& types = Resource()->damageList;
    std::string name = HasIndex(types, ID) ? types[ID].name : "";
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char may hold.
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

} // namespace sixfold
