// How a unit is written in the content, and what is checked of it.

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/content_kinds.h"
#include "engine/data/schema.h"
#include "engine/render/particle_system.h"
#include "game/battle/battle_types.h"
#include "game/grid/tile.h"
#include "game/units/damage_table.h"
#include "game/units/shoot_object_qn.h"
#include "game/units/short_form.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

// Content names an armour, while the field holds its number. ReadArmorID looks the name up, and
// the number goes back into a node as text because the fields are still content nodes at this
// stage. The node it was made from is passed along, as it is for the other nodes built here.
DataNode ArmorIDOf(const DataNode& name) {
    return DataNode::Scalar(std::to_string(DamageTable::ReadArmorID(name)), name);
}
DataNode DamageIDOf(const DataNode& name) {
    return DataNode::Scalar(std::to_string(DamageTable::ReadDamageID(name)), name);
}

// Each row holds the short key, the field it stands for and the function that turns the written
// value into what the field holds. The middle names must match those that the Describe functions
// below give to the schema.
constexpr ShortKey kUnitKeys[] = {
    {"armour", "armorType", ArmorIDOf},
    {"meleeType", "damageTypeMelee", DamageIDOf},
    {"rangeType", "damageTypeRange", DamageIDOf},
    {"abilities", "abilityIDList", AbilityIDOf},
    {"passives", "passiveAbilityIDList", AbilityIDOf},
    {"onDeath", "onDeathAbilityIDList", AbilityIDOf},
    {"linkAbility", "linkUnitAbilityIdOnDeath", AbilityIDOf},
    {"summons", "summonedUnits", UnitTemplate},
    {"shot", "shootObject", ShotTemplate},
    {"deathEffect", "destroyedEffect", EffectTemplate},
};

/// `meleeDamage: [6, 9]` stands for `meleeDamageMin` and `meleeDamageMax`.
constexpr std::string_view kRangeKeys[] = {"meleeDamage", "rangeDamage", "HPGain", "APGain"};

// The value is copied out before the key goes, since nothing would be left to read afterwards.
// Callers make sure with Has that the key is there.
DataNode Take(DataNode& map, std::string_view key) {
    DataNode value = map[key];
    map.Erase(key);
    return value;
}

// Cuts one ending and no more, at the very end of the name, with its space and capital. "Guard
// Female" doesn't end in " Male", so the second round drops its last seven characters and leaves
// "Guard"; other names come back whole.
std::string WithoutGender(const std::string& name) {
    for (const std::string_view gender : {" Male", " Female"}) {
        if (name.ends_with(gender)) return name.substr(0, name.size() - gender.size());
    }
    return name;
}

