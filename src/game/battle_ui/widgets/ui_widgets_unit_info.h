#pragma once

#include <vector>

#include "game/battle_ui/widgets/widgets_item.h"

namespace sixfold {

struct Effect;

/// The full read-out of one unit. It is filled when it opens and does not follow later changes.
class UIWidgetsUnitInfo final : public Component {
public:
    static void Describe(Schema<UIWidgetsUnitInfo>& schema);

    void Show(Ref<UnitQN> unit);
    /// Closing the window around the panel and the shutters is the hub's part.
    void Hide();
    void DisableUnitStatMenu();
    void ShowAbilityEffectToolTip(Ref<Object> butObj);
    void ShowEffectToolTip(Ref<Object> butObj);
    void OnHoverAbilityItem(Ref<Object> butObj, bool state);
    void OnHoverEffectItem(Ref<Object> butObj, bool state);
    void HideAbilityEffectToolTip();

    bool isOn = false;
    Ref<UnitQN> currentUnit;
    Ref<UIUpgrades> uIunitInfoNew;
    Ref<TweenAlpha> alTween;
    std::vector<Ref<Tween>> explainTweens;

    Ref<Object> effectBoxObj, tooltipObj;
    /// Content gives the first effect item; the rest of the grid is copied from it.
    std::vector<EffectItem> effectItems, abilityItems;
    /// Stands in the list of skills for a unit that has none.
    Ref<Object> noSkillsObj;
    Ref<Label> lbTooltip, lbSkillNameTooltip;

    Ref<Sprite> spIcon;
    Ref<Label> lbName, heroNameLbl, heroBioLbl, lbUnitLevelNum, lbUnitLife, lbUnitAP, passiveEffectLbl;
    Ref<Slider> slUnitLife, slUnitAP;
    Ref<Label> lbDamage, lbDamageVal, lbHit, lbHitVal, lbCrit, lbCritVal, lbRange;
    Ref<Label> shortRangeBandLbl, mediumRangeBandLbl, longRangeBandLbl;
    Ref<Label> lbArmor, lbDodge, lbCritImmune;
    Ref<Label> lbMoveHeader, lbMobility, lbAttackHeader, lbAttackNumMelee, lbCounterAttackNum;
    Ref<Label> lbSpeed; ///< Shows courage.
    Ref<Label> lbIntimidation, lbUnitBloodlust;
    Ref<Label> dmgEffectsMeleeLbl, dmgEffectsRangeLbl, dmgEffectsResistLbl;

private:
    using ClickHandler = void (UIWidgetsUnitInfo::*)(Ref<Object>);
    using HoverHandler = void (UIWidgetsUnitInfo::*)(Ref<Object>, bool);

    void OnWake() override;

    void Listen(std::vector<EffectItem>& items, ClickHandler onClick, HoverHandler onHover);
    void ShowIdentity(UnitQN& unit);
    void ShowHybridAttack(UnitQN& unit);
    void ShowSingleAttack(UnitQN& unit);
    void ShowDefence(UnitQN& unit);
    void ShowActions(UnitQN& unit);
    void ShowIcons(UnitQN& unit);
    void ShowToolTip(const Effect& effect);
};

} // namespace sixfold
