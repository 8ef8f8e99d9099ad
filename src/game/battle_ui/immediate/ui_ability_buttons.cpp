/*
 * Shows the selected unit's abilities as a row of buttons and starts the one that is clicked.
 * Selection events set selectedUnit one frame late and only for a controllable unit; UI then calls
 * Draw, which passes clicks to OnAbilityButton. An ability that was started leaves its position in
 * selectedID, which marks its button and makes IsOn true until the aim or the selection ends. A
 * click can take the unit away in the middle of drawing, so the drawing code tests for it again.
 */
#include "game/battle_ui/immediate/ui_ability_buttons.h"

#include <fmt/format.h>

#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/immediate/screen_parts.h"
#include "game/grid/grid_manager.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIAbilityButtons> registered;

constexpr float kButtonPitch = 65;

GuiIconButton ButtonOf(const UnitQN& unit, int position) {
    const UnitAbility& ability = *unit.unitAbilityList.at(position);
    GuiIconButton button{fmt::format("Skill {}", position), ability.iconName, kIconTint};
    // The tooltip carries the position as text, and Draw turns it back into a number to find the
    // ability, so it must stay a plain number.
    button.tooltip = std::to_string(position);
    const int availability = unit.IsAbilityAvailable(position);
    // An ability that awaits its target keeps its normal look; other answers get the dimmed tint,
    // and their own icon if the ability names one.
    if (availability == kAbilityAvailable || availability == kAbilityAwaitsTarget) return button;

    if (!ability.iconUnavailableName.empty()) button.icon = ability.iconUnavailableName;
    button.tint = kUnavailableIconTint;
    return button;
}

} // namespace

void UIAbilityButtons::OnEnable() {
    UnitQN::onUnitSelectedE.Subscribe(this, &UIAbilityButtons::OnUnitSelected);
    UnitQN::onUnitDeselectedE.Subscribe(this, &UIAbilityButtons::OnUnitDeselected);
    UnitQN::onUnitDestroyedE.Subscribe(this, &UIAbilityButtons::OnUnitDestroyed);
    // The selection can still change in the first frames of a pause, unheard.
    if (HasStarted() && selectedUnit != UnitControl::selectedUnit) OnUnitSelected(UnitControl::selectedUnit);
}

void UIAbilityButtons::OnDisable() {
    UnitQN::onUnitSelectedE.Unsubscribe(this);
    UnitQN::onUnitDeselectedE.Unsubscribe(this);
    UnitQN::onUnitDestroyedE.Unsubscribe(this);
}

void UIAbilityButtons::OnUnitSelected(Ref<UnitQN> sUnit) { StartRoutine(TakeUpSelection(sUnit)); }

// Waits a frame and then checks that the selection still stands. If A and then B are selected in
// one frame, the routine for A finds B selected and does not show A.
Routine UIAbilityButtons::TakeUpSelection(Ref<UnitQN> unit) {
    co_await NextFrame();
    const bool isStillSelected = unit && unit == UnitControl::selectedUnit;
    selectedUnit = isStillSelected && unit->IsControllable() ? unit : nullptr;
    selectedID = -1;
}

void UIAbilityButtons::OnUnitDeselected() {
    selectedUnit = nullptr;
    selectedID = -1;
}

// The row reads its unit on each drawing, so it must let go of one that is destroyed.
void UIAbilityButtons::OnUnitDestroyed(Ref<UnitQN> unit) {
    if (unit == selectedUnit) OnUnitDeselected();
}

void UIAbilityButtons::OnFrame() {
    if (IsOn() && Input::Of(MouseButton::Right).pressed) ExitUnitAbilityTargetSelect();
}

// The aim lives in three places: this row, the unit and the grid. They are cleared together, or
// the board could go on asking for a target that no button shows.
void UIAbilityButtons::ExitUnitAbilityTargetSelect() {
    selectedID = -1;
    if (UnitControl::selectedUnit) UnitControl::selectedUnit->ClearSelectedAbility();
    GridManager::ExitTargetTileSelectMode();
}

void UIAbilityButtons::OnAbilityButton(int ID) {
    // The row stays up while its unit walks and while the turn passes, when an ability would break into the action.
    if (GameControlQN::battleEnded || GameControlQN::IsActionInProgress() || GameControlQN::IsTurnPassing()) return;
    // Other results leave selectedID as it was. Activating may also end the selection, so callers
    // must test selectedUnit afterwards.
    if (selectedUnit->ActivateAbility(ID) == kAbilityAvailable) selectedID = ID;
}

void UIAbilityButtons::Draw() {
    if (!selectedUnit) return;
    DrawAbilityButtons();
    // Tested a second time because a button drawn just above may have cleared the unit.
    if (selectedUnit && !Gui::Tooltip().empty())
        ShowTooltip(*selectedUnit->unitAbilityList.at(std::stoi(Gui::Tooltip())));
}

void UIAbilityButtons::DrawAbilityButtons() {
    const int count = Count(selectedUnit->unitAbilityList);
    // Centres the row, with -30 as half a button. Four abilities span 195 between first and last
    // corner, half of it cut to 97, so the corners run from -127 to 68 around the middle.
    const Vec2 first = FromBottom(-30 - std::trunc(float(count - 1) * kButtonPitch / 2), -65, 0, 0).Min();
    for (int i = 0; i < count && selectedUnit; ++i) {
        GuiIconButton button = ButtonOf(*selectedUnit, i);
        button.isChosen = i == selectedID;
        const Rect area = IconArea(first + Vec2{float(i) * kButtonPitch, 0}, button.isChosen);
        if (Gui::IconButton(area, button)) OnAbilityButton(i);
    }
}

void UIAbilityButtons::ShowTooltip(const UnitAbility& ability) {
    // The footer is left out and stays empty, which gives the lower form of the box.
    InfoBox{ability.name, fmt::format("{}AP", ability.cost), ability.desp}.Draw();
}

} // namespace sixfold