// Turns a short content entry into the full template object: a "base" list naming the figure and
// the body, and a "UnitQN" part with the unit's fields. Keys that are no fields of the unit (the
// ranges, figure, object and body) are taken out on the way, so that what remains can go to the
// schema as it is.
DataNode ExpandUnit(const std::string& name, const DataNode& entry) {
    // Has to come first, as the code below asks only for full names: meleeType must already be
    // damageTypeMelee when the default damageType is chosen.
    DataNode fields = ExpandShortForm(entry, kUnitKeys);
    for (const std::string_view key : kRangeKeys) {
        if (!fields.Has(key)) continue;
        const DataNode range = Take(fields, key);
        // Checked before the two items are read by position. HPGain: [2, 4] then becomes HPGainMin
        // 2 and HPGainMax 4.
        if (Count(range.Items()) != 2) range.Fail("expected [least, most]");
        fields.Set(std::string(key) + "Min", range.Items()[0]);
        fields.Set(std::string(key) + "Max", range.Items()[1]);
    }

    const DataNode ownName = DataNode::Scalar(name, entry);
    // Several units can share a figure: this key names it, and without the key the unit's own name
    // is used. It picks both the icon and the template under Figures/.
    const DataNode figure = fields.Has("figure") ? Take(fields, "figure") : ownName;
    // An entry without attackMode counts as melee; with one, only the exact text Melee does. The
    // answer feeds both isPureMelee and the choice of damageType.
    const bool fightsInMelee = !fields.Has("attackMode") || fields["attackMode"].Text() == "Melee";
    DataNode defaults = DataNode::Map(entry);
    defaults.Set("unitName", ownName);
    defaults.Set("trimmedUnitName", DataNode::Scalar(WithoutGender(name), entry));
    defaults.Set("iconName", figure);
    // Required is asked even when the entry gives HP itself, so each entry has to write its own
    // fullHP.
    defaults.Set("HP", fields.Required("fullHP"));
    defaults.Set("isPureMelee", DataNode::Scalar(fightsInMelee ? "true" : "false", entry));
    // Looks only at the type that belongs to the main attack. A shooter that writes meleeType but
    // no rangeType gets no default damageType here.
    if (const char* main = fightsInMelee ? "damageTypeMelee" : "damageTypeRange"; fields.Has(main)) {
        defaults.Set("damageType", fields[main]);
    }

    DataNode object = fields.Has("object") ? Take(fields, "object") : DataNode::Map(entry);
    const DataNode figureTemplate = DataNode::Scalar("Figures/" + figure.Text(), figure);
    // An entry must name a body, as there is no default for it. It has to be read before the next
    // line erases it.
    object.Set("base", DataNode::List({figureTemplate, fields.Required("body")}, entry));
    fields.Erase("body");
    // What the entry writes is laid over the defaults, so a default only fills a gap: a unit that
    // gives an HP below its fullHP starts out wounded.
    object.Set("UnitQN", defaults.MergedWith(fields));
    return object;
}

// Being a hero is a matter of these three flags, not of heroName or isPartyMember.
bool IsHero(const UnitRecord& unit) { return unit.isFighter || unit.isShooter || unit.isWizard; }

/// Perks find their heroes by `prefabID`.
void CheckHeroNumbers(Problems& problems) {
    std::vector<Ref<UnitQN>> units;
    for (const std::string& path : Templates::Paths("Units/")) {
        if (const Ref<UnitQN> unit = Templates::Find<UnitQN>(path)) units.push_back(unit);
    }
    for (const Ref<UnitQN> unit : units) {
        // Leaves the unit itself out, as otherwise each hero would clash with itself.
        const auto sharesNumber = [unit](Ref<UnitQN> other) {
            return other != unit && other->prefabID == unit->prefabID;
        };
        // A hero clashes with any unit of the same number, hero or not. If a hero and a plain unit
        // both have 7, the hero is reported; if two heroes do, each of them is. Two plain units
        // may share a number.
        problems.Require(!IsHero(*unit) || std::ranges::none_of(units, sharesNumber),
                         "hero '" + unit->unitName + "' needs a prefabID of its own");
    }
}

// Nothing refers to these three objects by name: constructing them as the program starts is what
// makes the component, the content kind and the check known.
const RegisterComponents<UnitQN> registered;
const TemplateKind unitKind({"unit", "Units/", ExpandUnit});
const ContentCheck heroNumbers("hero numbers", CheckHeroNumbers);

