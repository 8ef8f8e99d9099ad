// The hub's small read-outs of tiles and units.

#include <array>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/number_text.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/window_kit.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

/// The hover box lies this share of the screen to the side of its tile and above or below it, towards the middle.
constexpr float kHoverBoxOffset = 1.0F / 15;
constexpr std::array kCouragePipSteps = {0.0F, 0.2F, 0.4F, 0.6F, 0.8F};

// One row of a tile's effects, shared by the hover text and the effects window. The sign of the
// amount picks the gain or the penalty wording. The label is a pointer to a member, so the table
// can be built without a hub and applied to one later.
struct TerrainModifier {
    float amount; ///< As shown: fractions are in percent.
    const char* gain;
    const char* penalty;
    Ref<Label> UIWidgets::*label;
};

// Builds the table afresh from the tile's present values. The order of the rows is the order of
// the lines in the hover text, and a new modifier needs both a row here and a larger array size.
std::array<TerrainModifier, 9> ModifiersOf(const Tile& tile) {
    const auto whole = [](int amount) { return static_cast<float>(amount); };
    return {{
        {whole(tile.APGainModifier), " AP Gain", " AP Penalty", &UIWidgets::APGainModifierLbl},
        {whole(tile.HPGainModifier), " Life Gain", " Life Penalty", &UIWidgets::HPGainModifierLbl},
        {tile.attackModifier * 100, "% Hit Chance", "% Hit Penalty", &UIWidgets::attackModifierLbl},
        {whole(tile.attRangeModifier), " Attack Range", " Attack Range", &UIWidgets::attRangeModifierLbl},
        {tile.critDefModifier * 100, "% Crit Immunity", "% Crit Immunity", &UIWidgets::critDefModifierLbl},
        {tile.criticalModifier * 100, "% Crit Bonus", "% Crit Penalty", &UIWidgets::criticalModifierLbl},
        {whole(tile.damageModifier), " Damage Bonus", " Damage Penalty", &UIWidgets::damageModifierLbl},
        {tile.defendModifier * 100, " Dodge Bonus", " Dodge Penalty", &UIWidgets::defendModifierLbl},
        {whole(tile.sightModifier), " Sight Bonus", " Sight Penalty", &UIWidgets::sightModifierLbl},
    }};
}

// Zero modifiers are left out, so an empty result means the terrain has no effect, which
// ShowTileHoverBox tests for. An attackModifier of 0.25 becomes 25 and adds a green line "+25% Hit
// Chance". The plus is written here because a negative number already brings its own sign.
std::string TerrainText(const Tile& tile) {
    std::string text;
    for (const TerrainModifier& modifier : ModifiersOf(tile)) {
        if (modifier.amount > 0) text += "\n[00FF00]+" + GeneralText(modifier.amount) + modifier.gain;
        if (modifier.amount < 0) text += "\n[FF0000]" + GeneralText(modifier.amount) + modifier.penalty;
    }
    return text;
}

// Penalties do not count: a tile with nothing but negative modifiers gives false.
bool HasGain(const Tile& tile) {
    return std::ranges::any_of(ModifiersOf(tile), [](const TerrainModifier& modifier) { return modifier.amount > 0; });
}

int CouragePips(float courage) {
    return static_cast<int>(std::ranges::count_if(kCouragePipSteps, [courage](float step) { return courage > step; }));
}

// The three pages share one box, so showing one hides the other two. Callers fill in the page
// first and then call this to bring the box forward.
void ShowHoverPage(UIWidgets& hub, Ref<Object> page) {
    for (const Ref<Object> each : {hub.hoverTileUnitObj, hub.hoverTileCollectibleObj, hub.hoverTileTerrainObj}) {
        SetShown(each, each == page);
    }
    hub.tileHoverTween->PlayForward();
}

// Panic outranks fearlessness: a suppressed unit shows the panic label even if it is fearless. In
// either state the pips stay dark, and a unit without base courage gets an empty bar.
void ShowMorale(UIWidgets& hub, const UnitQN& unit) {
    SetText(hub.unitCourageRemLbl, PercentText(unit.courage));
    SetBar(hub.unitCourageRemSli, unit.baseCourage > 0 ? unit.courage : 0);
    const bool panics = unit.CheckIfSuppressed();
    if (hub.panicLb) hub.panicLb->SetEnabled(panics);
    if (hub.fearlessLbl) hub.fearlessLbl->SetEnabled(unit.isFearless && !panics);
    LightPips(hub.courageSprite, panics || unit.isFearless ? 0 : CouragePips(unit.courage));
}

