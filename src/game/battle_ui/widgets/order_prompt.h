#pragma once

#include "engine/core/component.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

/// Between the first and the second click on a tile, says what the second would do, and offers a move on the hub's
/// confirm-move buttons.
class OrderPrompt final : public Component {
public:
    static void Describe(Schema<OrderPrompt>& schema);

    /// The tile that has had its first click since the hero was selected, or null.
    Ref<Tile> MarkedTile() const;
    /// Takes the first click back.
    void Withdraw();

    Ref<Label> promptLbl;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    Ref<Tile> touched_;
};

} // namespace sixfold
