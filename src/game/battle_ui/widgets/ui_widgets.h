#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/data/asset.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

enum class Font;
struct AudioClip;
class AudioMixMgr;
class CollectibleQN;
class DropLootManager;
class FactionSwitcher;
class FootstepPlayer;
class InGameSaveManager;
class InventoryManager;
class MercManager;
class ObjectiveManager;
class ParticleSystem;
class ProgressManager;
class RewardManager;
class SpeedUpTimeFrame;
class UIItemStorage;
class UIWidgetsAbilityButtons;
class UIWidgetsGameOverMenu;
class UIWidgetsHUD;
class UIWidgetsInvMenu;
class UIWidgetsOverlay;
class UIWidgetsPauseMenu;
class UIWidgetsPerkMenu;
class UIWidgetsUnitInfo;
class UIWidgetsUnitPlacement;
class XPManager;

/// The interface hub of a battle or shop scene. It switches the screens as the battle goes, turns keys and controller
/// buttons into actions, and is the directory through which the rest of the game finds the scene's managers.
/// A shop's hub leaves most links empty.
class UIWidgets final : public Component {
public:
    static void Describe(Schema<UIWidgets>& schema);

    static inline Ref<UIWidgets> instance;

    // Screens (ui_widgets.cpp)
    static bool EnablePerkButton();
    static bool IsCursorOnUI(Vec2 point);
    /// The control under the pointer, whichever of mouse and controller moves it; null for none.
    static Ref<Object> FindColliderUnderCursor();
    static Ref<Button> FindButtonUnderCursor();
    static void OnPause();
    static void OnResume();
    void OnStartBattle();
    void OnBattleEnd(int vicFactionID);
    void OnUnitPlacement();
    void OnUnitSelected(Ref<UnitQN> sUnit);
    void OnShowUnitInfo(Ref<Tile> tile);
    void OnShowUnitInfo(Ref<UnitQN> unit);
    void SelectNextHero();
    void SelectThisHero(Ref<UnitQN> unit);
    void SelectNextUnit();
    void HideHUD();
    void ShowHUD();

    // Windows (ui_widgets_windows.cpp). Each pair keeps a window, its flag, the shutters and the battle-menu state in
    // step; closing a window that is not open does nothing.
    void OpenLogWindow();
    void CloseLogWindow();
    void OpenAbilityWindow();
    void CloseAbilityWindow();
    void OpenItemAbilityWindow();
    void CloseItemAbilityWindow();
    void OpenGameRules();
    void CloseGameRules();
    void OnPerkMenuButton();
    void ClosePerkMenu();
    void CloseUnitInfo();
    void CloseTileEffects();
    void OnInvenMenuButton();
    void OnInvenCloseButton();
    /// Sends the windows away at the end of a battle. Their flags stay as they are.
    void CloseAllWindows();
    void HideToolTipWindows();
    void PlayPanelSwoosh();

    // Messages (ui_widgets_messages.cpp). The static ones do nothing in a scene without a hub.
    static void DisplayMessage(const std::string& msg);
    static void AddLogMessage(const std::string& msg);
    /// Every line of the battle log, which itself keeps only the last few.
    static inline Event<std::string> onLogMessageE;
    void OnDisplayMessage(const std::string& msg) { DoDisplayMessage(msg); }
    void DoDisplayMessage(const std::string& msg);
    void DisplayHUDMessage(const std::string& msg);

    // Read-outs (ui_widgets_readouts.cpp)
    void ShowTileHoverBox(Ref<Tile> hoverTile);
    void HideTileHoverBox();
    /// Turns the box to its page about the unit on the tile, unless that is hidden or a pick-up has the box.
    void ShowHoverUnitBox(Ref<Tile> hoverTile);
    /// Refills the hover box's page about `hoverTileUnit`, if there is one.
    void RefreshHoverUnitBox();
    void ShowTileEffectsWindow();
    void HideTileEffectsWindow();
    void HideTileEffectWindow() { HideTileEffectsWindow(); }
    /// The end of the fade: puts the tile window away once it cannot be seen.
    void ToggleTileStatWindow();
    /// Green for a gain, red for a penalty, white for neither.
    static void UpdateTextLblColor(Ref<Label> label, float value);
    void ShowTileStatEffectsButton();
    void RefreshPlayerUnitHUDSummary(Ref<UnitQN> thisUnit);
    void RefreshPlayerUnitHUDSummaryAuto();
    void RefreshEnemyStatButton();
    void ShowEnemyStatButton();
    void HideEnemyStatButton();
    void ShowEnemyStatline();
    void ShowSelectedPlayerUnitStatWindow();
    void ShowSelectedEnemyUnitInfo();
    void ShowSelectedPlayerUnitInfo();
    void OnPortraitButtonPress();
    void ShowHPToolTip();
    void ShowAPToolTip();
    void ShowAttToolTip();
    void ShowMoraleToolTip();
    void ShowHUDToolTip(const std::string& titleLabel, const std::string& textLabel);
    void HideHUDToolTip();
    void DisableHUDToolTip();
    void ToggleUsableHighlight(int hero, bool turnOn);

