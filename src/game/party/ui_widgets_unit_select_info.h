#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/battle_ui/widgets/widgets_item.h"

namespace sixfold {

struct UnitAbility;

/// The card of a team selection screen: a unit's story in its short view, its figures and abilities in the full one.
class UIWidgetsUnitSelectInfo final : public Component {
public:
    enum class Detail { Less, More };

    static void Describe(Schema<UIWidgetsUnitSelectInfo>& schema);

    /// Opens the card in its short view.
    void Show();
    void Show(Ref<UnitQN> unit);
    void Hide();
    void OnSwitchButton() { ShowDetail(detail == Detail::Less ? Detail::More : Detail::Less); }
    /// While an ability's icon is held or hovered, its description takes the place of the figures.
    void OnHoverAbilityItem(int position, bool state);

    Detail detail = Detail::Less;
    Ref<UnitQN> currentUnit;
    bool isOn = false;

    Ref<Object> detailLessObject, detailMoreObject, abilityTooltipObject, nonAbilityStatObject;
    Ref<Sprite> spIcon;
    Ref<Label> lbName, lbDesp, lbHPAP, statBioLbl, abilNameLbl, lbAbilityTooltip;
    Ref<Label> lbDamage, lbHit, lbCrit, lbDamageVal, lbHitVal, lbCritVal, lbRange;
    Ref<Label> lbArmor, lbDodge, lbCritImmune, lbIntimidation, lbCounterAttack, lbAttackNum, lbMobility, lbSpeed;
    std::vector<EffectItem> abilityItems;

private:
    void OnWake() override;
    static void LoadUnitAbility();

    void ShowDetail(Detail newDetail);
    void ShowAbilityTooltip(bool show) const;
    void ShowAttack() const;
    void ShowOtherStats() const;
    void ShowAbilities() const;
    const UnitAbility* AbilityAt(int position) const;
};

/// Turns a card to its full view when the screen starts.
class StatButtonPresser final : public Component {
public:
    static void Describe(Schema<StatButtonPresser>& schema);

    Ref<UIWidgetsUnitSelectInfo> uSelect;

private:
    void OnStart() override;
};

} // namespace sixfold
