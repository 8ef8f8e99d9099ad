/*
 * Reads the attributes of effects from content, rolls their random amounts and tells how many
 * turns make up a cycle. An attribute written as a map goes through the fields named in its
 * schema, while a line of text is taken apart word by word. Both ways fill the same struct, and
 * words left out keep the values it already has.
 */
#include "game/units/effect.h"

#include <sstream>

#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/units/damage_table.h"
#include "game/units/unit_qn.h"

namespace sixfold {

void Codec<EffectAttr>::Read(EffectAttr& attr, const DataNode& node, const ReadContext& context) {
    if (node.IsMap()) {
        TypeInfoOf<EffectAttr>().Read(&attr, node, context);
        return;
    }
    const auto piece = [&node](std::string text) { return DataNode::Scalar(std::move(text), node); };
    std::istringstream words(node.Text());
    std::string word;
    words >> word;
    ReadValue(attr.type, piece(word));
    // After the leading type the words may come in any order, since each is recognised by its own
    // form. Keywords are tested first, then a capital letter marks a damage type, and what remains
    // is an amount.
    while (words >> word) {
        if (word == "for" && words >> word) {
            attr.duration = piece(word).AsInt();
        } else if (word == "piercing") {
            attr.ignoreArmour = true;
        } else if (word == "flat") {
            attr.useDefaultDamageValue = false;
        } else if (word.front() >= 'A' && word.front() <= 'Z') {
            attr.damageType = DamageTable::ReadDamageID(piece(word));
        } else {
            // "4..6" splits into 4 and 6. Without dots the whole word is the amount and both ends
            // are equal, so a roll has no spread.
            const std::size_t dots = word.find("..");
            attr.value = piece(word.substr(0, dots)).AsFloat();
            attr.valueAlt = dots == std::string::npos ? attr.value : piece(word.substr(dots + 2)).AsFloat();
            if (attr.valueAlt < attr.value) piece(word).Fail("the range " + word + " runs backwards");
        }
    }
}

void EffectAttr::Describe(Schema<EffectAttr>& schema) {
    schema.Field("type", &EffectAttr::type)
        .Field("useDefaultDamageValue", &EffectAttr::useDefaultDamageValue)
        .Field("value", &EffectAttr::value)
        .Field("valueAlt", &EffectAttr::valueAlt)
        .Field("duration", &EffectAttr::duration)
        .Field("damageType", &EffectAttr::damageType)
        .Field("ignoreArmour", &EffectAttr::ignoreArmour)
        .Field("spawnUnit", &EffectAttr::spawnUnit)
        .Field("spawnedUnitName", &EffectAttr::spawnedUnitName)
        .Field("collectible", &EffectAttr::collectible);
}

// Only the short form rejects a backwards range, so the ends are put in order here for attributes
// read from a map.
float EffectAttr::Roll() const { return Random::Range(std::min(value, valueAlt), std::max(value, valueAlt)); }

void Effect::Describe(Schema<Effect>& schema) {
    schema.Field("ID", &Effect::ID)
        .Field("name", &Effect::name)
        .Field("desp", &Effect::desp)
        .Field("iconName", &Effect::iconName)
        .Field("effectType", &Effect::effectType)
        .Field("effectAttrs", &Effect::effectAttrs);
}

int TurnCycleLength() {
    const bool byFaction = GameControlQN::GetTurnMode() == TurnMode::FactionAllUnitPerTurn;
    return byFaction ? UnitControl::activeFactionCount : UnitControl::GetAllUnitCount();
}

} // namespace sixfold
