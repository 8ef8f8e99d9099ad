#pragma once

#include <string>
#include <vector>

#include "game/battle_ui/widgets/widgets_item.h"

namespace sixfold {

struct EffectOverlay;

/// The badge, cover shield and bars that follow one unit. Its parts are found by their objects' names.
struct UnitOverlay : WidgetsItem {
    UnitOverlay() = default;
    UnitOverlay(Ref<Object> object, Ref<UnitQN> un);

    void Init(Ref<UnitQN> un);
    UnitOverlay CloneItem(const std::string& name, Ref<UnitQN> un) const;
    void ShowFaction();
    void ShowPoints();

    Ref<UnitQN> unit;
    Ref<Sprite> spIcon, spCover;
    Ref<Slider> hpBar, apBar;
    Ref<Label> lb;

private:
    int shownHP_ = -1;
};

/// Everything drawn over the battlefield: unit overlays, floating combat texts, and the previews of an attack or a
/// move. Its object must sit at the lower left corner of the canvas.
class UIWidgetsOverlay final : public Component {
public:
    static void Describe(Schema<UIWidgetsOverlay>& schema);

    void OnBattleStart();
    void InitiateUnitOverlays();
    /// Gives an overlay to every registered unit that has none.
    void InitUnitOverlay();
    /// Discards every overlay, as before a saved battle's units are rebuilt.
    void RemoveUnitOverlay();
    void SetOverlaysShown(bool shown);
    void OnNewUnit(Ref<UnitQN> unit);
    void OnUnitFactionChanged(Ref<UnitQN> unit);
    void OnUnitDestroyed(Ref<UnitQN> unit);
    void OnUnitSelected(Ref<UnitQN> sUnit);
    void OnUnitDeselected();
    void ShowCover(std::vector<Ref<UnitQN>> units);
    void OnEffectOverlay(const EffectOverlay& eff);

    // Previews (ui_widgets_overlay_preview.cpp)
    void OnHoverTileEnter(Ref<Tile> tile);
    void OnHoverTileExit();
    void RefreshTargetBoxInfo(Ref<UnitQN> targetUnit);
    void ShowTargetStats();

    bool showUnitOverlay = true;
    bool tempOverlaySetting = false;
    /// Copied for each unit and never shown itself, so that no death can take it away.
    UnitOverlay overlayTemplate;
    std::vector<UnitOverlay> unitOverlays;
    Vec3 uoOffset{0, -15, 0};
    Ref<Object> dmgOverlayObject;

    Ref<Tile> targetTile;
    Ref<Tween> targetBoxTween;
    Ref<Label> targetHPLbl, targetAPlbl, targetName;
    Ref<Sprite> targetHPFill, targetAPFill, targetPortrait;
    Ref<Object> infoBoxObject;
    Ref<Label> lbAction, lbDesp1, lbDesp2, lbCost;

    Ref<Object> hoverObject;
    Ref<Label> lbHover, lbHoverAttacks;
    std::vector<Ref<Sprite>> hoverBG;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    UnitOverlay* OverlayOf(Ref<UnitQN> unit);
    void AddOverlay(const std::string& name, Ref<UnitQN> unit);
    Routine StartBattle();
    Routine DoShowCover(std::vector<Ref<UnitQN>> units);
    Routine DamageOverlayRoutine(Vec3 pos, std::string msg, Color color);
    void PreviewAttack(Ref<UnitQN> attacker, Ref<UnitQN> target);
    void PreviewMove(Ref<UnitQN> mover, Ref<Tile> tile);
    /// Where a new floating text about `subject` sets off: scattered, or below one that would otherwise cover it.
    Vec3 PlaceText(Vec3 subject);

    struct {
        Vec3 subject;
        Vec3 start;
        double time = -1;
    } lastText_;
};

} // namespace sixfold
