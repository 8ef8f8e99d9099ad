#pragma once

#include "engine/core/component.h"

namespace sixfold {

class UnitQN;
struct UnitAbility;

/// The immediate-mode row of the selected unit's abilities. `UI` has it draw. It is silent about refusals.
class UIAbilityButtons final : public Component {
public:
    static void Describe(Schema<UIAbilityButtons>&) {}

    void OnUnitSelected(Ref<UnitQN> sUnit);
    void OnUnitDeselected();
    void OnUnitDestroyed(Ref<UnitQN> unit);

    /// A target is being chosen.
    bool IsOn() const { return selectedID >= 0; }
    void ExitUnitAbilityTargetSelect();
    void OnAbilityButton(int ID);

    void Draw();
    void DrawAbilityButtons();
    static void ShowTooltip(const UnitAbility& ability);

    /// Only ever one that the player controls.
    Ref<UnitQN> selectedUnit;
    /// The position of the ability that awaits its target, or -1.
    int selectedID = -1;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    Routine TakeUpSelection(Ref<UnitQN> unit);
};

} // namespace sixfold
