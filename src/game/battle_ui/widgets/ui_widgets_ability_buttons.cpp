/*
 * Shows the selected unit's own abilities and those of its items, each as a row of bar buttons and
 * a list with a details box, and starts them when pressed. One set of methods serves both, with a
 * Kind to choose the widgets through ShelfOf and the ability through AbilityAt. Show fills the
 * slots for a unit and Hide forgets it. Presses end in Activate, which also remembers an ability
 * being aimed so that ExitUnitAbilityTargetSelect can restore the offer to undo a move. Clicks and
 * hovers in the lists go through Select and Preview, which share activeAbilID with the tooltip.
 */
#include "game/battle_ui/widgets/ui_widgets_ability_buttons.h"

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/board_cursor.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/widgets_item_codec.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/window_kit.h"
#include "game/grid/grid_manager.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsAbilityButtons> registered;

constexpr int kItemColumns = 3;
constexpr float kItemColumnWidth = 316;
/// A window's own fade is too slow for something that follows the pointer.
constexpr float kTooltipFadeTime = 0.15F;

/// Whether details tell how far the unit has come with a cooldown and its uses, or only what the ability allows.
enum class Progress { Shown, Hidden };

// Shows what is left out of the full amount: a limit of 3 with 1 use spent reads "Uses: 2 / 3", or
// "Uses: 3" when progress is hidden. For a cooldown, spent is the number of turns still to wait,
// so 4 turns with 1 to go reads "Cooldown: 3 / 4".
std::string AllowanceText(std::string_view caption, int full, int spent, Progress progress) {
    if (progress == Progress::Hidden) return fmt::format("{}: {}", caption, full);
    return fmt::format("{}: {} / {}", caption, full - spent, full);
}

// Codes without a case of their own fall through to the message about the ended turn, so a new
// refusal code needs a case here. Activate deals with kAbilityAvailable and kAbilityAwaitsTarget
// itself and does not pass them on.
std::string RefusalText(int code, const UnitAbility& ability) {
    switch (code) {
    case kAbilityUsedUp: return "Ability is used up";
    case kAbilityLacksActionPoints: return "Insufficient Action Points";
    case kAbilityOnCooldown:
        return fmt::format("On Cooldown - Wait {} {}", ability.cooldown, ability.cooldown > 1 ? "Turns" : "Turn");
    case kAbilityUserStunned: return "Unit is stunned";
    case kAbilitiesDisabled: return "Abilities are disabled";
    default: return "Unit has ended its turn";
    }
}

void ShowSlot(const WidgetsButton& button, const UnitAbility& ability, bool available) {
    button.spriteIcon->spriteName = ability.iconName;
    PlayTween(button.spriteIcon->Get<TweenAlpha>(), available);
}

/// The corner of a bar button tells the turns left to wait, or else the cost.
std::string BadgeText(const UnitAbility& ability) {
    // The wait takes precedence: a cooldown of 2 on an ability costing 3 shows "wait 2" and no
    // cost. A ready ability that costs nothing gets an empty badge.
    if (ability.cooldown > 0) return fmt::format("[FF9A7A]wait {}", ability.cooldown);
    return ability.totalCost > 0 ? fmt::format("{} AP", ability.totalCost) : "";
}

} // namespace

/// The labels that describe one ability.
struct UIWidgetsAbilityButtons::Details {
    // The item list has no range label, so its Details carry a null range, and Fill and Clear hand
    // that null to SetText.
    Ref<Label> name, description, cost, cooldown, uses, range;

    void Fill(const UnitAbility& ability, Progress progress) const {
        SetText(name, ability.name);
        SetText(description, ability.desp);
        SetText(cost, fmt::format("{}AP", ability.totalCost));
        SetText(cooldown, ability.cdDuration > 0
                              ? AllowanceText("Cooldown", ability.cdDuration, ability.cooldown, progress)
                              : "No Cooldown");
        SetText(uses, ability.useLimit > 0 ? AllowanceText("Uses", ability.useLimit, ability.useCount, progress)
                                           : "No Limit");
        // Both conditions are needed: an ability with a range of 4 that asks for no target still
        // reads "Range: Self".
        const bool isAimed = ability.range > 0 && ability.requireTargetSelection;
        SetText(range, isAimed ? fmt::format("Range: {}", ability.range) : "Range: Self");
    }

