/*
 * Draws the unit tab: the units on offer, the squad chosen so far, and a sheet about the
 * highlighted unit. The highlight is a list and a position in it, shared by both lists; a click in
 * either one moves it. Select and Remove act on it and settle the cost with the pool of UISetup.
 * The sheet comes last and looks the unit up anew, so it follows whatever the clicks of the same
 * draw have changed.
 */
#include "game/battle_ui/immediate/ui_setup_unit.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "game/battle_ui/immediate/screen_parts.h"
#include "game/battle_ui/immediate/ui.h"
#include "game/battle_ui/immediate/ui_setup.h"
#include "game/battle_ui/number_text.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UISetupUnit> registered;
// The selection is static, so destroying the screen does not empty it; this hook does so on a
// restart.
const RestartHook forgetSelection([] { UISetupUnit::selectedUnits.clear(); });

constexpr int kColumns = 5;
// Icons are 31 wide, which leaves a gap of 4 between neighbours.
constexpr float kAbilityPitch = 35;

/// A stretch of the stat sheet's column of text.
Rect SheetRows(float y, float height) { return FromCenter(-335, y, 270, height); }

struct StatBlock {
    void Draw(float y) const {
        Gui::Text(SheetRows(y, 22), heading, Highlighted(16));
        // Captions and values are two separate texts, matched only by their line breaks, so both
        // need the same order of lines.
        DrawColumns(SheetRows(y + 20, 70), captions, values, Plain(13));
    }

    std::string heading;
    std::string captions;
    std::string values;
};

StatBlock OffenseOf(const UnitQN& unit) {
    const std::string meleeDamage = fmt::format("{}-{}", unit.GetMeleeDamageMin(), unit.GetMeleeDamageMax());
    const std::string rangeDamage = fmt::format("{}-{}", unit.GetRangeDamageMin(), unit.GetRangeDamageMax());
    std::string reach = std::to_string(unit.GetAttackRangeMax());
    // A hybrid unit shows both sets of figures in one line, melee first: damage of 3-6 and 2-4
    // reads "3-6/2-4".
    if (unit.attackMode == AttackMode::Hybrid) {
        return {"Offense:", "Damage - melee/range\nHit - melee/range\nCritical (melee/range):\nAttack Range",
                fmt::format("{}/{}\n{}/{}%\n{}/{}%\n{}\n", meleeDamage, rangeDamage, PercentText(unit.GetMeleeAttack()),
                            PercentText(unit.GetRangeAttack()), PercentText(unit.GetMeleeCritical()),
                            PercentText(unit.GetRangeCritical()), reach)};
    }
    const bool melee = unit.attackMode == AttackMode::Melee;
    // A ranged unit that cannot hit nearby tiles shows both limits, as "2-5"; with a minimum of 0
    // only the maximum is shown.
    if (!melee && unit.GetAttackRangeMin() >= 1) reach = fmt::format("{}-{}", unit.GetAttackRangeMin(), reach);
    return {"Offense:", "Attack Damage\nHit Chance\nCritical Hit Chance\nAttack Range",
            fmt::format("{}\n{}%\n{}%\n{}\n", melee ? meleeDamage : rangeDamage,
                        PercentText(melee ? unit.GetMeleeAttack() : unit.GetRangeAttack()),
                        PercentText(melee ? unit.GetMeleeCritical() : unit.GetRangeCritical()), reach)};
}

StatBlock DefenseOf(const UnitQN& unit) {
    // Armour is printed as a plain number, while the other two are fractions turned into percent.
    return {"Defense:", "Armour:\nDodge Chance:\nCritical Immunity:",
            fmt::format("{}\n{}%\n{}%\n", unit.GetDmgReduc(), PercentText(unit.GetDefend()),
                        PercentText(unit.GetCritDef()))};
}

StatBlock MiscOf(const UnitQN& unit) {
    // The caption "Abilities:" has no value beside it, since DrawAbilities puts icons below it.
    return {
        "Misc:", "Mobility:\nSpeed:\nAbilities:", fmt::format("{}\n{}\n", unit.GetMoveRange(), unit.GetTurnPriority())};
}

} // namespace

void UISetupUnit::Describe(Schema<UISetupUnit>& schema) {
    schema.Field("availableUnits", &UISetupUnit::availableUnits);
}

void UISetupUnit::LoadUnitAbility() {
    // If loading fails the list stays as it was, empty at first, and DrawAbilities then finds
    // nothing to show.
    if (const auto resource = UnitAbilityListPrefab::Load()) unitAbilityList = resource->unitAbilityList;
    else Log::Error("load unit ability fail, make sure the resource file exists");
}

Ref<UnitQN> UISetupUnit::HighlightedUnit() const {
    const UnitList& units = tab == Tab::Available ? availableUnits : selectedUnits;
    // The position can be out of range, as when no units are on offer, so the result has to be
    // tested before use.
    return HasIndex(units, selectedID) ? units[selectedID] : nullptr;
}

