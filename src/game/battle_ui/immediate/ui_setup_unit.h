#pragma once

#include "engine/core/component.h"
#include "game/battle/battle_types.h"
#include "game/units/unit_ability.h"

namespace sixfold {

/// The unit tab of `UISetup`: the units on offer, those chosen, and the stat sheet of one of them.
class UISetupUnit final : public Component {
public:
    enum class Tab { Available, Selected };
    enum class InfoTab { General, Stats };

    static void Describe(Schema<UISetupUnit>& schema);

    /// Templates, perhaps one several times. The choice outlives the scene.
    static inline UnitList selectedUnits;

    void LoadUnitAbility();
    void DrawUnitMenu();
    void DrawSelectedUnit(const UnitQN& unit);
    /// Gives no points back.
    void ClearSelection();

    /// Templates.
    UnitList availableUnits;
    /// The list that the highlight is in, and its position there.
    Tab tab = Tab::Available;
    int selectedID = 0;
    InfoTab infoTab = InfoTab::General;
    std::vector<AbilityPtr> unitAbilityList;

private:
    void OnStart() override { LoadUnitAbility(); }

    /// Null when nothing is on offer.
    Ref<UnitQN> HighlightedUnit() const;
    void DrawList(Tab which, Rect area);
    void SelectHighlighted() const;
    void RemoveHighlighted();
    void DrawAbilities(const UnitQN& unit) const;
};

} // namespace sixfold