    void Clear() const {
        for (const Ref<Label> label : {name, description, cost, cooldown, uses}) SetText(label, "");
        SetText(range, "Range: Self");
    }
};

/// The widgets of one of the unit's two lists.
struct UIWidgetsAbilityButtons::Shelf {
    // These two refer to the component's own vectors, so what is done through a Shelf, such as
    // Init in OnWake, changes the real buttons. A Shelf must therefore not outlive the component.
    std::vector<WidgetsButton>& bar;
    std::vector<WidgetsButton>& list;
    Ref<Object> infoBox, activateButton, highlight;
    Details details;
};

// The strings do not follow the C++ identifiers beside them: renaming a member leaves its entry
// under the old name until the string is changed too.
void UIWidgetsAbilityButtons::Describe(Schema<UIWidgetsAbilityButtons>& schema) {
    schema.Field("barButtons", &UIWidgetsAbilityButtons::barButtons)
        .Field("barItemButtons", &UIWidgetsAbilityButtons::barItemButtons)
        .Field("buttonList", &UIWidgetsAbilityButtons::buttonList)
        .Field("buttonListItem", &UIWidgetsAbilityButtons::buttonListItem)
        .Field("favouriteIcons", &UIWidgetsAbilityButtons::favouriteIcons)
        .Field("abilityPage", &UIWidgetsAbilityButtons::abilityPage)
        .Field("itemPage", &UIWidgetsAbilityButtons::itemPage)
        .Field("mobileWindowNEW", &UIWidgetsAbilityButtons::mobileWindowNEW)
        .Field("InfoBoxObj", &UIWidgetsAbilityButtons::InfoBoxObj)
        .Field("activateButtonObj", &UIWidgetsAbilityButtons::activateButtonObj)
        .Field("selectedHightlight", &UIWidgetsAbilityButtons::selectedHightlight)
        .Field("lbAbilityName", &UIWidgetsAbilityButtons::lbAbilityName)
        .Field("lbAbilityDesp", &UIWidgetsAbilityButtons::lbAbilityDesp)
        .Field("lbAbilityCost", &UIWidgetsAbilityButtons::lbAbilityCost)
        .Field("lbCoolDown", &UIWidgetsAbilityButtons::lbCoolDown)
        .Field("lbUseNumber", &UIWidgetsAbilityButtons::lbUseNumber)
        .Field("lbRangeMobile", &UIWidgetsAbilityButtons::lbRangeMobile)
        .Field("itemInfoBoxObj", &UIWidgetsAbilityButtons::itemInfoBoxObj)
        .Field("itemActivateButtonObj", &UIWidgetsAbilityButtons::itemActivateButtonObj)
        .Field("itemSelectedHightlight", &UIWidgetsAbilityButtons::itemSelectedHightlight)
        .Field("noItemSkillsNote", &UIWidgetsAbilityButtons::noItemSkillsNote)
        .Field("itemLbAbilityName", &UIWidgetsAbilityButtons::itemLbAbilityName)
        .Field("itemLbAbilityDesp", &UIWidgetsAbilityButtons::itemLbAbilityDesp)
        .Field("itemLbAbilityCost", &UIWidgetsAbilityButtons::itemLbAbilityCost)
        .Field("itemLbCoolDown", &UIWidgetsAbilityButtons::itemLbCoolDown)
        .Field("itemLbUseNumber", &UIWidgetsAbilityButtons::itemLbUseNumber)
        .Field("standaloneUIWindow", &UIWidgetsAbilityButtons::standaloneUIWindow)
        .Field("lbStandaloneName", &UIWidgetsAbilityButtons::lbStandaloneName)
        .Field("lbStandaloneDesc", &UIWidgetsAbilityButtons::lbStandaloneDesc)
        .Field("lbStandaloneAPCost", &UIWidgetsAbilityButtons::lbStandaloneAPCost)
        .Field("lbStandaloneDuration", &UIWidgetsAbilityButtons::lbStandaloneDuration)
        .Field("lbStandaloneUseLimit", &UIWidgetsAbilityButtons::lbStandaloneUseLimit)
        .Field("lbStandaloneRange", &UIWidgetsAbilityButtons::lbStandaloneRange)
        .Field("quickAbilityLbl", &UIWidgetsAbilityButtons::quickAbilityLbl)
        .Field("quickAbilitySpr", &UIWidgetsAbilityButtons::quickAbilitySpr)
        .Handler("ExitUnitAbilityTargetSelect", &UIWidgetsAbilityButtons::ExitUnitAbilityTargetSelect)
        .Handler("OnActivateAbilityStandalone", &UIWidgetsAbilityButtons::OnActivateAbilityStandalone)
        .Handler("OnActivateItemAbilityStandalone", &UIWidgetsAbilityButtons::OnActivateItemAbilityStandalone)
        .Handler("OnDirectAbilityPress", &UIWidgetsAbilityButtons::OnDirectAbilityPress)
        .Handler("OnDirectItemAbilityPress", &UIWidgetsAbilityButtons::OnDirectItemAbilityPress)
        .Handler("OnActavateQuickAbility", &UIWidgetsAbilityButtons::OnActavateQuickAbility)
        .Handler("OnAbilityButtonActivate", &UIWidgetsAbilityButtons::OnAbilityButtonActivate)
        .Handler("OnItemAbilityButtonActivate", &UIWidgetsAbilityButtons::OnItemAbilityButtonActivate)
        .Handler("OnAbilityButton", &UIWidgetsAbilityButtons::OnAbilityButton)
        .Handler("OnItemAbilityButton", &UIWidgetsAbilityButtons::OnItemAbilityButton)
        .Handler("OnHoverStandalone", &UIWidgetsAbilityButtons::OnHoverStandalone)
        .Handler("OnHoverItemStandalone", &UIWidgetsAbilityButtons::OnHoverItemStandalone)
        .Handler("CloseStandaloneWindow", &UIWidgetsAbilityButtons::CloseStandaloneWindow)
        .Handler("InitializeUnitButtonSelection", &UIWidgetsAbilityButtons::InitializeUnitButtonSelection)
        .Handler("InitializeUnitItemButtonSelection", &UIWidgetsAbilityButtons::InitializeUnitItemButtonSelection)
        .Handler("OnSetFavourite", &UIWidgetsAbilityButtons::OnSetFavourite)
        .Handler("CloseAbilityScreen", &UIWidgetsAbilityButtons::CloseAbilityScreen);
}

