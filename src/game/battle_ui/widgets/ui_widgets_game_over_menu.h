#pragma once

#include "engine/core/component.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

/// The result panel: victory or defeat, the points earned and the ways on.
class UIWidgetsGameOverMenu final : public Component {
public:
    static void Describe(Schema<UIWidgetsGameOverMenu>& schema);

    void Show(int vicFactionID);
    void Hide();
    void OnNextButton();
    void OnLevelCompleteReturnToCamp();
    void OnMenuButton();
    void OnRestartButton();
    void OnLootButton();

    Ref<UIMissions> newGameOverUI;
    Ref<Tween> gameOverTween;
    Ref<Object> gameLoseItems, gameWinItems, scoreObj;
    Ref<Label> lbOutcome, lbScore, lbStats;
    /// Says how the battle was lost when it was not by the sword; may be unset.
    Ref<Label> lbDefeatWords;

private:
    void OnWake() override;

    void ShowOutcome(int vicFactionID);
    void ShowScore(int vicFactionID);
};

} // namespace sixfold