// Returns null, after logging the reason, when no hero is shown or the hero stands on no tile; the
// callers then do nothing. The hero is the one last passed to RefreshPlayerUnitHUDSummary, not
// necessarily the current selection.
Ref<Tile> TileOfShownHero(const UIWidgets& hub) {
    if (!hub.selectedPlayerUnit) {
        Log::Info("ERROR - Selected player unit is null");
        return nullptr;
    }
    Log::Debug("Unit Selected");
    if (!hub.selectedPlayerUnit->occupiedTile) Log::Info("ERROR - Selected player unit's tile is null");
    return hub.selectedPlayerUnit->occupiedTile;
}

} // namespace

void UIWidgets::ShowTileHoverBox(Ref<Tile> hoverTile) {
    if (!tileHoverTween) return;
    // The offset scales with the canvas: at 1500 by 900 it is 100 across and -60 down.
    PinTowardsMiddle(tileHoverObj, hoverTile->pos, Canvas::Size() * Vec2{kHoverBoxOffset, -kHoverBoxOffset});
    hoverTileTerrainEffectsCheck->SetEnabled(HasGain(*hoverTile));
    // With an unseen unit on the tile, the box has been moved and its terrain mark updated, but no
    // page is filled in or brought forward.
    if (hoverTile->unit && !hoverTile->unit->IsVisibleToPlayer()) return;

    // Forgetting the unit of the previous tile keeps RefreshHoverUnitBox from writing its figures
    // into the box.
    hoverTileUnit = nullptr;
    // A collectible takes precedence over terrain. ShowHoverUnitBox turns away tiles with a
    // collectible too, so the two pages do not compete.
    if (hoverTile->collectible) {
        const Effect& effect = hoverTile->collectible->effect;
        hoverTileCollImage->spriteName = effect.iconName;
        hoverTileCollNameLbl->text = effect.name;
        hoverTileCollDescLbl->text = effect.desp;
        ShowHoverPage(*this, hoverTileCollectibleObj);
    } else if (std::string text = TerrainText(*hoverTile); !hoverTile->unit && !text.empty()) {
        tileHoverTerrainDesc->text = std::move(text);
        ShowHoverPage(*this, hoverTileTerrainObj);
    }
}

void UIWidgets::HideTileHoverBox() {
    hoverTileUnit = nullptr;
    PlayTween(tileHoverTween, false);
}

// Fills in the unit page but does not place the box, which ShowTileHoverBox does. For the same
// tile that call has to come first, because it also clears hoverTileUnit.
void UIWidgets::ShowHoverUnitBox(Ref<Tile> hoverTile) {
    const Ref<UnitQN> unit = hoverTile->unit;
    if (!hoverTileUnitObj || !unit || !unit->IsVisibleToPlayer() || hoverTile->collectible) return;
    hoverTileUnit = unit;
    RefreshHoverUnitBox();
    ShowHoverPage(*this, hoverTileUnitObj);
}

void UIWidgets::RefreshHoverUnitBox() {
    // hoverTileUnit is set while the unit page is in use and cleared when the box moves on or
    // hides, so a refresh at other times has no effect.
    if (!hoverTileUnit) return;
    const UnitQN& unit = *hoverTileUnit;
    SetNumber(tileHoverUnitHP, unit.HP);
    SetBar(hoverTileUnitHPSlider, Fraction(unit.HP, unit.GetFullHP()));
    SetBar(hoverTileUnitAPSlider, Fraction(unit.AP, unit.GetFullAP()));
    // A count below zero is shown as "x 0".
    SetText(hoverTileUnitCounterAttacksLbl, "x " + std::to_string(std::max(0, unit.counterAttackRemain)));
    LightPips(hoverCourage, CouragePips(unit.courage));
    LightPips(hoverCounterAttack, unit.counterAttackRemain);
}

void UIWidgets::ShowTileEffectsWindow() {
    // The window describes the highlighted tile, which is looked up when it opens and is not
    // followed afterwards.
    const Ref<Tile> tile = GridManager::instance->highlightedTile;
    if (!tile) {
        Log::Info("Error 999 - Highlighted Tile is null");
        return;
    }
    if (!tileInfoUI) return;
    tileEffectWindowOn = true;
    tileInfoUI->OpenUI();
    FollowOpenWindows();
    SetText(collectableInfoLbl, "Collectible: " + (tile->collectible ? tile->collectible->collectibleName : "None"));
    // Unlike the hover text, this writes zero amounts as well, so no label keeps the number of an
    // earlier tile. Each row's member pointer picks the hub's label to write to.
    for (const TerrainModifier& modifier : ModifiersOf(*tile)) {
        const Ref<Label> label = this->*modifier.label;
        label->text = GeneralText(modifier.amount);
        UpdateTextLblColor(label, modifier.amount);
    }
}