void UISetupUnit::DrawUnitMenu() {
    Gui::Window(FromCenter(-35, -275, 395, 550));
    Gui::Text(FromCenter(-20, -263, 365, 28), "Unit Selection", Title());
    Gui::Text(FromCenter(-18, -232, 365, 22), "Available Units:", Highlighted(16));
    DrawList(Tab::Available, FromCenter(-20, -210, 365, 280));

    const Rect action = FromCenter(265, 75, 80, 30);
    if (tab == Tab::Selected) {
        // The selected list is entered by clicking one of its entries and left when its last entry
        // goes, so there is an entry here to remove.
        if (Gui::Button(action, "Remove", UI::buttonStyle)) RemoveHighlighted();
    } else if (Gui::Button(action, "Select", UI::buttonStyle)) {
        SelectHighlighted();
    }

    Gui::Text(FromCenter(-18, 88, 160, 22), "Selected Units:", Highlighted(16));
    DrawList(Tab::Selected, FromCenter(-20, 110, 365, 140));

    const Ref<UnitQN> unit = HighlightedUnit();
    if (!unit) return;
    Gui::Text(FromCenter(155, 75, 100, 30), fmt::format("Cost: {}", unit->pointCost), Plain(14, Anchor::Right));
    DrawSelectedUnit(*unit);
}

void UISetupUnit::DrawList(Tab which, Rect area) {
    const bool isOffer = which == Tab::Available;
    std::vector<GuiIconButton> icons;
    for (const Ref<UnitQN> unit : isOffer ? availableUnits : selectedUnits) {
        // The count before the push is the position of the entry being added, which is also what
        // selectedID holds.
        const int position = Count(icons);
        // A template may be chosen several times, so entries of the squad are named by position:
        // "Selected 0", "Selected 1".
        icons.push_back({.name = isOffer ? unit->unitName : fmt::format("Selected {}", position),
                         .icon = unit->iconName,
                         .isChosen = tab == which && position == selectedID});
    }
    if (const std::optional<int> clicked = IconGrid(area, isOffer ? "Available" : "Selected", kColumns, icons)) {
        tab = which;
        selectedID = *clicked;
    }
}

void UISetupUnit::SelectHighlighted() const {
    const Ref<UnitQN> unit = HighlightedUnit();
    // A cost equal to the points left is still allowed and brings the pool to 0.
    if (!unit || UISetup::playerPoint < unit->pointCost) return;
    UISetup::UpdatePoints(-unit->pointCost);
    // The highlight stays on the offer, so pressing again adds the same template once more and
    // charges for it again.
    selectedUnits.push_back(unit);
}

void UISetupUnit::RemoveHighlighted() {
    // The cost is given back before the erase, while the entry can still be read.
    UISetup::UpdatePoints(selectedUnits.at(selectedID)->pointCost);
    selectedUnits.erase(selectedUnits.begin() + selectedID);
    if (selectedUnits.empty()) ClearSelection();
    else selectedID = std::max(selectedID - 1, 0);
}

void UISetupUnit::ClearSelection() {
    selectedUnits.clear();
    // The highlight returns to the offer, because the squad has no entry left for it to point to.
    tab = Tab::Available;
    selectedID = 0;
}

void UISetupUnit::DrawSelectedUnit(const UnitQN& unit) {
    Gui::Window(FromCenter(-355, -275, 310, 550));
    Gui::Text(SheetRows(-263, 28), unit.unitName, Title());
    Gui::Rule(SheetRows(-240, 10));
    DrawFramedIcon(FromCenter(-335, -228, 60, 60), unit.iconName, 3);
    DrawColumns(FromCenter(-262, -218, 197, 44),
                "Hit Point:\nAction Point:", fmt::format("{}\n{}", unit.fullHP, unit.fullAP), Highlighted(16));

    // The page is fixed before the button is handled, so a press changes it from the next draw on.
    const bool isDetailed = infoTab == InfoTab::Stats;
    if (isDetailed) {
        OffenseOf(unit).Draw(-163);
        DefenseOf(unit).Draw(-75);
        MiscOf(unit).Draw(-3);
        DrawAbilities(unit);
    } else {
        Gui::Text(SheetRows(-155, 120), unit.desp, Paragraph(16));
        DrawFramedIcon(FromCenter(-310, -20, 220, 220), unit.iconName, 4);
    }
    if (Gui::Button(FromCenter(-260, 230, 120, 30), isDetailed ? "Less Details" : "More Details", UI::buttonStyle))
        infoTab = isDetailed ? InfoTab::General : InfoTab::Stats;
}

void UISetupUnit::DrawAbilities(const UnitQN& unit) const {
    for (int i = 0; i < Count(unit.abilityIDList); ++i) {
        const auto found = std::ranges::find(unitAbilityList, unit.abilityIDList[i], &UnitAbility::ID);
        // An ID without a loaded ability is skipped but keeps its place, since the icon's position
        // follows i: the third icon is at -320 + 35 * 2 = -250 even if the second is missing.
        if (found == unitAbilityList.end()) continue;
        const UnitAbility& ability = **found;
        const Rect area = FromCenter(-320 + kAbilityPitch * float(i), 68, 31, 31);
        const std::string ID = std::to_string(ability.ID);
        DrawFramedIcon(area, ability.iconName, 2);
        Gui::Hint(area, ability.name, ID);
        // The ability's ID serves as the tooltip text, so the description appears only for the
        // icon whose hint is active.
        if (Gui::Tooltip() == ID) Gui::Text(SheetRows(108, 115), ability.desp, Paragraph(14, Anchor::TopLeft));
    }
}

} // namespace sixfold
