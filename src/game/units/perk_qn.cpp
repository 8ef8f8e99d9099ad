/*
 * Reads perks from the content, where they may be written in a short form, and answers whether a
 * perk can be bought. Reading expands the short keys first, then fills the fields through the
 * schema and finally derives what the entry left open. The availability tests look up
 * prerequisites in the manager's current list, so their answers depend on what the battle offers
 * and has unlocked.
 */
#include "game/units/perk_qn.h"

#include "engine/core/lists.h"
#include "engine/data/content_index.h"
#include "engine/data/schema.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/short_form.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

/// A perk's ID is its place among the perks of the content, and so in the menu.
int PerkPosition(const std::string& name) { return IndexOf(ContentIndex::Current().Names(PerkQN::kKind), name); }

// Lets content name a prerequisite while the perk stores its number: the name of the third perk
// becomes "2". An unknown name is reported at the node that holds it.
DataNode PerkIDOf(const DataNode& name) {
    if (PerkPosition(name.Text()) < 0) name.Fail("there is no perk '" + name.Text() + "'");
    return DataNode::Scalar(std::to_string(PerkPosition(name.Text())), name);
}

// A class written as "Knight" is looked up as "Knight *".
DataNode HeroesOfClass(const DataNode& name) { return UnitTemplate(DataNode::Scalar(name.Text() + " *", name)); }

// Each row gives the short key, the field it stands for and, where the value needs translating,
// the function that does it.
constexpr ShortKey kPerkKeys[] = {
    {"icon", "iconName"},
    {"after", "prereq", PerkIDOf},
    {"classes", "unitPrefab", HeroesOfClass},
    {"unlockEffect", "specialEffect", EffectTemplate},
};

} // namespace

void Codec<PerkQN>::Read(PerkQN& perk, const DataNode& entry, const ReadContext& context) {
    // Uses the name the perk already has on entry. As the fields are read afterwards, an `ID` in
    // the entry replaces this one.
    perk.ID = PerkPosition(perk.name);
    TypeInfoOf<PerkQN>().Read(&perk, ExpandShortForm(entry, kPerkKeys), context);
    // Listing templates overrides `applyToAllUnit`, even if the entry sets it; otherwise
    // `AddToRecords` would give the bonus to all units and ignore the list.
    if (!perk.unitPrefab.empty()) perk.applyToAllUnit = false;
    if (perk.iconUnavailableName.empty()) perk.iconUnavailableName = perk.iconName;
    if (perk.iconUnlockedName.empty()) perk.iconUnlockedName = perk.iconName;
}

// Replaces the old contents of the list. With "*" the perks are copied, so changing the list
// leaves the loaded assets as they are.
void Codec<std::vector<PerkQN>>::Read(std::vector<PerkQN>& list, const DataNode& node, const ReadContext& context) {
    list.clear();
    if (node.IsScalar() && node.Text() == "*") {
        for (const std::string& name : Assets<PerkQN>::Names()) list.push_back(*Assets<PerkQN>::Find(name));
        return;
    }
    for (const DataNode& item : node.Items()) list.push_back(ReadAs<PerkQN>(item, context));
}

namespace {

const RegisterComponents<PerkQNListPrefab, PerkManagerQN> registered;
const RegisterAssets<PerkQN> registeredAssets;

} // namespace

void PerkEffectQN::Describe(Schema<PerkEffectQN>& schema) {
    schema.Field("type", &PerkEffectQN::type)
        .Field("value", &PerkEffectQN::value)
        .Field("isModifier", &PerkEffectQN::isModifier);
}

// `unlocked`, `evoked` and `unitPrefabID` are left out because they are not content but state that
// arises during play.
void PerkQN::Describe(Schema<PerkQN>& schema) {
    schema.Field("ID", &PerkQN::ID)
        .Field("name", &PerkQN::name)
        .Field("desp", &PerkQN::desp)
        .Field("iconName", &PerkQN::iconName)
        .Field("iconUnavailableName", &PerkQN::iconUnavailableName)
        .Field("iconUnlockedName", &PerkQN::iconUnlockedName)
        .Field("specialEffect", &PerkQN::specialEffect)
        .Field("cost", &PerkQN::cost)
        .Field("pointReq", &PerkQN::pointReq)
        .Field("effects", &PerkQN::effects)
        .Field("prereq", &PerkQN::prereq)
        .Field("applyToAllUnit", &PerkQN::applyToAllUnit)
        .Field("unitPrefab", &PerkQN::unitPrefab)
        .Field("availableInScene", &PerkQN::availableInScene);
}

void PerkQNListPrefab::Describe(Schema<PerkQNListPrefab>& schema) {
    schema.Field("perkQNList", &PerkQNListPrefab::perkQNList);
}

// `point` is not read from data; `OnWake` and the takeover set it.
void PerkManagerQN::Describe(Schema<PerkManagerQN>& schema) {
    schema.Field("localPerkList", &PerkManagerQN::localPerkList).Field("usesSaveSlot", &PerkManagerQN::usesSaveSlot);
}

int PerkQN::IsAvailable() const { return IsAvailable(PerkManagerQN::GetPoint()); }

// The order of the tests decides which reason is given. With 2 points and one perk unlocked, a
// perk of cost 3 and `pointReq` 4 reports `kPerkLacksPoints`. An empty `prereq` counts as met.
int PerkQN::IsAvailable(int points) const {
    if (points < cost) return kPerkLacksPoints;
    if (PerkManagerQN::perkPoint < pointReq) return kPerkNeedsMorePerks;
    // A prerequisite that this battle does not offer can never be met.
    const auto isUnlocked = [](int needed) {
        const PerkPtr perk = PerkManagerQN::GetPerk(needed);
        return perk && perk->unlocked;
    };
    return std::ranges::all_of(prereq, isUnlocked) ? kPerkAvailable : kPerkNeedsPrerequisite;
}

// Leaves out prerequisites that the battle does not offer, so the text can be empty although
// `prereq` is not.
std::string PerkQN::PrerequisiteNames() const {
    std::string names;
    for (const int needed : prereq) {
        if (const PerkPtr perk = PerkManagerQN::GetPerk(needed)) names += (names.empty() ? "" : ", ") + perk->name;
    }
    return names;
}

// Copies the `unlocked` flag too. The list of receiving templates is cleared, because
// `AddToRecords` appends to it when the clone is unlocked.
PerkPtr PerkQN::Clone() const {
    auto clone = std::make_shared<PerkQN>(*this);
    clone->unitPrefabID.clear();
    return clone;
}

} // namespace sixfold