// Builds the Shelf afresh on each call, so it reflects the links as they are at that moment. The
// braces fill Details and Shelf by position, so the order here must match the order in which their
// members are declared.
UIWidgetsAbilityButtons::Shelf UIWidgetsAbilityButtons::ShelfOf(Kind kind) {
    if (kind == Kind::Item) {
        const Details details{itemLbAbilityName, itemLbAbilityDesp, itemLbAbilityCost,
                              itemLbCoolDown,    itemLbUseNumber,   nullptr};
        return {barItemButtons, buttonListItem, itemInfoBoxObj, itemActivateButtonObj, itemSelectedHightlight, details};
    }
    const Details details{lbAbilityName, lbAbilityDesp, lbAbilityCost, lbCoolDown, lbUseNumber, lbRangeMobile};
    return {barButtons, buttonList, InfoBoxObj, activateButtonObj, selectedHightlight, details};
}

// The common gate for slot numbers, which may come from buttons, hovers or a stored index. It
// gives null without a selected unit and for a slot that the unit's list does not have, and
// callers take null to mean that there is nothing to do.
AbilityPtr UIWidgetsAbilityButtons::AbilityAt(Kind kind, int slot) const {
    if (!selectedUnit) return nullptr;
    const auto& abilities = kind == Kind::Item ? selectedUnit->unitItemAbilityList : selectedUnit->unitAbilityList;
    return HasIndex(abilities, slot) ? abilities[slot] : nullptr;
}

void UIWidgetsAbilityButtons::OnWake() {
    for (const Kind kind : {Kind::Ability, Kind::Item}) {
        const Shelf shelf = ShelfOf(kind);
        for (WidgetsButton& button : shelf.bar) button.Init();
        // Init comes before the button is used. The handlers capture kind and slot by value, so a
        // button stays tied to its position in the list, and reordering the list afterwards would
        // make clicks act on the wrong slot.
        for (int slot = 0; slot < Count(shelf.list); ++slot) {
            shelf.list[slot].Init();
            Button& button = *shelf.list[slot].uiButton;
            button.onClick.Add(this, [this, kind, slot] { Select(kind, slot); });
            // The hover event must carry a bool, true when the pointer arrives and false when it
            // leaves; std::get throws if the argument holds another type.
            button.onHoverChange.AddWithValue(
                this, [this, kind, slot](const Argument& over) { Preview(kind, slot, std::get<bool>(over)); });
        }
    }
    Hide();
}

