// What content can set on the hub and bind to it.

#include "engine/audio/audio_clip.h"
#include "engine/audio/footstep_player.h"
#include "engine/data/schema.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/faction_switcher.h"
#include "game/battle/objective_manager.h"
#include "game/battle/speed_up_time_frame.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_ability_buttons.h"
#include "game/battle_ui/widgets/ui_widgets_game_over_menu.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/battle_ui/widgets/ui_widgets_inv_menu.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"
#include "game/battle_ui/widgets/ui_widgets_pause_menu.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/battle_ui/widgets/ui_widgets_unit_info.h"
#include "game/battle_ui/widgets/ui_widgets_unit_placement.h"
#include "game/campaign/in_game_save_manager.h"
#include "game/campaign/progress_manager.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/window_kit.h"
#include "game/inventory/drop_loot_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/reward_manager.h"
#include "game/inventory/ui_item_storage.h"
#include "game/party/merc_manager.h"
#include "game/party/xp_manager.h"

namespace sixfold {
namespace {

// Nothing here reads this object, so whatever it does happens in its construction, during static
// initialization and not on any call. The unnamed namespace keeps its name local, which is why the
// unit info source can use the same name for its own registration.
const RegisterComponents<UIWidgets> registered;

// The helpers are free functions, so the compiler checks each member pointer as it would in
// outside code: a member listed here has to be public. A row for a private member would have to
// sit in UIWidgets::Describe itself, which may name it.
void DescribeDirectory(Schema<UIWidgets>& schema) {
    // Each row pairs a text name with a member pointer, and nothing ties the two together.
    // Renaming a member stops the build until the pointer is changed, but the string compiles
    // whatever it says, so a rename needs a separate decision on whether content keeps the old
    // name.
    schema.Field("uiHUD", &UIWidgets::uiHUD)
        .Field("uiUnitPlacement", &UIWidgets::uiUnitPlacement)
        .Field("uiAbilityButtons", &UIWidgets::uiAbilityButtons)
        .Field("uiPerkMenu", &UIWidgets::uiPerkMenu)
        .Field("uiInvMenu", &UIWidgets::uiInvMenu)
        .Field("uiUnitInfo", &UIWidgets::uiUnitInfo)
        .Field("uiPauseMenu", &UIWidgets::uiPauseMenu)
        .Field("uiGameOverMenu", &UIWidgets::uiGameOverMenu)
        .Field("overlay", &UIWidgets::overlay);
    // The unit info panel reaches shutters through UIWidgets::instance and calls it without a
    // check whenever its own uIunitInfoNew is set, so content that sets that field must fill this
    // row as well. Note also that unitInfoWindow and the uiUnitInfo row above are different
    // members, and filling one does not fill the other.
    schema.Field("logWindow", &UIWidgets::logWindow)
        .Field("tileWindow", &UIWidgets::tileWindow)
        .Field("tileInfoUI", &UIWidgets::tileInfoUI)
        .Field("abilityWindow", &UIWidgets::abilityWindow)
        .Field("perkWindow", &UIWidgets::perkWindow)
        .Field("startWindow", &UIWidgets::startWindow)
        .Field("unitInfoWindow", &UIWidgets::unitInfoWindow)
        .Field("gameRulesUI", &UIWidgets::gameRulesUI)
        .Field("optionsWindow", &UIWidgets::optionsWindow)
        .Field("toolTipWindows", &UIWidgets::toolTipWindows)
        .Field("shutters", &UIWidgets::shutters)
        .Field("globalMessageUI", &UIWidgets::globalMessageUI)
        .Field("tutorialA", &UIWidgets::tutorialA)
        .Field("roundCtrBox", &UIWidgets::roundCtrBox)
        .Field("roundLbl", &UIWidgets::roundLbl);
    // No row states a type. The member pointer carries it, so the declaration in the header
    // decides what kind of value the name stands for, and a change of type there reaches this call
    // without an edit here.
    schema.Field("isShopScreen", &UIWidgets::isShopScreen).Field("enablePerkButton", &UIWidgets::enablePerkButton);
    // These names follow no single pattern: objectMgr, rManager, invManager and mercMgr stand side
    // by side. Each has to be copied exactly, because a regularized form such as "invMgr" matches
    // no row.
    schema.Field("objectMgr", &UIWidgets::objectMgr)
        .Field("rManager", &UIWidgets::rManager)
        .Field("factionSwitcher", &UIWidgets::factionSwitcher)
        .Field("proMgr", &UIWidgets::proMgr)
        .Field("invManager", &UIWidgets::invManager)
        .Field("xpManager", &UIWidgets::xpManager)
        .Field("mercMgr", &UIWidgets::mercMgr)
        .Field("saveMgr", &UIWidgets::saveMgr)
        .Field("lootMgr", &UIWidgets::lootMgr)
        .Field("speedManager", &UIWidgets::speedManager)
        .Field("aMixMgr", &UIWidgets::aMixMgr)
        .Field("footStepMgr", &UIWidgets::footStepMgr);
    // Watch for near twins: selectionParticleObj and selectionParticles are two members. The
    // spelling also varies between groups, with collectableList here and hoverTileCollectibleObj
    // among the readouts, so searching for one form misses the other.
    schema.Field("collectableList", &UIWidgets::collectableList)
        .Field("hitImpactEffets", &UIWidgets::hitImpactEffets)
        .Field("summonParticle", &UIWidgets::summonParticle)
        .Field("selectionParticleObj", &UIWidgets::selectionParticleObj)
        .Field("activeShootGO", &UIWidgets::activeShootGO)
        .Field("fadeOutScreen", &UIWidgets::fadeOutScreen)
        .Field("selectionParticles", &UIWidgets::selectionParticles)
        .Field("tileClickSound", &UIWidgets::tileClickSound)
        .Field("panelSwooshSound", &UIWidgets::panelSwooshSound)
        .Field("overRideGameWon", &UIWidgets::overRideGameWon)
        .Field("overRideGameLost", &UIWidgets::overRideGameLost)
        .Field("overRideNewRound", &UIWidgets::overRideNewRound)
        .Field("uiLabelFont", &UIWidgets::uiLabelFont)
        .Field("shieldCam", &UIWidgets::shieldCam);
}

// Adds to the same schema that DescribeDirectory has already filled. It returns nothing because
// the rows live in the object passed by reference; a copy taken here would lose them when the
// function ends.
void DescribeControls(Schema<UIWidgets>& schema) {
    // The objective screen, its two tweens and the win and loss toggles are independent rows.
    // Nothing here derives one from another, so setting the screen leaves its tweens untouched.
    schema.Field("levelTitleLbl", &UIWidgets::levelTitleLbl)
        .Field("ordersLbl", &UIWidgets::ordersLbl)
        .Field("startStoryLbl", &UIWidgets::startStoryLbl)
        .Field("endStoryLbl", &UIWidgets::endStoryLbl)
        .Field("objWinLbl", &UIWidgets::objWinLbl)
        .Field("objLossLbl", &UIWidgets::objLossLbl)
        .Field("objectiveScreen", &UIWidgets::objectiveScreen)
        .Field("objectiveAlphaTween", &UIWidgets::objectiveAlphaTween)
        .Field("objectivePosTween", &UIWidgets::objectivePosTween)
        .Field("objWinToggle", &UIWidgets::objWinToggle)
        .Field("objLossToggle", &UIWidgets::objLossToggle);
    // Capitals matter: HUDObj and AbilityObj begin with one, while uICameraObj has a small letter
    // first. The compiler enforces this for the pointer but not for the string. The
    // touchZoomSlider row only supplies the member; OnZoomSliderChange is listed separately among
    // the camera handlers, and no call here joins the two.
    schema.Field("HUDObj", &UIWidgets::HUDObj)
        .Field("AbilityObj", &UIWidgets::AbilityObj)
        .Field("portraitHUD", &UIWidgets::portraitHUD)
        .Field("abilityHUD", &UIWidgets::abilityHUD)
        .Field("perkHUD", &UIWidgets::perkHUD)
        .Field("nextTurnHUD", &UIWidgets::nextTurnHUD)
        .Field("abilityButtonsGO", &UIWidgets::abilityButtonsGO)
        .Field("uICameraObj", &UIWidgets::uICameraObj)
        .Field("fastForwardButton", &UIWidgets::fastForwardButton)
        .Field("invenButtonObj", &UIWidgets::invenButtonObj)
        .Field("startButton", &UIWidgets::startButton)
        .Field("cancelAbilityButton", &UIWidgets::cancelAbilityButton)
        .Field("fastForwardTween", &UIWidgets::fastForwardTween)
        .Field("undoMoveTween", &UIWidgets::undoMoveTween)
        .Field("cancelAbilityTween", &UIWidgets::cancelAbilityTween)
        .Field("perkPointNum", &UIWidgets::perkPointNum)
        .Field("touchZoomSlider", &UIWidgets::touchZoomSlider)
        .Field("tileDrag", &UIWidgets::tileDrag)
        .Field("unitDrag", &UIWidgets::unitDrag);
    // The tween suffixes are Pos and AL in this group but P and Al in the next, so a name can't be
    // worked out from its neighbour.
    schema.Field("abilIcon", &UIWidgets::abilIcon)
        .Field("abilMoveScreenObj", &UIWidgets::abilMoveScreenObj)
        .Field("abilMoveEffectTweenPos", &UIWidgets::abilMoveEffectTweenPos)
        .Field("abilMoveEffectTweenAL", &UIWidgets::abilMoveEffectTweenAL);
    // As with the objective rows, the object and its two tweens are separate entries, and a tween
    // added to this group needs a row of its own.
    schema.Field("confirmMoveObj", &UIWidgets::confirmMoveObj)
        .Field("confirmMoveTweenAl", &UIWidgets::confirmMoveTweenAl)
        .Field("confirmMoveTweenP", &UIWidgets::confirmMoveTweenP);
    // abilButtons is a third member beside abilityButtonsGO above and uiAbilityButtons in the
    // directory. In the same way startButtonUI is distinct from startButton, so check which one a
    // piece of content means before changing either.
    schema.Field("abilButtons", &UIWidgets::abilButtons)
        .Field("commandActivateButton", &UIWidgets::commandActivateButton)
        .Field("startButtonUI", &UIWidgets::startButtonUI)
        .Field("gameOverWinButtonUI", &UIWidgets::gameOverWinButtonUI)
        .Field("gameOverLoseButtonUI", &UIWidgets::gameOverLoseButtonUI)
        .Field("gameOverLevelUpButtonUI", &UIWidgets::gameOverLevelUpButtonUI);
}

// The division into helpers is only grouping: a row moved from one to another still reaches the
// same schema, though at a different point in the order. The compiler can't notice a text name
// used twice, so search all the helpers before adding one.
void DescribeReadouts(Schema<UIWidgets>& schema) {
    // globalMessageLbl and lbGlobalMessage are two members whose names differ only in where the
    // label mark stands, and globalMessageUI in the directory is a third.
    schema.Field("globalMessageLbl", &UIWidgets::globalMessageLbl)
        .Field("lbGlobalMessage", &UIWidgets::lbGlobalMessage)
        .Field("unitArrivalLabel", &UIWidgets::unitArrivalLabel)
        .Field("unitArrivalTween", &UIWidgets::unitArrivalTween)
        .Field("activityLogLbl", &UIWidgets::activityLogLbl)
        .Field("bulletMsg", &UIWidgets::bulletMsg);
    // Two prefixes are mixed in this group. The unit's HP text is tileHoverUnitHP while its slider
    // is hoverTileUnitHPSlider, so a search by one prefix finds only part of the rows.
    schema.Field("tileHoverObj", &UIWidgets::tileHoverObj)
        .Field("hoverTileUnitObj", &UIWidgets::hoverTileUnitObj)
        .Field("hoverTileCollectibleObj", &UIWidgets::hoverTileCollectibleObj)
        .Field("hoverTileTerrainObj", &UIWidgets::hoverTileTerrainObj)
        .Field("tileHoverTween", &UIWidgets::tileHoverTween)
        .Field("hoverTileCollImage", &UIWidgets::hoverTileCollImage)
        .Field("hoverTileTerrainEffectsCheck", &UIWidgets::hoverTileTerrainEffectsCheck)
        .Field("hoverTileCollNameLbl", &UIWidgets::hoverTileCollNameLbl)
        .Field("hoverTileCollDescLbl", &UIWidgets::hoverTileCollDescLbl)
        .Field("tileHoverTerrainDesc", &UIWidgets::tileHoverTerrainDesc)
        .Field("tileHoverUnitHP", &UIWidgets::tileHoverUnitHP)
        .Field("hoverTileUnitCounterAttacksLbl", &UIWidgets::hoverTileUnitCounterAttacksLbl)
        .Field("hoverTileUnitHPSlider", &UIWidgets::hoverTileUnitHPSlider)
        .Field("hoverTileUnitAPSlider", &UIWidgets::hoverTileUnitAPSlider)
        .Field("hoverCounterAttack", &UIWidgets::hoverCounterAttack)
        .Field("hoverCourage", &UIWidgets::hoverCourage);
    // tileInfoWindow is separate from tileInfoUI and tileWindow in the directory.
    // HPGainModifierLbl and APGainModifierLbl start with capitals, unlike the other modifier
    // labels after them.
    schema.Field("tileInfoButton", &UIWidgets::tileInfoButton)
        .Field("tileInfoWindow", &UIWidgets::tileInfoWindow)
        .Field("tileInfoAlpha", &UIWidgets::tileInfoAlpha)
        .Field("collectableInfoLbl", &UIWidgets::collectableInfoLbl)
        .Field("HPGainModifierLbl", &UIWidgets::HPGainModifierLbl)
        .Field("APGainModifierLbl", &UIWidgets::APGainModifierLbl)
        .Field("damageModifierLbl", &UIWidgets::damageModifierLbl)
        .Field("attRangeModifierLbl", &UIWidgets::attRangeModifierLbl)
        .Field("attackModifierLbl", &UIWidgets::attackModifierLbl)
        .Field("defendModifierLbl", &UIWidgets::defendModifierLbl)
        .Field("criticalModifierLbl", &UIWidgets::criticalModifierLbl)
        .Field("critDefModifierLbl", &UIWidgets::critDefModifierLbl)
        .Field("sightModifierLbl", &UIWidgets::sightModifierLbl);
    // Life, AP, remaining attacks and remaining courage each have a label row and a slider row.
    // Nothing links the halves of a pair, so a further value shown both ways needs two rows here.
    schema.Field("unitPortrait", &UIWidgets::unitPortrait)
        .Field("unitNameLbl", &UIWidgets::unitNameLbl)
        .Field("unitLifeLabel", &UIWidgets::unitLifeLabel)
        .Field("unitAPLabel", &UIWidgets::unitAPLabel)
        .Field("unitAttackRemLbl", &UIWidgets::unitAttackRemLbl)
        .Field("unitCourageRemLbl", &UIWidgets::unitCourageRemLbl)
        .Field("fearlessLbl", &UIWidgets::fearlessLbl)
        .Field("panicLb", &UIWidgets::panicLb)
        .Field("quickAbilityLbl", &UIWidgets::quickAbilityLbl)
        .Field("unitLifeSlider", &UIWidgets::unitLifeSlider)
        .Field("unitAPSlider", &UIWidgets::unitAPSlider)
        .Field("unitAttackRemSli", &UIWidgets::unitAttackRemSli)
        .Field("unitCourageRemSli", &UIWidgets::unitCourageRemSli)
        .Field("attackSprite", &UIWidgets::attackSprite)
        .Field("courageSprite", &UIWidgets::courageSprite);
    // HP and AP again come as label and slider, but this group has no rows for attacks or courage.
    // enemyStatButtonTween and enemyStatButtonAlTween are two tweens, not two names for one.
    schema.Field("enemyStatButton", &UIWidgets::enemyStatButton)
        .Field("enemyStatButtonPortrait", &UIWidgets::enemyStatButtonPortrait)
        .Field("enemyStatNameLbl", &UIWidgets::enemyStatNameLbl)
        .Field("enemyStatHPLbl", &UIWidgets::enemyStatHPLbl)
        .Field("enemyStatAPLbl", &UIWidgets::enemyStatAPLbl)
        .Field("enemyStatHPSlider", &UIWidgets::enemyStatHPSlider)
        .Field("enemyStatAPSlider", &UIWidgets::enemyStatAPSlider)
        .Field("enemyStatButtonTween", &UIWidgets::enemyStatButtonTween)
        .Field("enemyStatButtonAlTween", &UIWidgets::enemyStatButtonAlTween);
    // HUDToolTipAlpha is written with capitals where the other three rows begin with hud, so the
    // four do not share one case-sensitive prefix.
    schema.Field("hudToolTipWindow", &UIWidgets::hudToolTipWindow)
        .Field("hudToolTipTitleLbl", &UIWidgets::hudToolTipTitleLbl)
        .Field("hudToolTipTextLbl", &UIWidgets::hudToolTipTextLbl)
        .Field("HUDToolTipAlpha", &UIWidgets::HUDToolTipAlpha);
    // The last two rows use inven, as does invenButtonObj among the controls, whereas uiInvMenu
    // and invManager in the directory use inv.
    schema.Field("itemUsableHighlight", &UIWidgets::itemUsableHighlight)
        .Field("goldU", &UIWidgets::goldU)
        .Field("goldCollectedLbl", &UIWidgets::goldCollectedLbl)
        .Field("rewardBackpack", &UIWidgets::rewardBackpack)
        .Field("invenWarningLabel", &UIWidgets::invenWarningLabel)
        .Field("invenTween", &UIWidgets::invenTween);
}

// A method needs a row here, or in the camera group, to have a name in this schema. One that is
// left out can still be called from C++ but gives content nothing to bind to by name.
void DescribeHandlers(Schema<UIWidgets>& schema) {
    // Taking a plain method address works while the name has a single overload. Adding a second
    // one can make the row ambiguous unless the parameter type of Handler selects between them.
    // Opening and closing are separate rows and their names do not always mirror each other:
    // ShowTileEffectsWindow stands against HideTileEffectWindow, with CloseTileEffects as yet
    // another method.
    schema.Handler("SelectNextHero", &UIWidgets::SelectNextHero)
        .Handler("SelectNextUnit", &UIWidgets::SelectNextUnit)
        .Handler("OpenLogWindow", &UIWidgets::OpenLogWindow)
        .Handler("CloseLogWindow", &UIWidgets::CloseLogWindow)
        .Handler("OpenAbilityWindow", &UIWidgets::OpenAbilityWindow)
        .Handler("CloseAbilityWindow", &UIWidgets::CloseAbilityWindow)
        .Handler("OpenItemAbilityWindow", &UIWidgets::OpenItemAbilityWindow)
        .Handler("CloseItemAbilityWindow", &UIWidgets::CloseItemAbilityWindow)
        .Handler("OpenGameRules", &UIWidgets::OpenGameRules)
        .Handler("CloseGameRules", &UIWidgets::CloseGameRules)
        .Handler("OnPerkMenuButton", &UIWidgets::OnPerkMenuButton)
        .Handler("ClosePerkMenu", &UIWidgets::ClosePerkMenu)
        .Handler("CloseUnitInfo", &UIWidgets::CloseUnitInfo)
        .Handler("CloseTileEffects", &UIWidgets::CloseTileEffects)
        .Handler("OnInvenMenuButton", &UIWidgets::OnInvenMenuButton)
        .Handler("OnInvenCloseButton", &UIWidgets::OnInvenCloseButton)
        .Handler("PlayPanelSwoosh", &UIWidgets::PlayPanelSwoosh)
        .Handler("ShowTileEffectsWindow", &UIWidgets::ShowTileEffectsWindow)
        .Handler("HideTileEffectWindow", &UIWidgets::HideTileEffectWindow)
        .Handler("ToggleTileStatWindow", &UIWidgets::ToggleTileStatWindow)
        .Handler("ShowEnemyStatline", &UIWidgets::ShowEnemyStatline)
        .Handler("ShowSelectedPlayerUnitStatWindow", &UIWidgets::ShowSelectedPlayerUnitStatWindow)
        .Handler("ShowSelectedEnemyUnitInfo", &UIWidgets::ShowSelectedEnemyUnitInfo)
        .Handler("ShowSelectedPlayerUnitInfo", &UIWidgets::ShowSelectedPlayerUnitInfo)
        .Handler("OnPortraitButtonPress", &UIWidgets::OnPortraitButtonPress)
        .Handler("ShowHPToolTip", &UIWidgets::ShowHPToolTip)
        .Handler("ShowAPToolTip", &UIWidgets::ShowAPToolTip)
        .Handler("ShowAttToolTip", &UIWidgets::ShowAttToolTip)
        .Handler("ShowMoraleToolTip", &UIWidgets::ShowMoraleToolTip)
        .Handler("HideHUDToolTip", &UIWidgets::HideHUDToolTip)
        .Handler("DisableHUDToolTip", &UIWidgets::DisableHUDToolTip)
        .Handler("OnSearchArea", &UIWidgets::OnSearchArea)
        .Handler("LeaveArea", &UIWidgets::LeaveArea)
        .Handler("ToggleInvenButton", &UIWidgets::ToggleInvenButton)
        .Handler("OnUndoMoveBUtton", &UIWidgets::OnUndoMoveBUtton)
        .Handler("CancelMoveButton", &UIWidgets::CancelMoveButton)
        .Handler("MoveUnitToSelectedTile", &UIWidgets::MoveUnitToSelectedTile)
        .Handler("SetBattleTimeScale", &UIWidgets::SetBattleTimeScale)
        .Handler("ToggleUnitOverlay", &UIWidgets::ToggleUnitOverlay)
        .Handler("DisplayUICam", &UIWidgets::DisplayUICam)
        .Handler("UpdateDraggableWindowPositions", &UIWidgets::UpdateDraggableWindowPositions)
        .Handler("CheckForTutorial", &UIWidgets::CheckForTutorial);
}

// Kept apart from the other handlers only for reading; the rows go into the same schema by the
// same call.
void DescribeCameraHandlers(Schema<UIWidgets>& schema) {
    // The four rotations and two zooms each come as a press row and a release row. Binding the
    // press does not bind the release, so a control meant to act while held needs both names.
    schema.Handler("OnZoomSliderChange", &UIWidgets::OnZoomSliderChange)
        .Handler("CameraInitialZoomOut", &UIWidgets::CameraInitialZoomOut)
        .Handler("CameraZoomOut", &UIWidgets::CameraZoomOut)
        .Handler("CamearaZoomBack", &UIWidgets::CamearaZoomBack)
        .Handler("RotateLeftPress", &UIWidgets::RotateLeftPress)
        .Handler("RotateLeftRelease", &UIWidgets::RotateLeftRelease)
        .Handler("RotateRightPress", &UIWidgets::RotateRightPress)
        .Handler("RotateRightRelease", &UIWidgets::RotateRightRelease)
        .Handler("RotateUpPress", &UIWidgets::RotateUpPress)
        .Handler("RotateUpRelease", &UIWidgets::RotateUpRelease)
        .Handler("RotateDownPress", &UIWidgets::RotateDownPress)
        .Handler("RotateDownRelease", &UIWidgets::RotateDownRelease)
        .Handler("ZoomInPress", &UIWidgets::ZoomInPress)
        .Handler("ZoomInRelease", &UIWidgets::ZoomInRelease)
        .Handler("ZoomOutPress", &UIWidgets::ZoomOutPress)
        .Handler("ZoomOutRelease", &UIWidgets::ZoomOutRelease);
}

} // namespace

// The only place that calls the helpers. They have internal linkage, so no other source file can
// call them, and a new helper that is not added to this list contributes no rows.
void UIWidgets::Describe(Schema<UIWidgets>& schema) {
    // Fields are added before handlers, but the types don't demand it: UIWidgetsUnitInfo::Describe
    // continues from Field to Handler in a single chain.
    DescribeDirectory(schema);
    DescribeControls(schema);
    DescribeReadouts(schema);
    DescribeHandlers(schema);
    DescribeCameraHandlers(schema);
}

} // namespace sixfold
