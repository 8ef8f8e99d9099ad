#pragma once

// Small components of the battle screens that fill or relay one read-out by themselves.

#include "engine/core/component.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

/// The card of one hero: life, and whether the hero can still move, attack or use an ability.
class PartySummary final : public Component {
public:
    static void Describe(Schema<PartySummary>& schema);

    void OnButtonClick();

    int unitNum = 0;
    Ref<UnitQN> thisUnit;
    Ref<Sprite> unitPortrait;
    Ref<Slider> unitHPSlider;
    Ref<Object> attackObj, moveObj, abilObj, selectedObj;
    Ref<Tween> thisTween;
    bool abilityAvailable = false;

private:
    void OnFrame() override;

    bool slidIn_ = false;
};

/// Explains the passive abilities of the unit on the unit information panel.
class ShowPassiveTooltip final : public Component {
public:
    static void Describe(Schema<ShowPassiveTooltip>& schema);

    void ShowPassiveAbilTooltip();
    void HidePassiveAbilTooltip();

    Ref<Label> passiveAbilTextLbl;
    Ref<Object> passiveAbilToolTipBox;
};

/// Fills the sprite on its object as far as `cutOffValue`.
class Bars final : public Component {
public:
    static void Describe(Schema<Bars>& schema);

    float cutOffValue = 0;

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Sprite> sprite_;
};

class ShowUnitInfo final : public Component {
public:
    static void Describe(Schema<ShowUnitInfo>& schema);

    void DisplayUnitInfo();
};

class UpdatePortraitOnClick final : public Component {
public:
    static void Describe(Schema<UpdatePortraitOnClick>& schema);

    void OnClick();
};

/// Presses the button on its object when a named input goes down while the board is in play.
class BattleShortcut final : public Component {
public:
    static void Describe(Schema<BattleShortcut>& schema);

    std::string input;

    void Check(Problems& problems) const override;

private:
    void OnFrame() override;
};

} // namespace sixfold