    // Ending the battle and the HUD's buttons (ui_widgets_buttons.cpp)
    /// Opens the reward screen after a victory and banks the gold, once.
    void OnSearchArea();
    void ShowLeaveLevelButton();
    /// Ends the battle as the player's victory, unless it has ended already.
    void LeaveArea();
    void ToggleInvenButton(bool showButton);
    void EnableStartButton();
    void ShowUndoMoveButton();
    void HideUndoMoveButton();
    bool IsUndoMoveOffered() const { return undoOffered_; }
    void OnUndoMoveBUtton();
    void ShowConfirmMoveButton();
    void HideConfirmMoveButton();
    void CancelMoveButton();
    void MoveUnitToSelectedTile();
    void ShowAbilityCancelButton();
    void HideAbilityCancelButton();
    void HideEndTurnButton();
    void ShowEndTurnButton();
    void OnZoomSliderChange();
    void RotateLeftPress();
    void RotateLeftRelease();
    void RotateRightPress();
    void RotateRightRelease();
    void RotateUpPress();
    void RotateUpRelease();
    void RotateDownPress();
    void RotateDownRelease();
    void ZoomInPress();
    void ZoomInRelease();
    void ZoomOutPress();
    void ZoomOutRelease();
    void CameraInitialZoomOut();
    void CameraZoomOut();
    void CamearaZoomBack();
    void SetBattleTimeScale();
    void TempDisableUnitOverlay();
    void TempReEnableUnitOverlay();
    void ToggleUnitOverlay();
    void HideUnitOverlay();
    void DisplayUICam(bool showCam);
    void UpdateDraggableWindowPositions();
    void CheckForTutorial();

    /// Whether a window covers the board.
    bool IsAnyWindowOpen() const;
    /// Whether a question or a tutorial's dialog waits for an answer. Messages and the round banner do not count.
    bool IsDialogOpen() const;

    // The battle screens
    Ref<UIWidgetsHUD> uiHUD;
    Ref<UIWidgetsUnitPlacement> uiUnitPlacement;
    Ref<UIWidgetsAbilityButtons> uiAbilityButtons;
    Ref<UIWidgetsPerkMenu> uiPerkMenu;
    Ref<UIWidgetsInvMenu> uiInvMenu;
    Ref<UIWidgetsUnitInfo> uiUnitInfo;
    Ref<UIWidgetsPauseMenu> uiPauseMenu;
    Ref<UIWidgetsGameOverMenu> uiGameOverMenu;
    Ref<UIWidgetsOverlay> overlay;

    // Windows
    Ref<UIMissions> logWindow, tileWindow, tileInfoUI;
    Ref<UIStatistics> abilityWindow, perkWindow, startWindow;
    Ref<UIUpgrades> unitInfoWindow, gameRulesUI;
    Ref<UIOptions> optionsWindow;
    std::vector<Ref<UIMissions>> toolTipWindows;
    Ref<UIFXShutters> shutters;
    Ref<UIConfirmDialog> globalMessageUI, tutorialA, roundCtrBox;
    Ref<Label> roundLbl;

    // What is open
    bool gameRulesOpen = false;
    bool abilityWindowOpen = false;
    bool itemAbilityWindowOpen = false;
    bool logWindowOpen = false;
    bool tileEffectWindowOn = false;
    bool isInvenOn = false;
    bool StartMenuShown = false;
    bool exitingLevel = false;
    bool isShopScreen = false;
    bool enablePerkButton = true;

    // The scene's managers. Those left empty are looked up by type when the hub wakes and again when it starts.
    Ref<ObjectiveManager> objectMgr;
    Ref<RewardManager> rManager;
    Ref<FactionSwitcher> factionSwitcher;
    Ref<ProgressManager> proMgr;
    Ref<InventoryManager> invManager;
    Ref<XPManager> xpManager;
    Ref<MercManager> mercMgr;
    Ref<InGameSaveManager> saveMgr;
    Ref<DropLootManager> lootMgr;
    Ref<SpeedUpTimeFrame> speedManager;
    Ref<AudioMixMgr> aMixMgr;
    Ref<FootstepPlayer> footStepMgr;

    // Shared with the board, the units and the sound manager
    std::vector<Ref<CollectibleQN>> collectableList;
    std::vector<Ref<Object>> hitImpactEffets;
    Ref<Object> summonParticle, selectionParticleObj, activeShootGO, fadeOutScreen;
    std::vector<Ref<ParticleSystem>> selectionParticles;
    Asset<AudioClip> tileClickSound, panelSwooshSound, overRideGameWon, overRideGameLost, overRideNewRound;
    Font uiLabelFont{};
    Ref<Camera> shieldCam;
    // Static, because an attack keeps time with its animation in a battle without the hub too.
    static inline bool waitForHit = false;
    static inline bool waitForShoot = false;
    bool inventoryEquipped2 = false;
    Ref<UnitQN> selectedPlayerUnit, hoverTileUnit;

    // Story and objectives
    Ref<Label> levelTitleLbl, ordersLbl, startStoryLbl, endStoryLbl, objWinLbl, objLossLbl;
    Ref<Object> objectiveScreen;
    Ref<TweenAlpha> objectiveAlphaTween;
    Ref<TweenPosition> objectivePosTween;
    Ref<Toggle> objWinToggle, objLossToggle;

