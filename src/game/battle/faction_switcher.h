#pragma once

#include "engine/core/component.h"
#include "game/battle/battle_types.h"

namespace sixfold {

/// Brings the level's recruits over to the player as the battle starts, and the party's companion onto the board.
class FactionSwitcher final : public Component {
public:
    static void Describe(Schema<FactionSwitcher>& schema);

    void SwitchFactionToUnit(int factionID);
    void DeployComrade(Ref<UnitQN> comrade);
    /// Has every hero look around again, so that the fog of war takes account of a newcomer.
    static void UpdateVisibility();

    UnitList sideSwitchers;
    Ref<UnitQN> UlfCompanion;
    /// The player commands the companion; otherwise it fights by itself as an ally.
    bool controlComrades = false;
};

} // namespace sixfold
