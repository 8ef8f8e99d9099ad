#pragma once

#include <memory>
#include <vector>

#include "game/battle_ui/widgets/widgets_item.h"

namespace sixfold {

struct UnitAbility;

/// The selected hero's abilities and item abilities: the bar on the HUD, where one press uses an ability, and the
/// lists of the ability window, where a press shows its details first.
class UIWidgetsAbilityButtons final : public Component {
public:
    static void Describe(Schema<UIWidgetsAbilityButtons>& schema);

    void Show(Ref<UnitQN> sUnit);
    void Hide();
    void OnUnitDeselected();
    void OnUnitDestroyed(Ref<UnitQN> unit);
    void ExitUnitAbilityTargetSelect();
    void UpdateButton();
    void UpdateItemButton();
    /// Shows the first `num` slots and hides the rest.
    void ArrangeButtons(int num);
    /// Likewise, and lays the item list out in rows of three.
    void ArrangeItemButtons(int num);
    int GetButtonID(Ref<Object> button) const;
    int GetItemButtonID(Ref<Object> button) const;

    // Using an ability. A refusal becomes a message; a slot past the end of the unit's list is ignored.
    void OnActivateAbilityStandalone(int abilityIndex);
    void OnActivateItemAbilityStandalone(int abilityIndex);
    void OnDirectAbilityPress(int slot);
    void OnDirectItemAbilityPress(int slot);
    void OnActavateQuickAbility();
    void OnAbilityButtonActivate();
    void OnItemAbilityButtonActivate();
    void OnAbilityButton(Ref<Object> button);
    void OnItemAbilityButton(Ref<Object> button);

    // The bar's tooltip
    void OnHoverStandalone(int slot);
    void OnHoverItemStandalone(int slot);
    void RefreshStandaloneAbilityWindow(int abilIndex);
    void RefreshStandaloneItemAbilityWindow(int abilIndex);
    void CloseStandaloneWindow();

    // The ability window
    void OnAbilitySlotClick(Ref<Object> button);
    void OnItemAbilitySlotClick(Ref<Object> button);
    void InitializeUnitButtonSelection();
    void InitializeUnitItemButtonSelection();
    void OnHoverAbilityButton(Ref<Object> button, bool state);
    void OnHoverItemAbilityButton(Ref<Object> button, bool state);
    void OnSetFavourite();
    void CloseAbilityScreen();

    std::vector<WidgetsButton> barButtons, barItemButtons;
    std::vector<WidgetsButton> buttonList, buttonListItem;
    std::vector<Ref<Object>> favouriteIcons;
    Ref<UnitQN> selectedUnit;
    int activeAbilID = 0; ///< The slot last selected, in whichever list.

    Ref<Object> abilityPage, itemPage;
    Ref<UIMissions> mobileWindowNEW;
    Ref<Object> InfoBoxObj, activateButtonObj, selectedHightlight;
    Ref<Label> lbAbilityName, lbAbilityDesp, lbAbilityCost, lbCoolDown, lbUseNumber, lbRangeMobile;

    Ref<Object> itemInfoBoxObj, itemActivateButtonObj, itemSelectedHightlight;
    /// Says why the item page is bare when the hero's equipment carries no skill.
    Ref<Object> noItemSkillsNote;
    Ref<Label> itemLbAbilityName, itemLbAbilityDesp, itemLbAbilityCost, itemLbCoolDown, itemLbUseNumber;

    /// One tooltip serves abilities and item abilities.
    Ref<UIMissions> standaloneUIWindow;
    Ref<Label> lbStandaloneName, lbStandaloneDesc, lbStandaloneAPCost, lbStandaloneDuration, lbStandaloneUseLimit;
    Ref<Label> lbStandaloneRange;

    Ref<Label> quickAbilityLbl;
    Ref<Sprite> quickAbilitySpr;

private:
    enum class Kind { Ability, Item };
    struct Details;
    struct Shelf;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    Shelf ShelfOf(Kind kind);
    std::shared_ptr<UnitAbility> AbilityAt(Kind kind, int slot) const;
    bool Activate(Kind kind, int slot);
    void ActivateAndHighlight(Kind kind, int slot);
    void Highlight(Kind kind, int slot);
    void Select(Kind kind, int slot);
    void SelectFirst(Kind kind);
    void Preview(Kind kind, int slot, bool state);
    void FillTooltip(Kind kind, int slot);
    void OpenTooltip();
    void ShowSlots(Kind kind, int count);
    void UpdateSlots(Kind kind);
    void ShowQuickAbility();

    /// An aimed ability that was given up leaves the walk before it as undoable as it was.
    struct Aim {
        std::shared_ptr<UnitAbility> ability;
        int useCount = 0;
        bool undoOffered = false;
    };
    Aim aim_;
};

} // namespace sixfold
