#pragma once

#include "game/battle_ui/widgets/widgets_item.h"

namespace sixfold {

/// The deployment panel: shows the hero to be placed next and finishes the deployment.
class UIWidgetsUnitPlacement final : public Component {
public:
    static void Describe(Schema<UIWidgetsUnitPlacement>& schema);

    void Show();
    void Hide();
    void UpdateUnitInfo();
    void OnNextUnitButton();
    void OnPrevUnitButton();
    void OnAutoPlaceButton();
    void OnStartButton();

    WidgetsButton buttonStart;
    Ref<Object> controlObj;
    Ref<Sprite> spUnitIcon;
    Ref<Label> lbUnitName, lbUnitDesp, lbUnitRemain;

private:
    void OnWake() override;
};

} // namespace sixfold
