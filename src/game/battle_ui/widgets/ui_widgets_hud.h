#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

class SpeedUpTimeFrame;

/// The parts of the screen that slide in for the player's turn, and the end-turn sequence.
class UIWidgetsHUD final : public Component {
public:
    static void Describe(Schema<UIWidgetsHUD>& schema);

    void Show();
    void Hide();
    void OnBattleEnd(int vicFactionID);
    void OnNextTurn();
    void HideHUDTween();
    /// Slides the end-turn button's group in or out.
    void SlideEndTurnGroup(bool in);
    /// Slides the parts that give way to the ability-cancel button in or out.
    void SlideTargetingGroup(bool in);

    void OnPauseButton();
    void OnNewEndTurnPress();
    void OnCancelEndTurn();
    static void OnEndTurnButton();

    static void MakeP1UnitsOnGuard();
    static bool CheckUnitForGuard(Ref<UnitQN> unit);
    /// The position of the unit's "Guard" ability, or -1.
    static int GetGuardIndex(Ref<UnitQN> unit);

    Ref<UnitQN> unUsedAPUnit;
    Ref<Object> buttonPerk;
    /// Entries 0 and 5 carry the end-turn group; 4 and 8 give way while an ability is aimed.
    std::vector<Ref<TweenPosition>> hudTweens;
    bool firstTimePlayed = false;
    Ref<UIConfirmDialog> endTurnConfirmUI;
    Ref<Tween> infoBoxTween;
    Ref<SpeedUpTimeFrame> speedMgr;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    Routine Slide();
    void SlideIn();
    void SlideOut();
    void SlideParts(std::initializer_list<std::size_t> parts, bool in);
    bool WarnOfUnusedPoints();

    bool slidIn_ = false;
};

} // namespace sixfold
