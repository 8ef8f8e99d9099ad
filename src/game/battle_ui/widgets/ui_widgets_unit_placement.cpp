/*
 * Shows which unit is to be deployed next and passes the player's choices on to UnitControl. The
 * panel keeps neither the index nor the list of unplaced units, so the next and previous handlers
 * change UnitControl's index first and then redraw through UpdateUnitInfo. Waking hides the panel,
 * and Show activates it and refreshes it in one go.
 */
#include "game/battle_ui/widgets/ui_widgets_unit_placement.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/widgets_item_codec.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsUnitPlacement> registered;

} // namespace

void UIWidgetsUnitPlacement::Describe(Schema<UIWidgetsUnitPlacement>& schema) {
    schema.Field("buttonStart", &UIWidgetsUnitPlacement::buttonStart)
        .Field("controlObj", &UIWidgetsUnitPlacement::controlObj)
        .Field("spUnitIcon", &UIWidgetsUnitPlacement::spUnitIcon)
        .Field("lbUnitName", &UIWidgetsUnitPlacement::lbUnitName)
        .Field("lbUnitDesp", &UIWidgetsUnitPlacement::lbUnitDesp)
        .Field("lbUnitRemain", &UIWidgetsUnitPlacement::lbUnitRemain)
        .Handler("OnNextUnitButton", &UIWidgetsUnitPlacement::OnNextUnitButton)
        .Handler("OnPrevUnitButton", &UIWidgetsUnitPlacement::OnPrevUnitButton)
        .Handler("OnAutoPlaceButton", &UIWidgetsUnitPlacement::OnAutoPlaceButton)
        .Handler("OnStartButton", &UIWidgetsUnitPlacement::OnStartButton);
}

void UIWidgetsUnitPlacement::OnWake() {
    // Content supplies only the button's root object through the codec, so Init has to find its
    // button, label and sprites here.
    buttonStart.Init();
    Hide();
}

void UIWidgetsUnitPlacement::Show() {
    object().SetActive(true);
    UpdateUnitInfo();
}

void UIWidgetsUnitPlacement::Hide() { object().SetActive(false); }

void UIWidgetsUnitPlacement::UpdateUnitInfo() {
    // The controls and the start button take turns: exactly one of the two is switched on.
    // Returning once everyone is placed keeps the lookup below from running with nobody left to
    // show.
    const bool allPlaced = UnitControl::IsFactionAllUnitPlaced();
    controlObj->SetActive(!allPlaced);
    buttonStart.rootObj->SetActive(allPlaced);
    if (allPlaced) return;
    const auto& waiting = UnitControl::GetUnplacedUnit();
    SetText(lbUnitRemain, "Unit remained to be deployed: " + std::to_string(Count(waiting)));
    // The placement ID is used as a position in the list of unplaced units, so it has to stay
    // within that list as it shrinks. A null entry leaves the previous icon, name and description
    // in place, though the count above has already been updated.
    const Ref<UnitQN> unit = waiting.at(UnitControl::GetUnitPlacementID());
    if (!unit) return;
    SetPicture(spUnitIcon, unit->iconName);
    SetText(lbUnitName, unit->unitName);
    SetText(lbUnitDesp, unit->desp);
}

void UIWidgetsUnitPlacement::OnNextUnitButton() {
    UnitControl::NextUnitPlacementID();
    UpdateUnitInfo();
}

void UIWidgetsUnitPlacement::OnPrevUnitButton() {
    UnitControl::PrevUnitPlacementID();
    UpdateUnitInfo();
}

void UIWidgetsUnitPlacement::OnAutoPlaceButton() { UnitControl::AutoPlaceUnit(); }

// Does nothing but log outside the placement state. With a unit still unplaced it only shows the
// message. Otherwise a remaining count of 2 moves on to the next faction, while 1 or 0 completes
// the placement.
void UIWidgetsUnitPlacement::OnStartButton() {
    Log::Debug("entered On battle start");
    if (!GameControlQN::IsUnitPlacementState()) return;
    if (!UnitControl::IsFactionAllUnitPlaced()) UIWidgets::DisplayMessage("You must place all your unit first!");
    else if (UnitControl::GetPlayerUnitsRemainng() > 1) UnitControl::NextFactionPlacementID();
    else GameControlQN::UnitPlacementCompleted();
}

} // namespace sixfold