// Ties the names used in content to the members that hold the numbers of a fight. Names such as
// meleeDamageMin are also put together by ExpandUnit from kRangeKeys, so a name changed here has
// to change there. What is left of a turn, such as moveRemain and attackRemain, isn't listed and
// so can't be set from content.
void DescribeStats(Schema<UnitQN>& schema) {
    schema.Field("fullHP", &UnitQN::fullHP)
        .Field("HP", &UnitQN::HP)
        .Field("fullAP", &UnitQN::fullAP)
        .Field("AP", &UnitQN::AP)
        .Field("HPGainMin", &UnitQN::HPGainMin)
        .Field("HPGainMax", &UnitQN::HPGainMax)
        .Field("APGainMin", &UnitQN::APGainMin)
        .Field("APGainMax", &UnitQN::APGainMax)
        .Field("APCostAttack", &UnitQN::APCostAttack)
        .Field("APCostMove", &UnitQN::APCostMove)
        .Field("turnPriority", &UnitQN::turnPriority)
        .Field("movementRange", &UnitQN::movementRange)
        .Field("movePerTurn", &UnitQN::movePerTurn)
        .Field("attackMode", &UnitQN::attackMode)
        .Field("attackPerTurn", &UnitQN::attackPerTurn)
        .Field("counterPerTurn", &UnitQN::counterPerTurn)
        .Field("counterDmgModifier", &UnitQN::counterDmgModifier)
        .Field("damageType", &UnitQN::damageType)
        .Field("targetSurroundedMeleeBonus", &UnitQN::targetSurroundedMeleeBonus)
        .Field("attackSameEnemyHitBonus", &UnitQN::attackSameEnemyHitBonus)
        .Field("aPBonusPerHit", &UnitQN::aPBonusPerHit)
        .Field("attackRangeMelee", &UnitQN::attackRangeMelee)
        .Field("meleeDamageMin", &UnitQN::meleeDamageMin)
        .Field("meleeDamageMax", &UnitQN::meleeDamageMax)
        .Field("damageTypeMelee", &UnitQN::damageTypeMelee)
        .Field("attMelee", &UnitQN::attMelee)
        .Field("criticalMelee", &UnitQN::criticalMelee)
        .Field("repeatedHitMeleeBonus", &UnitQN::repeatedHitMeleeBonus)
        .Field("meleeDamageBlastRadius", &UnitQN::meleeDamageBlastRadius)
        .Field("meleeDamageBlastMultiplier", &UnitQN::meleeDamageBlastMultiplier)
        .Field("autoHitWithMeleeAttacks", &UnitQN::autoHitWithMeleeAttacks)
        .Field("attackRangeMin", &UnitQN::attackRangeMin)
        .Field("attackRangeMax", &UnitQN::attackRangeMax)
        .Field("rangeDamageMin", &UnitQN::rangeDamageMin)
        .Field("rangeDamageMax", &UnitQN::rangeDamageMax)
        .Field("damageTypeRange", &UnitQN::damageTypeRange)
        .Field("attRange", &UnitQN::attRange)
        .Field("criticalRange", &UnitQN::criticalRange)
        .Field("maxShortRange", &UnitQN::maxShortRange)
        .Field("maxMediumRange", &UnitQN::maxMediumRange)
        .Field("shortRangeModifier", &UnitQN::shortRangeModifier)
        .Field("mediumRangeModifier", &UnitQN::mediumRangeModifier)
        .Field("longRangeModifier", &UnitQN::longRangeModifier)
        .Field("rangedDamageBlastRadius", &UnitQN::rangedDamageBlastRadius)
        .Field("rangedDamageBlastMultiplier", &UnitQN::rangedDamageBlastMultiplier)
        .Field("autoHitWithRangeAttacks", &UnitQN::autoHitWithRangeAttacks)
        .Field("armorType", &UnitQN::armorType)
        .Field("defend", &UnitQN::defend)
        .Field("critDef", &UnitQN::critDef)
        .Field("damageReduc", &UnitQN::damageReduc)
        .Field("poisonMelee", &UnitQN::poisonMelee)
        .Field("poisonRange", &UnitQN::poisonRange)
        .Field("poisonResist", &UnitQN::poisonResist)
        .Field("stunMelee", &UnitQN::stunMelee)
        .Field("stunRange", &UnitQN::stunRange)
        .Field("stunResist", &UnitQN::stunResist)
        .Field("blindMelee", &UnitQN::blindMelee)
        .Field("blindRange", &UnitQN::blindRange)
        .Field("blindResist", &UnitQN::blindResist)
        .Field("bleedMelee", &UnitQN::bleedMelee)
        .Field("bleedRange", &UnitQN::bleedRange)
        .Field("bleedResist", &UnitQN::bleedResist)
        .Field("courage", &UnitQN::courage)
        .Field("intimidation", &UnitQN::intimidation)
        .Field("bloodLust", &UnitQN::bloodLust);
}

