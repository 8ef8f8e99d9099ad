#pragma once

#include <memory>
#include <vector>

#include "game/battle_ui/widgets/widgets_item.h"

namespace sixfold {

struct PerkQN;

/// The panel on which command perks are bought, in battle and on the team selection screen.
class UIWidgetsPerkMenu final : public Component {
public:
    static void Describe(Schema<UIWidgetsPerkMenu>& schema);

    static inline Ref<UIWidgetsPerkMenu> instance;

    /// Does nothing when there are no perks.
    void Show();
    void Hide();
    void OnPerkButton(Ref<Object> butObj);
    /// Moves the selection by `step` perks, wrapping at both ends.
    void StepSelection(int step);
    int GetButtonID(Ref<Object> butObj) const;
    void OnUnlockPerkButton();
    void UpdatePerkInfo();
    void UpdateAllPerkButtons();
    void UpdatePoint();
    void SetShowPlayerPoint(bool flag);
    static int GetPlayerPoint();
    /// Gives every perk that has none yet a button.
    void InitPerkButton();
    /// The end of the fade: puts the panel away once it cannot be seen.
    void TogglePerkMenu();

    bool isOn = false;
    bool showPlayerPoint = true;
    Ref<UIStatistics> perkUINew;
    Ref<TweenAlpha> alTween;
    /// Content gives the first button; the rest of the grid is copied from it.
    std::vector<WidgetsButton> perkButtons;
    Ref<Object> selectedHighlight, buttonUnlock;
    Ref<Label> lbPlayerPoint, lbPerkPoint, lbPerkName, lbPerkStatus, lbPerkDesp, lbPerkCost, lbRequire;
    std::shared_ptr<PerkQN> selectedPerk;
    int selectedPerkID = 0;

private:
    void OnWake() override;

    void SelectPerk(int index);
};

} // namespace sixfold
