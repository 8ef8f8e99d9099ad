#pragma once

#include "engine/core/component.h"

namespace sixfold {

struct PerkQN;

/// The immediate-mode perk window. `UI` has it draw in battle, and `UISetup` before it.
class UIPerkMenu final : public Component {
public:
    static void Describe(Schema<UIPerkMenu>&) {}

    void OnPerkmenu() { isOn = !isOn; }
    /// Before the battle it is a tab, without the points and the close button.
    void DrawPerkMenu(bool preBattle = false);
    /// Buys the selected perk, which `perk` is.
    void OnUnlockPerkButton(const PerkQN& perk) const;
    /// On a set-up screen, that screen's pool.
    static int GetPlayerPoint();

    bool isOn = false;
    /// A position in the perk list.
    int selectedID = 0;

private:
    void DrawDetails(const PerkQN& perk) const;
};

} // namespace sixfold