// Covers who the unit is, what it can do and how it counts in a battle. unitName, trimmedUnitName,
// iconName and isPureMelee normally come from the defaults in ExpandUnit. linkedUnitNames is here
// while linkedUnits is not: content can name other units but not point at them.
void DescribeBehaviour(Schema<UnitQN>& schema) {
    schema.Field("unitName", &UnitQN::unitName)
        .Field("trimmedUnitName", &UnitQN::trimmedUnitName)
        .Field("heroName", &UnitQN::heroName)
        .Field("desp", &UnitQN::desp)
        .Field("iconName", &UnitQN::iconName)
        .Field("race", &UnitQN::race)
        .Field("career", &UnitQN::career)
        .Field("prefabID", &UnitQN::prefabID)
        .Field("factionID", &UnitQN::factionID)
        .Field("pointCost", &UnitQN::pointCost)
        .Field("pointReward", &UnitQN::pointReward)
        .Field("levelNum", &UnitQN::levelNum)
        .Field("isContainer", &UnitQN::isContainer)
        .Field("isPureMelee", &UnitQN::isPureMelee)
        .Field("isFighter", &UnitQN::isFighter)
        .Field("isWizard", &UnitQN::isWizard)
        .Field("isShooter", &UnitQN::isShooter)
        .Field("TwoHandedItemUser", &UnitQN::TwoHandedItemUser)
        .Field("hasChargeBonus", &UnitQN::hasChargeBonus)
        .Field("ignoreForZoneOfControl", &UnitQN::ignoreForZoneOfControl)
        .Field("invisibleVsRange", &UnitQN::invisibleVsRange)
        .Field("invisibleVsMelee", &UnitQN::invisibleVsMelee)
        .Field("overwatching", &UnitQN::overwatching)
        .Field("isLeader", &UnitQN::isLeader)
        .Field("isFearless", &UnitQN::isFearless)
        .Field("isPanicked", &UnitQN::isPanicked)
        .Field("isBerserk", &UnitQN::isBerserk)
        .Field("occupiedTile", &UnitQN::occupiedTile)
        .Field("abilityIDList", &UnitQN::abilityIDList)
        .Field("passiveAbilityIDList", &UnitQN::passiveAbilityIDList)
        .Field("onDeathAbilityIDList", &UnitQN::onDeathAbilityIDList)
        .Field("summonedUnits", &UnitQN::summonedUnits)
        .Field("abilityPrefMod", &UnitQN::abilityPrefMod)
        .Field("ignoredByAI", &UnitQN::ignoredByAI)
        .Field("stunIfNotPlayerFaction", &UnitQN::stunIfNotPlayerFaction)
        .Field("isReprogramable", &UnitQN::isReprogramable)
        .Field("isMindControllable", &UnitQN::isMindControllable)
        .Field("isNonEssential", &UnitQN::isNonEssential)
        .Field("carryingObjectiveItem", &UnitQN::carryingObjectiveItem)
        .Field("explodeOnDeath", &UnitQN::explodeOnDeath)
        .Field("explodeOnDeathMinDamage", &UnitQN::explodeOnDeathMinDamage)
        .Field("explodeOnDeathMaxDamage", &UnitQN::explodeOnDeathMaxDamage)
        .Field("explodeRadius", &UnitQN::explodeRadius)
        .Field("spawnCollectibleUponDestroyed", &UnitQN::spawnCollectibleUponDestroyed)
        .Field("linkedUnitNames", &UnitQN::linkedUnitNames)
        .Field("linkUnitAbilityIdOnDeath", &UnitQN::linkUnitAbilityIdOnDeath)
        .Field("switchLinkedUnitsFactionOnDeath", &UnitQN::switchLinkedUnitsFactionOnDeath)
        .Field("factionToSwithUnitsToOnDeath", &UnitQN::factionToSwithUnitsToOnDeath);
}