    // Parts of the HUD
    Ref<Object> HUDObj, AbilityObj, portraitHUD, abilityHUD, perkHUD, nextTurnHUD, abilityButtonsGO, uICameraObj;
    Ref<Object> fastForwardButton, invenButtonObj, startButton, cancelAbilityButton;
    Ref<TweenPosition> fastForwardTween, undoMoveTween, cancelAbilityTween;
    Ref<Label> perkPointNum;
    Ref<Slider> touchZoomSlider;
    Ref<Draggable> tileDrag, unitDrag;

    // The abilities that a planned move would leave affordable
    std::vector<Ref<Sprite>> abilIcon;
    Ref<Object> abilMoveScreenObj;
    Ref<TweenPosition> abilMoveEffectTweenPos;
    Ref<TweenAlpha> abilMoveEffectTweenAL;

    // A move waiting for confirmation
    Ref<UnitQN> unitForMovement;
    Ref<Tile> moveSelectedTile;
    Ref<Object> confirmMoveObj;
    Ref<TweenAlpha> confirmMoveTweenAl;
    Ref<TweenPosition> confirmMoveTweenP;

    // Controller input
    std::vector<Ref<Button>> abilButtons;
    int abilButtonIndex = 0; ///< One past the highlighted ability button.
    bool abilButtonControllerActivated = false;
    bool commandControllerActivated = false;
    Ref<Button> commandActivateButton, startButtonUI;
    Ref<Button> gameOverWinButtonUI, gameOverLoseButtonUI, gameOverLevelUpButtonUI;
    int currentUnitSelection = 0;

    // Messages
    Ref<Label> globalMessageLbl, lbGlobalMessage, unitArrivalLabel;
    Ref<TweenAlpha> unitArrivalTween;
    std::vector<Ref<Object>> msgList;
    std::vector<Ref<Label>> activityLogLbl; ///< Newest line first.
    std::vector<Ref<Object>> bulletMsg;

    // Tile hover box
    Ref<Object> tileHoverObj, hoverTileUnitObj, hoverTileCollectibleObj, hoverTileTerrainObj;
    Ref<Tween> tileHoverTween;
    Ref<Sprite> hoverTileCollImage, hoverTileTerrainEffectsCheck;
    Ref<Label> hoverTileCollNameLbl, hoverTileCollDescLbl, tileHoverTerrainDesc;
    Ref<Label> tileHoverUnitHP, hoverTileUnitCounterAttacksLbl;
    Ref<Slider> hoverTileUnitHPSlider, hoverTileUnitAPSlider;
    std::vector<Ref<Sprite>> hoverCounterAttack, hoverCourage;

    // Tile effects window
    Ref<Object> tileInfoButton, tileInfoWindow;
    Ref<TweenAlpha> tileInfoAlpha;
    Ref<Label> collectableInfoLbl, HPGainModifierLbl, APGainModifierLbl, damageModifierLbl, attRangeModifierLbl;
    Ref<Label> attackModifierLbl, defendModifierLbl, criticalModifierLbl, critDefModifierLbl, sightModifierLbl;

    // Summary of the selected hero
    Ref<Sprite> unitPortrait;
    Ref<Label> unitNameLbl, unitLifeLabel, unitAPLabel, unitAttackRemLbl, unitCourageRemLbl;
    Ref<Label> fearlessLbl, panicLb, quickAbilityLbl;
    Ref<Slider> unitLifeSlider, unitAPSlider, unitAttackRemSli, unitCourageRemSli;
    std::vector<Ref<Sprite>> attackSprite, courageSprite;

    // The enemy last looked at
    Ref<Object> enemyStatButton;
    Ref<Sprite> enemyStatButtonPortrait;
    Ref<Label> enemyStatNameLbl, enemyStatHPLbl, enemyStatAPLbl;
    Ref<Slider> enemyStatHPSlider, enemyStatAPSlider;
    Ref<TweenPosition> enemyStatButtonTween;
    Ref<TweenAlpha> enemyStatButtonAlTween;

    // HUD tooltip
    Ref<Object> hudToolTipWindow;
    Ref<Label> hudToolTipTitleLbl, hudToolTipTextLbl;
    Ref<TweenAlpha> HUDToolTipAlpha;

    // Inventory and rewards
    std::vector<Ref<TweenScale>> itemUsableHighlight;
    std::vector<Ref<Label>> goldU;
    Ref<Label> goldCollectedLbl;
    Ref<UIItemStorage> rewardBackpack;
    Ref<Object> invenWarningLabel;
    Ref<TweenPlayer> invenTween;

private:
    void OnWake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void FindManagers();
    void FollowOpenWindows();
    Routine ShowResult(int vicFactionID);
    Routine ShowSelection(Ref<UnitQN> unit);
    Routine CloseMessageDialog();

    bool areaSearched_ = false;
    bool undoOffered_ = false;
    std::vector<Ref<UIConfirmDialog>> dialogs_;
};

} // namespace sixfold