void UIWidgets::HideTileEffectsWindow() { CloseTileEffects(); }

void UIWidgets::ToggleTileStatWindow() {
    // The window is put away only at an alpha of 0, so the end of a fade-in leaves it open.
    if (tileInfoAlpha && tileInfoAlpha->Value() == 0) SetShown(tileInfoWindow, false);
}

void UIWidgets::UpdateTextLblColor(Ref<Label> label, float value) {
    if (value == 0) label->color = kWhite;
    else label->color = value > 0 ? kGreen : kRed;
}

void UIWidgets::ShowTileStatEffectsButton() { SetShown(tileInfoButton, true); }

// Besides filling in the summary, this makes the unit the shown hero, on whom the portrait and
// info buttons later act. The unit is dereferenced at once and must not be null.
void UIWidgets::RefreshPlayerUnitHUDSummary(Ref<UnitQN> thisUnit) {
    selectedPlayerUnit = thisUnit;
    const UnitQN& unit = *thisUnit;
    SetPicture(unitPortrait, unit.iconName);
    SetText(unitNameLbl, ShownName(unit));
    SetBar(unitLifeSlider, Fraction(unit.HP, unit.GetFullHP()));
    SetBar(unitAPSlider, Fraction(unit.AP, unit.GetFullAP()));
    SetNumber(unitLifeLabel, unit.HP);
    SetNumber(unitAPLabel, unit.AP);
    SetNumber(unitAttackRemLbl, unit.attackRemain);
    SetBar(unitAttackRemSli, Fraction(unit.attackRemain, unit.GetAttackPerTurn()));
    LightPips(attackSprite, unit.attackRemain);
    ShowMorale(*this, unit);
    // The quick ability index may lie outside the list, for instance when the unit has no
    // abilities; the label then reads "NONE".
    const bool hasQuickAbility = HasIndex(unit.unitAbilityList, unit.quickAbilityIndex);
    SetText(quickAbilityLbl, hasQuickAbility ? UpperCase(unit.unitAbilityList[unit.quickAbilityIndex]->name) : "NONE");
}

// Takes the unit from the unit controller. With none selected, the previous summary stays as it
// is.
void UIWidgets::RefreshPlayerUnitHUDSummaryAuto() {
    if (UnitControl::selectedUnit) RefreshPlayerUnitHUDSummary(UnitControl::selectedUnit);
    else Log::Info("Selected Unit is Null - Error");
}

void UIWidgets::RefreshEnemyStatButton() {
    const Ref<UnitQN> enemy = GridManager::instance->selectedEnemyUnit;
    if (!enemy) return;
    SetPicture(enemyStatButtonPortrait, enemy->iconName);
    SetText(enemyStatNameLbl, ShownName(*enemy));
    SetNumber(enemyStatHPLbl, enemy->HP);
    SetNumber(enemyStatAPLbl, enemy->AP);
    SetBar(enemyStatHPSlider, Fraction(enemy->HP, enemy->GetFullHP()));
    SetBar(enemyStatAPSlider, Fraction(enemy->AP, enemy->GetFullAP()));
    // This comes last so that the final figures of a destroyed enemy are written before the button
    // leaves.
    if (enemy->IsDestroyed()) HideEnemyStatButton();
}

void UIWidgets::ShowEnemyStatButton() {
    if (!enemyStatButton) Log::Info("Error - Enemy Stat Button is Null");
    SetShown(enemyStatButton, true);
    PlayTween(enemyStatButtonTween, true);
    PlayTween(enemyStatButtonAlTween, true);
}

// The two tweens are reversed, but the object itself is not deactivated here.
void UIWidgets::HideEnemyStatButton() {
    if (!enemyStatButton) Log::Info("Error - Enemy Stat Button is Null");
    PlayTween(enemyStatButtonTween, false);
    PlayTween(enemyStatButtonAlTween, false);
}

// Opens the stat window the same way as a right click on the enemy's tile.
void UIWidgets::ShowEnemyStatline() {
    const Ref<UnitQN> enemy = GridManager::instance->selectedEnemyUnit;
    if (!enemy) Log::Info("Error - Grid Manager selected Enemy Unit is Null");
    else if (enemy->occupiedTile) enemy->occupiedTile->OnRightClick();
}

