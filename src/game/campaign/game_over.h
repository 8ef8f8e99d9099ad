#pragma once

#include "engine/core/component.h"

namespace sixfold {

class KitWindow;
class Tween;
class UIConfirmDialog;
class UIItemStorage;
class UIWidgetsGameOverMenu;

/// The two ways on from a lost battle.
class GameOverHandler final : public Component {
public:
    static void Describe(Schema<GameOverHandler>& schema);

    /// Back to camp; a battle outside the campaigns has none and goes to the menu.
    void OnMenuButton() const;
    void OnRestartButton() const;

    Ref<Object> fadeOutScreen;
};

/// Leaves a won battle from the reward screen, asking first if that would leave items behind.
class ConfirmGameOver final : public Component {
public:
    static void Describe(Schema<ConfirmGameOver>& schema);
    void Check(Problems& problems) const override;

    void OnSelectGameOver() const;
    void ContinueWithDiscard();

    Ref<UIItemStorage> rewardBackpack;
    Ref<UIConfirmDialog> returnItemConfirm;
    Ref<KitWindow> UIInventoryScreen;
    Ref<Tween> invenTweenPos;
    Ref<UIWidgetsGameOverMenu> gameOverMenu;
    /// Opened in place of returning to camp where the scene has no progress record.
    Ref<UIConfirmDialog> gameOverConfirm;
    bool discardItems = false;

private:
    bool IsItemLeftBehind() const;
};

} // namespace sixfold
