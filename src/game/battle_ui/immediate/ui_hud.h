#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// The immediate-mode buttons of the player's turn. `UI` has it draw.
class UIHUD final : public Component {
public:
    static void Describe(Schema<UIHUD>&) {}

    void OnNextTurn();
    void Draw();
    void PlayerHUD();
    void OnEndTurnButton();
    static void OnPerkMenu();

    bool isPlayerTurn = false;
    bool perkManagerExist = false;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    Routine FindWhoseTurn();
};

} // namespace sixfold