void UIWidgetsAbilityButtons::OnDisable() {
    UnitQN::onUnitDeselectedE.Unsubscribe(this);
    UnitQN::onUnitDestroyedE.Unsubscribe(this);
    CloseStandaloneWindow();
}

void UIWidgetsAbilityButtons::OnEnable() {
    UnitQN::onUnitDeselectedE.Subscribe(this, &UIWidgetsAbilityButtons::OnUnitDeselected);
    UnitQN::onUnitDestroyedE.Subscribe(this, &UIWidgetsAbilityButtons::OnUnitDestroyed);
}

// The unit is stored before the updates, since they read selectedUnit and would otherwise fill the
// slots for the previous one. The info box and the highlights are switched off because they may
// still describe that unit. The hub must exist by now, as its instance is used without a test.
void UIWidgetsAbilityButtons::Show(Ref<UnitQN> sUnit) {
    if (!UIWidgets::instance->isShopScreen) SetShown(UIWidgets::instance->abilityButtonsGO, true);
    selectedUnit = sUnit;
    object().SetActive(true);
    for (const Ref<Object> part : {InfoBoxObj, selectedHightlight, itemSelectedHightlight}) SetShown(part, false);
    UpdateButton();
    UpdateItemButton();
}

// Dropping the aim along with the unit means that a later ExitUnitAbilityTargetSelect no longer
// offers to undo a move for it.
void UIWidgetsAbilityButtons::Hide() {
    selectedUnit = nullptr;
    aim_ = {};
    object().SetActive(false);
}

void UIWidgetsAbilityButtons::OnUnitDeselected() { Hide(); }

// The event reports other units' ends as well, and those must leave the buttons of the selected
// one alone.
void UIWidgetsAbilityButtons::OnUnitDestroyed(Ref<UnitQN> unit) {
    if (unit == selectedUnit) Hide();
}

// Takes the interface back from choosing a target: the end-turn button and the camera gestures
// return, and the highlight, the info box and the board's target mode go. Activate calls it too,
// when the player turns to another ability or the unit answers that it already awaits a target.
void UIWidgetsAbilityButtons::ExitUnitAbilityTargetSelect() {
    UIWidgets::instance->ShowEndTurnButton();
    SetShown(selectedHightlight, false);
    if (UnitControl::selectedUnit) UnitControl::selectedUnit->ClearSelectedAbility();
    GridManager::ExitTargetTileSelectMode();
    SetShown(InfoBoxObj, false);
    AllowCameraGestures(true);
    // Only a use of the ability itself, not the aim, takes the chance to undo a walk.
    const Aim aim = std::exchange(aim_, {});
    // An unchanged count means the aim was given up: with 1 use at the start and still 1 now, the
    // undo button returns, whereas 2 means the ability was used. Testing undoOffered first keeps
    // an empty aim from dereferencing its null ability.
    if (aim.undoOffered && aim.ability->useCount == aim.useCount) UIWidgets::instance->ShowUndoMoveButton();
}

// The slots are shown or hidden first and filled afterwards. Without a unit the count is 0, which
// hides them all, and UpdateSlots stops at its first slot.
void UIWidgetsAbilityButtons::UpdateButton() {
    ArrangeButtons(selectedUnit ? Count(selectedUnit->unitAbilityList) : 0);
    UpdateSlots(Kind::Ability);
    ShowQuickAbility();
}

void UIWidgetsAbilityButtons::UpdateItemButton() {
    ArrangeItemButtons(selectedUnit ? Count(selectedUnit->unitItemAbilityList) : 0);
    UpdateSlots(Kind::Item);
}

void UIWidgetsAbilityButtons::ArrangeButtons(int num) { ShowSlots(Kind::Ability, num); }

void UIWidgetsAbilityButtons::ArrangeItemButtons(int num) {
    ShowSlots(Kind::Item, num);
    if (noItemSkillsNote) noItemSkillsNote->SetActive(num == 0);
    for (int slot = 0; slot < Count(buttonListItem); ++slot) {
        Vec3 position = buttonListItem[slot].startingPos;
        // Columns run -1, 0, 1 around the centre: slot 3 gives 3 % 3 - 1 = -1 and x = -316, slot 4
        // gives 0, and slot 5 gives 316. Height and depth are kept from the starting position, so
        // the rows come from the layout.
        position.x = static_cast<float>(slot % kItemColumns - 1) * kItemColumnWidth;
        buttonListItem[slot].rootObj->SetLocalPosition(position);
    }
}

