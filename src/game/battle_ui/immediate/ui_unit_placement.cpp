/*
 * Draws the deployment panel, afresh from the state in UnitControl on each call. While units wait,
 * it shows the current one, with buttons to step through the others or place them automatically;
 * once the faction has placed all of its units, it offers to start.
 */
#include "game/battle_ui/immediate/ui_unit_placement.h"

#include <fmt/format.h>

#include "engine/data/schema.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/immediate/screen_parts.h"
#include "game/battle_ui/immediate/ui.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIUnitPlacement> registered;

void DrawStart() {
    Gui::Note(FromBottom(-140, -38, 280, 33));
    Gui::Text(FromBottom(-140, -38, 280, 33), "All units had been deployed", Highlighted(16, Anchor::Center));
    if (!Gui::Button(CornerButton(Anchor::BottomRight), "Start\nBattle", UI::buttonStyle, true)) return;
    // At a count of 1 deployment is complete; otherwise the turn to deploy passes to the next
    // faction.
    if (UnitControl::GetPlayerUnitsRemainng() == 1) GameControlQN::UnitPlacementCompleted();
    else UnitControl::NextFactionPlacementID();
}

void DrawNextUnit() {
    const UnitList& waiting = UnitControl::GetUnplacedUnit();
    // OnGui comes here only while a unit is unplaced; at() throws if the placement ID does not fit
    // the list.
    const UnitQN& unit = *waiting.at(UnitControl::GetUnitPlacementID());
    Gui::Window(FromBottom(-250, -145, 500, 140));
    DrawFramedIcon(FromBottom(-235, -130, 60, 60), unit.iconName, 2);
    Gui::Text(FromBottom(-170, -134, 340, 28), unit.unitName, Title());
    Gui::Text(FromBottom(-170, -106, 340, 60), unit.desp, Paragraph(16));
    Gui::Text(FromBottom(-170, -41, 340, 24), fmt::format("Unit remained to be deployed: {}", waiting.size()),
              Highlighted(16, Anchor::Top));

    // The buttons come after the drawing, because they can change the list or the ID that the
    // panel was drawn from.
    if (Gui::Button(FromBottom(-235, -58, 50, 40), "<<-", UI::buttonStyle)) UnitControl::PrevUnitPlacementID();
    if (Gui::Button(FromBottom(185, -58, 50, 40), "->>", UI::buttonStyle)) UnitControl::NextUnitPlacementID();
    if (Gui::Button(CornerButton(Anchor::BottomRight), "Auto\nPlace", UI::buttonStyle)) UnitControl::AutoPlaceUnit();
}

} // namespace

void UIUnitPlacement::OnGui() {
    if (UnitControl::IsFactionAllUnitPlaced()) DrawStart();
    else DrawNextUnit();
}

} // namespace sixfold
