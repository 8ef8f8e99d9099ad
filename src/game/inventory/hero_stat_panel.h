#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"

namespace sixfold {

class Label;
class UnitQN;

/// The inventory screen's list of one hero's battle values, worn items included.
class HeroStatPanel final : public Component {
public:
    /// Where a line has two values they are melee and ranged; the effects are poison, stun, blindness and bleeding.
    enum class Line {
        Life,
        ActionPoints,
        LifeRegen,
        ActionRegenMin,
        ActionRegenMax,
        Attacks,
        Range,
        MinDamage,
        MaxDamage,
        Skill,
        Critical,
        Armour,
        Evasion,
        CritResist,
        Move,
        Morale,
        Bloodlust,
        Intimidation,
        MeleeEffects,
        RangeEffects,
        ResistEffects,
    };

    static void Describe(Schema<HeroStatPanel>& schema);
    static std::string TextOf(Line line, const UnitQN& unit);

    void Show(Ref<UnitQN> unit);
    /// For a hero that is not here.
    void ShowAbsent(const std::string& title);
    /// For a hero that has fallen: a note stands in for the figures.
    void ShowFallen(const std::string& title);

    Ref<Label> unitType;
    std::map<Line, Ref<Label>> values;
    Ref<Object> lines;
    Ref<Object> absentNote;

private:
    void ShowFigures(bool shown);
};

} // namespace sixfold