// The list sets the number of slots, and the bar needs at least as many buttons: at() throws
// std::out_of_range if it is shorter. Abilities beyond the last slot get no button.
void UIWidgetsAbilityButtons::ShowSlots(Kind kind, int count) {
    const Shelf shelf = ShelfOf(kind);
    for (int slot = 0; slot < Count(shelf.list); ++slot) {
        shelf.list[slot].rootObj->SetActive(slot < count);
        shelf.bar.at(slot).rootObj->SetActive(slot < count);
    }
}

void UIWidgetsAbilityButtons::UpdateSlots(Kind kind) {
    const Shelf shelf = ShelfOf(kind);
    for (int slot = 0; slot < Count(shelf.list); ++slot) {
        const AbilityPtr ability = AbilityAt(kind, slot);
        // Stops at the first slot without an ability. Later slots keep their old icon and text,
        // which does not show because ShowSlots has hidden those past the unit's count.
        if (!ability) break;
        const WidgetsButton& listed = shelf.list[slot];
        const WidgetsButton& onBar = shelf.bar.at(slot);
        const int code =
            kind == Kind::Item ? selectedUnit->IsItemAbilityAvailable(slot) : selectedUnit->IsAbilityAvailable(slot);
        ShowSlot(listed, *ability, code == kAbilityAvailable);
        ShowSlot(onBar, *ability, code == kAbilityAvailable);
        SetText(listed.label, ability->name);
        SetText(onBar.label, BadgeText(*ability));
    }
}

void UIWidgetsAbilityButtons::ShowQuickAbility() {
    const int quick = selectedUnit ? selectedUnit->quickAbilityIndex : -1;
    const AbilityPtr ability = AbilityAt(Kind::Ability, quick);
    // Runs before the early return so that a unit without a quick ability, or no unit at all,
    // turns off the marks left by the previous one.
    for (int slot = 0; slot < Count(favouriteIcons); ++slot) favouriteIcons[slot]->SetActive(ability && slot == quick);
    if (!ability) return;
    SetPicture(quickAbilitySpr, ability->iconName);
    SetText(quickAbilityLbl, UpperCase(ability->name));
}

int UIWidgetsAbilityButtons::GetButtonID(Ref<Object> button) const { return IndexOfItem(buttonList, button); }

int UIWidgetsAbilityButtons::GetItemButtonID(Ref<Object> button) const { return IndexOfItem(buttonListItem, button); }

// Tries to use the ability in a slot and returns true only if the unit accepted it, whether it
// took effect at once or now waits for a target. An empty slot or a busy board ends the attempt
// without a message to the player, while a refusal by the unit is explained in one.
bool UIWidgetsAbilityButtons::Activate(Kind kind, int slot) {
    const AbilityPtr ability = AbilityAt(kind, slot);
    if (!ability) {
        Log::Debug("No abilities for this unit");
        return false;
    }
    if (BoardCursor::IsBoardBusy()) return false;
    // Keeps its own reference, because a call below may lead to Hide, which clears selectedUnit.
    const Ref<UnitQN> unit = selectedUnit;
    // Turning to another ability first gives up the one being aimed, whose range would otherwise stay on the board.
    if (unit->activeAbilityPendingTarget && unit->activeAbilityPendingTarget != ability) ExitUnitAbilityTargetSelect();
    // Read after a previous aim is given up, which may bring the undo button back, and before the
    // activation, which may take it away. Read later, the offer could be lost when this aim is
    // cancelled.
    const bool undoOffered = UIWidgets::instance->IsUndoMoveOffered();
    const int code = kind == Kind::Item ? unit->ActivateItemAbility(slot) : unit->ActivateAbility(slot);
    // An aim is recorded only if the unit is now waiting for a target for this very ability. One
    // that takes effect at once leaves nothing pending, so there is nothing to restore afterwards.
    if (code == kAbilityAvailable && unit->activeAbilityPendingTarget == ability) {
        aim_ = {ability, ability->useCount, undoOffered};
    }
    // This answer cancels the aim instead of showing a refusal, and the caller gets false, so the
    // highlight that was just hidden is not put back.
    if (code == kAbilityAwaitsTarget) ExitUnitAbilityTargetSelect();
    else if (code != kAbilityAvailable) UIWidgets::DisplayMessage(RefusalText(code, *ability));
    else CloseStandaloneWindow();
    return code == kAbilityAvailable;
}