// Covers what is seen of the unit. The short form writes shootObject and destroyedEffect as shot
// and deathEffect. Not all of it is only for show: Check insists on a shootObject for units that
// shoot.
void DescribeLooks(Schema<UnitQN>& schema) {
    schema.Field("unitIndicator", &UnitQN::unitIndicator)
        .Field("selectedIndicatorObj", &UnitQN::selectedIndicatorObj)
        .Field("objectiveItemIndicatorObj", &UnitQN::objectiveItemIndicatorObj)
        .Field("hiddenScannerEffect", &UnitQN::hiddenScannerEffect)
        .Field("neverCameraLerpTarget", &UnitQN::neverCameraLerpTarget)
        .Field("moveSpeed", &UnitQN::moveSpeed)
        .Field("rotateSpeed", &UnitQN::rotateSpeed)
        .Field("dontRotate", &UnitQN::dontRotate)
        .Field("maxTimeToWaitForMove", &UnitQN::maxTimeToWaitForMove)
        .Field("moveParticleEffectSand", &UnitQN::moveParticleEffectSand)
        .Field("moveParticleEffectMud", &UnitQN::moveParticleEffectMud)
        .Field("moveParticleEffectStone", &UnitQN::moveParticleEffectStone)
        .Field("moveParticleEffectMetal", &UnitQN::moveParticleEffectMetal)
        .Field("targetPointT", &UnitQN::targetPointT)
        .Field("turretObject", &UnitQN::turretObject)
        .Field("shootObject", &UnitQN::shootObject)
        .Field("shootPoint", &UnitQN::shootPoint)
        .Field("shootPoints", &UnitQN::shootPoints)
        .Field("shootPointDelay", &UnitQN::shootPointDelay)
        .Field("shootDelayTime", &UnitQN::shootDelayTime)
        .Field("baseCharacters", &UnitQN::baseCharacters)
        .Field("variantCharacters", &UnitQN::variantCharacters)
        .Field("transformEffect", &UnitQN::transformEffect)
        .Field("isBleeder", &UnitQN::isBleeder)
        .Field("destroyedEffect", &UnitQN::destroyedEffect)
        .Field("destroyEffectDuration", &UnitQN::destroyEffectDuration)
        .Field("alwaysHideCorpse", &UnitQN::alwaysHideCorpse)
        .Field("hideCorpseTime", &UnitQN::hideCorpseTime)
        .Field("lowerOnDeath", &UnitQN::lowerOnDeath)
        .Field("lowerDeathSpeed", &UnitQN::lowerDeathSpeed)
        .Field("slideDownValueOnDeath", &UnitQN::slideDownValueOnDeath)
        .Field("obsToLower", &UnitQN::obsToLower);
}

} // namespace

void UnitQN::Describe(Schema<UnitQN>& schema) {
    DescribeStats(schema);
    DescribeBehaviour(schema);
    DescribeLooks(schema);
}

// Looks at one unit by itself, whereas CheckHeroNumbers compares units with each other. The tests
// don't depend on one another, so each has its own message.
void UnitQN::Check(Problems& problems) const {
    // The bare bodies that units are built on have no name yet.
    if (unitName == UnitRecord().unitName) return;
    const bool enemy = factionID != 0 && factionID != kAllyFactionID;
    problems.Require(courage > 0 || isFearless, "with no courage the unit panics at the first scratch");
    problems.Require(pointReward > 0 || !enemy, "an enemy without a pointReward gives no experience");
    // The wording says nine by hand, so it has to change together with kAbilitySlots. A full bar
    // still passes, and passive abilities aren't counted.
    problems.Require(Count(abilityIDList) <= kAbilitySlots, "the ability bar has room for nine abilities");
    // The shot must exist and carry a ShootObjectQN; testing shootObject first keeps Get from
    // being called on null.
    problems.Require(attackMode == AttackMode::Melee || (shootObject && shootObject->Get<ShootObjectQN>()),
                     "a unit that shoots needs a shot");
}

} // namespace sixfold