// Goes by the controller's selection, whereas ShowSelectedPlayerUnitInfo goes by the hero in the
// summary.
void UIWidgets::ShowSelectedPlayerUnitStatWindow() {
    const Ref<UnitQN> unit = UnitControl::selectedUnit;
    if (unit && unit->occupiedTile) unit->occupiedTile->OnRightClick();
}

// Takes whichever unit stands on the highlighted tile, regardless of its faction.
void UIWidgets::ShowSelectedEnemyUnitInfo() {
    const Ref<Tile> tile = GridManager::instance->highlightedTile;
    if (tile && tile->unit) tile->OnRightClickIgnoreUI();
}

void UIWidgets::ShowSelectedPlayerUnitInfo() {
    if (const Ref<Tile> tile = TileOfShownHero(*this)) tile->OnRightClick();
}

// Differs from ShowSelectedPlayerUnitInfo in skipping the test for the pointer being over the
// interface, which the portrait itself would fail.
void UIWidgets::OnPortraitButtonPress() {
    if (const Ref<Tile> tile = TileOfShownHero(*this)) tile->OnRightClickIgnoreUI();
}

void UIWidgets::ShowHPToolTip() {
    ShowHUDToolTip("Health", "Health / Hit Point represent how much damage the unit can take before being knocked out "
                             "for this battle. Units also suffer a penalty to their morale whenever they lose health "
                             "and gain morale when they  recover health.");
}

void UIWidgets::ShowAPToolTip() {
    ShowHUDToolTip("Action Points",
                   "Action points are used to perform skills. Units recover between 1 and their maximum action point "
                   "total at the start of each turn. Units can have a maximum of six skills. Some skills have a "
                   "cooldown so cannot be used for some time once activated. Some skills can fail and some can only be "
                   "attempted a maximum number of times per turn.");
}

void UIWidgets::ShowAttToolTip() {
    ShowHUDToolTip("Attacks", "This indicates how many attacks the unit may make each turn. A unit may receive extra "
                              "attacks as they level up or if they find equipment that grants additional attacks.");
}

void UIWidgets::ShowMoraleToolTip() {
    ShowHUDToolTip("Morale",
                   "This represents the unit's current morale value. Morale is used to determine how the unit will "
                   "react when in direct contact with enemy units. Units with higher morale are more likely to keep "
                   "their cool and fight effectively. Units with low morale will be more likely to panic or go "
                   "berserk, which affects their stats and reduces their action poitns to zero for that turn. Morale "
                   "is lowered when the unit is hurt, sees allies die, or from the arrival of enemy in a battle. It is "
                   "increased by recovering health, seeing enemies die and having allies arrive in battle.");
}

// The tips share one window, so a second call replaces the text and restarts the fade. Camera
// gestures stay off until HideHUDToolTip allows them again, so a tip must be closed through that
// method.
void UIWidgets::ShowHUDToolTip(const std::string& titleLabel, const std::string& textLabel) {
    AllowCameraGestures(false);
    hudToolTipWindow->SetActive(true);
    hudToolTipTitleLbl->text = titleLabel;
    hudToolTipTextLbl->text = textLabel;
    if (HUDToolTipAlpha) HUDToolTipAlpha->Replay();
}

void UIWidgets::HideHUDToolTip() {
    AllowCameraGestures(true);
    // With a fade the window stays active until DisableHUDToolTip finds the alpha at 0; without
    // one it closes immediately.
    if (HUDToolTipAlpha) HUDToolTipAlpha->PlayReverse();
    else hudToolTipWindow->SetActive(false);
}

void UIWidgets::DisableHUDToolTip() {
    if (HUDToolTipAlpha->Value() == 0) hudToolTipWindow->SetActive(false);
}

// An index without a highlight is ignored.
void UIWidgets::ToggleUsableHighlight(int hero, bool turnOn) {
    if (!HasIndex(itemUsableHighlight, hero)) return;
    const Ref<TweenScale> pulse = itemUsableHighlight[hero];
    if (turnOn) {
        pulse->PlayForward();
        return;
    }
    // Stopping can leave the highlight at whatever size the pulse had reached, so the scale is
    // reset, and only after the stop, when the tween no longer overwrites it.
    pulse->Stop();
    pulse->object().SetLocalScale(kOne);
}

} // namespace sixfold