void UIWidgetsAbilityButtons::ActivateAndHighlight(Kind kind, int slot) {
    if (Activate(kind, slot)) Highlight(kind, slot);
}

// Copies a local position, so the marker lands on the right entry only if it shares its parent's
// coordinates with the list's buttons.
void UIWidgetsAbilityButtons::Highlight(Kind kind, int slot) {
    const Shelf shelf = ShelfOf(kind);
    shelf.highlight->SetLocalPosition(shelf.list.at(slot).rootObj->LocalPosition());
    shelf.highlight->SetActive(true);
}

void UIWidgetsAbilityButtons::OnActivateAbilityStandalone(int abilityIndex) { Activate(Kind::Ability, abilityIndex); }

void UIWidgetsAbilityButtons::OnActivateItemAbilityStandalone(int abilityIndex) { Activate(Kind::Item, abilityIndex); }

// Tests the slot first, so pressing one that the unit does not fill is ignored before Activate
// would log it.
void UIWidgetsAbilityButtons::OnDirectAbilityPress(int slot) {
    if (AbilityAt(Kind::Ability, slot)) OnActivateAbilityStandalone(slot);
}

void UIWidgetsAbilityButtons::OnDirectItemAbilityPress(int slot) {
    if (AbilityAt(Kind::Item, slot)) OnActivateItemAbilityStandalone(slot);
}

void UIWidgetsAbilityButtons::OnActavateQuickAbility() {
    if (selectedUnit) Activate(Kind::Ability, selectedUnit->quickAbilityIndex);
}

// The index is shared by both lists and does not record which one it came from; the handler
// supplies the kind. Select and FillTooltip are what set it here.
void UIWidgetsAbilityButtons::OnAbilityButtonActivate() { ActivateAndHighlight(Kind::Ability, activeAbilID); }

void UIWidgetsAbilityButtons::OnItemAbilityButtonActivate() { ActivateAndHighlight(Kind::Item, activeAbilID); }

void UIWidgetsAbilityButtons::OnAbilityButton(Ref<Object> button) {
    ActivateAndHighlight(Kind::Ability, GetButtonID(button));
}

void UIWidgetsAbilityButtons::OnItemAbilityButton(Ref<Object> button) {
    ActivateAndHighlight(Kind::Item, GetItemButtonID(button));
}

// Besides filling the labels, this moves activeAbilID to the slot, so hovering over the bar also
// changes what the use and favourite buttons act on. An empty slot changes neither.
void UIWidgetsAbilityButtons::FillTooltip(Kind kind, int slot) {
    const AbilityPtr ability = AbilityAt(kind, slot);
    if (!ability) return;
    activeAbilID = slot;
    const Details details{lbStandaloneName,     lbStandaloneDesc,     lbStandaloneAPCost,
                          lbStandaloneDuration, lbStandaloneUseLimit, lbStandaloneRange};
    details.Fill(*ability, Progress::Shown);
}

void UIWidgetsAbilityButtons::OpenTooltip() {
    standaloneUIWindow->OpenUI();
    // Started after OpenUI, so that the short fade follows whatever the window sets going when it
    // opens.
    TweenAlpha::Start(standaloneUIWindow->object(), kTooltipFadeTime, 1);
}

void UIWidgetsAbilityButtons::RefreshStandaloneAbilityWindow(int abilIndex) { FillTooltip(Kind::Ability, abilIndex); }

void UIWidgetsAbilityButtons::RefreshStandaloneItemAbilityWindow(int abilIndex) { FillTooltip(Kind::Item, abilIndex); }

void UIWidgetsAbilityButtons::OnHoverStandalone(int slot) {
    RefreshStandaloneAbilityWindow(slot);
    if (AbilityAt(Kind::Ability, slot)) OpenTooltip();
}

void UIWidgetsAbilityButtons::OnHoverItemStandalone(int slot) {
    RefreshStandaloneItemAbilityWindow(slot);
    if (AbilityAt(Kind::Item, slot)) OpenTooltip();
}

void UIWidgetsAbilityButtons::CloseStandaloneWindow() {
    if (standaloneUIWindow && standaloneUIWindow->IsOpen()) standaloneUIWindow->CloseUI();
}

