/*
 * Turns ability entries from the content into UnitAbility objects and keeps them in a list where
 * the position is the ID. The resource's component reads and checks that list, and LoadUnitAbility
 * then takes it over as the static database. Until that has run, Find and GetUnitAbility return
 * null. The database shares its ability objects with the resource, so code that wants to change
 * one must take the clone from GetUnitAbility.
 */
#include "game/units/ability_manager_qn.h"

#include "engine/core/engine.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "game/battle/unit_control.h"
#include "game/units/effect_kinds.h"
#include "game/units/short_form.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

constexpr std::string_view kRulesPlaceholder = "<rules>";

constexpr ShortKey kAbilityKeys[] = {
    {"icon", "iconName"},
    {"effects", "effectAttrs"},
    {"chain", "chainedAbilityIDList", AbilityIDOf},
    {"shot", "shootObject", ShotTemplate},
    {"useEffect", "effectUse", EffectTemplate},
    {"targetEffect", "effectTarget", EffectTemplate},
};

} // namespace

void Codec<UnitAbility>::Read(UnitAbility& ability, const DataNode& entry, const ReadContext& context) {
    // The short keys must be expanded before anything else, since the schema and the Has checks
    // below know only the long names.
    const DataNode fields = ExpandShortForm(entry, kAbilityKeys);
    TypeInfoOf<UnitAbility>().Read(&ability, fields, context);
    if (ability.ID < 0) entry.Fail("an ability needs an ID");
    if (ability.requireTargetSelection && !fields.Has("aoeRange")) {
        entry.Fail("state the aoeRange: left at 1, an ability meant for a single target hits its neighbours too");
    }
    // Asks whether the field was written, not what it holds, so that a total cost stated as 0 is
    // not replaced by the cost.
    if (!fields.Has("totalCost")) ability.totalCost = ability.cost;
    if (!fields.Has("iconUnavailableName")) ability.iconUnavailableName = ability.iconName;
    // The rules text is built from the ability's own fields, so this has to follow their reading
    // and defaults. Only the first placeholder is replaced.
    if (const std::size_t at = ability.desp.find(kRulesPlaceholder); at != std::string::npos) {
        ability.desp.replace(at, kRulesPlaceholder.size(), EffectRulesText(ability, ability.TargetsTiles()));
    }
}

void Codec<std::vector<AbilityPtr>>::Read(std::vector<AbilityPtr>& list, const DataNode& node,
                                          const ReadContext& /*context*/) {
    list.clear();
    const bool all = node.IsScalar() && node.Text() == "*";
    for (const std::string& name : all ? Assets<UnitAbility>::Names() : ReadAs<std::vector<std::string>>(node)) {
        // The list grows with blanks until the ID has a position: an ID of 3 in an empty list
        // makes four entries, of which 0 to 2 stay blank unless a later ability fills them. IDs
        // may therefore come in any order.
        const AbilityPtr ability = ReadAs<Asset<UnitAbility>>(DataNode::Scalar(name, node))->Clone();
        while (Count(list) <= ability->ID) list.push_back(std::make_shared<UnitAbility>());
        AbilityPtr& place = list[ability->ID];
        // A blank has ID -1, so an ID of 0 or more means that another ability already holds this
        // position.
        if (place->ID >= 0) node.Fail("'" + name + "' has the same ID as '" + place->name + "'");
        place = ability;
    }
}

namespace {

const RegisterComponents<UnitAbilityListPrefab> registered;
const RegisterAssets<UnitAbility> registeredAssets;
const RestartHook forgetDatabase([] { AbilityManagerQN::unitAbilityList.clear(); });

/// Whether following the chain from `ID` comes back to an ability already on the `trail`.
bool ChainLoops(const std::vector<AbilityPtr>& abilities, int ID, std::vector<int> trail = {}) {
    // The trail is passed by value, so each branch knows only its own path. If 5 chains to 6 and 7
    // and both chain to 8, that is no loop; if 8 chains back to 5, it is. An ability that merely
    // leads into a loop is reported too.
    if (Contains(trail, ID)) return true;
    if (!HasIndex(abilities, ID)) return false;
    trail.push_back(ID);
    return std::ranges::any_of(abilities[ID]->chainedAbilityIDList,
                               [&](int next) { return ChainLoops(abilities, next, trail); });
}

} // namespace

void UnitAbilityListPrefab::Describe(Schema<UnitAbilityListPrefab>& schema) {
    schema.Field("unitAbilityList", &UnitAbilityListPrefab::unitAbilityList);
}

Ref<UnitAbilityListPrefab> UnitAbilityListPrefab::Load() {
    return Templates::Find<UnitAbilityListPrefab>("PrefabList/UnitAbilityListPrefab");
}

void UnitAbilityListPrefab::Check(Problems& problems) const {
    for (const AbilityPtr& ability : unitAbilityList) {
        if (ability->ID < 0) continue;
        const std::string subject = "ability '" + ability->name + "' ";
        problems.Require(ability->totalCost >= ability->cost, subject + "can be used without the points it costs");
        problems.Require(!ChainLoops(unitAbilityList, ability->ID), subject + "starts a chain that never ends");
        const bool hasHitRule =
            ability->useFlatHitChance || ability->useMeleeAttackSkill || ability->useRangeAttackSkill;
        problems.Require(!ability->canMiss || hasHitRule, subject + "can miss but has no way to hit");
    }
}

void AbilityManagerQN::LoadUnitAbility() {
    // If the resource is missing, the database keeps whatever it held before.
    if (const Ref<UnitAbilityListPrefab> resource = UnitAbilityListPrefab::Load())
        unitAbilityList = resource->unitAbilityList;
    else Log::Error("load unit ability fail, make sure the resource file exists");
}

const UnitAbility* AbilityManagerQN::Find(int ID) {
    // The second comparison rejects gaps: their position exists, but the blank there has ID -1.
    return HasIndex(unitAbilityList, ID) && unitAbilityList[ID]->ID == ID ? unitAbilityList[ID].get() : nullptr;
}

AbilityPtr AbilityManagerQN::GetUnitAbility(int ID) {
    const UnitAbility* original = Find(ID);
    return original ? original->Clone() : nullptr;
}

void AbilityManagerQN::HealAllFriendlyUnit(int factionID) {
    // Each unit gets its own roll. The upper bound is excluded, so it heals 2 to 5.
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnitsOfFaction(factionID)) unit->ApplyHeal(Random::Range(2, 6));
}

} // namespace sixfold