// Makes a slot the current one and describes it in the details box. Without a unit, the ability
// list first tells the player to select again, while the item list does nothing; both then stop
// because AbilityAt gives null.
void UIWidgetsAbilityButtons::Select(Kind kind, int slot) {
    if (!selectedUnit && kind == Kind::Ability) {
        GameControlQN::ShowGlobalMessage("Input Error - Reselect Current Unit and Try Again");
    }
    const AbilityPtr ability = AbilityAt(kind, slot);
    if (!ability) return;
    activeAbilID = slot;
    Highlight(kind, slot);
    const Shelf shelf = ShelfOf(kind);
    shelf.details.Fill(*ability, Progress::Shown);
    shelf.infoBox->SetActive(true);
    if (kind == Kind::Item) return;
    // Must follow Fill, which has just written the same label in ordinary case. The capitals and
    // the window below belong to the ability list alone, hence the return for items above.
    lbAbilityName->text = UpperCase(ability->name);
    if (!mobileWindowNEW->IsOpen()) mobileWindowNEW->OpenUI();
}

void UIWidgetsAbilityButtons::OnAbilitySlotClick(Ref<Object> button) { Select(Kind::Ability, GetButtonID(button)); }

void UIWidgetsAbilityButtons::OnItemAbilitySlotClick(Ref<Object> button) {
    Select(Kind::Item, GetItemButtonID(button));
}

// Turns to one list's page and selects its first entry. If the unit has none, the use button and
// the highlight go and the labels are cleared, so that nothing from the previous unit remains to
// be read or pressed.
void UIWidgetsAbilityButtons::SelectFirst(Kind kind) {
    const Shelf shelf = ShelfOf(kind);
    SetShown(abilityPage, kind == Kind::Ability);
    SetShown(itemPage, kind == Kind::Item);
    const bool hasAny = AbilityAt(kind, 0) != nullptr;
    shelf.activateButton->SetActive(hasAny);
    if (hasAny) {
        Select(kind, 0);
        return;
    }
    shelf.highlight->SetActive(false);
    shelf.details.Clear();
}

void UIWidgetsAbilityButtons::InitializeUnitButtonSelection() {
    SelectFirst(Kind::Ability);
    // Selecting an entry does not touch the favourite marks, so they are brought up to date
    // separately.
    ShowQuickAbility();
}

void UIWidgetsAbilityButtons::InitializeUnitItemButtonSelection() { SelectFirst(Kind::Item); }

// Describes the hovered slot without selecting it: activeAbilID and the highlight stay put, and
// the details show what the ability allows, not how far the unit has come. Camera gestures are off
// while the pointer is on a filled slot and return when it leaves.
void UIWidgetsAbilityButtons::Preview(Kind kind, int slot, bool state) {
    const Shelf shelf = ShelfOf(kind);
    const AbilityPtr ability = state ? AbilityAt(kind, slot) : nullptr;
    AllowCameraGestures(!ability);
    // When the pointer leaves, this switches the box off, and Select below switches it on again if
    // an entry is highlighted. With no highlight the box stays closed.
    shelf.infoBox->SetActive(ability != nullptr);
    if (ability) shelf.details.Fill(*ability, Progress::Hidden);
    // The use button acts on the selection, so the box goes back to describing that.
    else if (selectedUnit && shelf.highlight->IsActive()) Select(kind, activeAbilID);
}

void UIWidgetsAbilityButtons::OnHoverAbilityButton(Ref<Object> button, bool state) {
    Preview(Kind::Ability, GetButtonID(button), state);
}

void UIWidgetsAbilityButtons::OnHoverItemAbilityButton(Ref<Object> button, bool state) {
    Preview(Kind::Item, GetItemButtonID(button), state);
}

void UIWidgetsAbilityButtons::OnSetFavourite() {
    // This also proves that selectedUnit is set, which the lines below rely on.
    if (!AbilityAt(Kind::Ability, activeAbilID)) return;
    selectedUnit->quickAbilityIndex = activeAbilID;
    ShowQuickAbility();
    // Stored under a key made from the unit's number, so each number has its own quick ability.
    // The value is the slot and not the ability, so a changed order of the unit's list would make
    // it point to another one.
    Prefs().SetInt(HeroStatKey(selectedUnit->unitNum, " Quick Ability Index"), activeAbilID);
}

void UIWidgetsAbilityButtons::CloseAbilityScreen() {
    SetShown(InfoBoxObj, false);
    UIWidgets::instance->HideAbilityCancelButton();
}

} // namespace sixfold
