#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/battle/battle_types.h"
#include "game/battle/standstill.h"

#include <optional>
#include <string>

namespace sixfold {

class EquipmentManager;
class LeverManager;
class PatrolManager;

/// The battle controller: the rules in force, the state of the battle, its rounds and turns, and its end.
/// The static operations need the scene's controller unless they say otherwise.
class GameControlQN final : public Component {
public:
    static void Describe(Schema<GameControlQN>& schema);

    static inline Ref<GameControlQN> instance;

    /// Once, when deployment is complete.
    static inline Event<> onBattleStartE;
    /// Once, with the winning faction.
    static inline Event<int> onBattleEndE;
    static inline Event<> onNextTurnE;
    static inline Event<int> onNewRoundE;
    static inline Event<std::string> onGameMessageE;
    /// After every touch on the board, with the tile that now awaits a second touch, or null.
    static inline Event<Ref<Tile>> onUnitInfoE;

    // --- Rules and state: game_control_qn.cpp ---

    static void SetGameState(GameState state) { instance->gameState = state; }
    static GameState GetGameState() { return instance->gameState; }
    static void SetBattleMenuState(BattleMenuSelectState state) { instance->battleMenuState = state; }
    static BattleMenuSelectState GetBattleMenuState() { return instance->battleMenuState; }

    static TurnMode GetTurnMode() { return instance->turnMode; }
    static MoveOrder GetMoveOrder() { return instance->moveOrder; }
    static sixfold::LoadMode LoadMode() { return instance->loadMode; }
    static sixfold::MovementAPCostRule MovementAPCostRule() { return instance->movementAPCostRule; }
    static sixfold::AttackAPCostRule AttackAPCostRule() { return instance->attackAPCostRule; }
    static bool EnableUnitPlacement() { return instance->enableUnitPlacement; }
    static bool EnableCover() { return instance->enableCover; }
    static bool EnableFogOfWar() { return instance->enableFogOfWar; }
    static bool IsCounterAttackEnabled() { return instance->enableCounterAttack; }
    static bool FullAPOnStart() { return instance->fullAPOnStart; }
    static bool FullAPOnNewRound() { return instance->fullAPOnNewRound; }
    static bool AllowMovementAfterAttack() { return instance->allowMovementAfterAttack; }
    static bool AllowAbilityAfterAttack() { return instance->allowAbilityAfterAttack; }
    static bool IsHotSeatMode() { return instance->hotseat; }
    static float GetCoverHalf() { return instance->coverBonusHalf; }
    static float GetCoverFull() { return instance->coverBonusFull; }
    static float GetExposedCritBonus() { return instance->exposedCritBonus; }
    static float GetActionCamFrequency() { return instance->actionCamFrequency; }
    /// False without a controller.
    static bool EnablePerkMenu() { return instance && instance->enablePerkMenu; }
    /// The active slot has a battle in progress, and this is a battle that belongs to a slot.
    static bool HasSavedBattle();
    /// There is a saved battle, and it has yet to be rebuilt and set going.
    static bool IsResumingBattle();
    /// Rebuilds the board from snapshot keys in the ordinary preferences, keeping the round; the units are unhurt.
    /// The game's own saves are not of this form: `InGameSaveManager` continues those.
    void LoadBattleInProgress();

    static bool IsPlayerFaction(int ID);
    static std::vector<int>& GetPlayerFactionIDS() { return instance->playerFactionID; }
    static int GetPlayerFactionID() { return instance->playerFactionID.at(0); }
    /// The player faction whose turn it is, or -1.
    static int GetCurrentPlayerFactionID();
    static bool IsPlayerTurn();
    static bool IsUnitPlacementState() { return turnID < 0; }
    /// Raises the battle start, unless the battle has begun already.
    static void UnitPlacementCompleted();
    /// Leaves the pre-battle state: from here on the board answers the player.
    void EnterBattle();
    void EnableUnitSounds();

    /// Does nothing without a controller.
    static void GainPoint(int points);
    static bool ClearToProceedFromOverWatch() { return !overwatchAttackInProgress; }
    static void DisplayMessage(const std::string& msg) { onGameMessageE.Raise(msg); }
    static void ShowGlobalMessage(const std::string& msg) { DisplayMessage(msg); }

    /// True when now paused. Play resumes at the normal battle speed.
    static bool TogglePause();
    static bool IsPaused();

    static bool IsCursorOnUI(Vec2 screenPoint);
    static bool IsObjectOnUI(Vec3 position);
    /// What a touch that begins at this point does; nothing where the interface lies over the board.
    void TouchBoard(Vec2 screenPoint);
    static Ref<Tile> GetLastTileTouched() { return instance->lastTileTouched; }
    /// The tile that a touch at this point would land on, interface aside; null for none.
    static Ref<Tile> TileAtScreenPoint(Vec2 screenPoint);

    /// Every descendant, depth first.
    static std::vector<Ref<Object>> AllChilds(Ref<Object> root);
    /// Appends `root` and then its descendants.
    static void Searcher(std::vector<Ref<Object>>& list, Ref<Object> root);
    /// Stops every clip player of the scene and takes its clips away.
    static void DoManualAnimationCleanup();

    // --- Rounds and turns: game_control_turns.cpp ---

    /// Where a continued battle picks up: the sides in their order of play and the turn that its snapshot followed.
    struct SavedTurn {
        std::vector<int> factionOrder;
        int turnID = 0;
        int turnIDLoop = 1;
    };

    static void OnNewRound();
    /// Opens a battle rebuilt from a snapshot: at the turn after the saved one when the snapshot knows it and the
    /// turn mode plays a round as one turn of each side, else with the next round.
    static void ContinueBattle();
    /// Every turn, the player's or the computer's, ends here.
    static void OnEndTurn();
    /// From `OnEndTurn` or `OnNewRound` until the next turn is handed out. Nobody may act or end a turn meanwhile.
    static bool IsTurnPassing() { return instance->turnPassing_; }
    static void MoveToNextTurn();
    static void NextTurnID();
    static void ResetTurnID();
    void UnitActionDepleted();

    /// Claims the action flag; false when it was held already.
    static bool ActionCommenced();
    static bool IsActionInProgress();
    static void OnActionCompleted(Ref<UnitQN> unit);
    static void LockUnitSwitching();
    static bool AllowUnitSwitching() { return !unitSwitchingLocked; }

    // --- The end of the battle and the ways out: game_control_end.cpp ---

    /// The first result is final.
    static void BattleEnded(int vicFactionID);
    /// The player has cleared the area or met the objective.
    static void DeclareVictory();
    static void LoadNextScene();
    static void UpdateCompletionAndReturnToCamp();
    static void LoadMainMenu();

    /// A position in the faction list or a faction ID (see `IsFactionTurnMode`); negative during deployment.
    static inline int turnID = -1;
    /// Turns of this round so far, counted from 1.
    static inline int turnIDLoop = 0;
    static inline int totalFactionInGame = 2;
    static inline int roundCounter = 0;
    /// One turn ID for each entry of `playerFactionID`.
    static inline std::vector<int> playerFactionTurnID;
    static inline bool playerFactionExisted = false;
    static inline bool battleEnded = false;
    static inline bool actionInProgress = false;
    static inline bool overwatchAttackInProgress = false;
    static inline bool unitSwitchingLocked = false;

    // Set by the level.
    TurnMode turnMode = TurnMode::FactionAllUnitPerTurn;
    MoveOrder moveOrder = MoveOrder::Free;
    sixfold::LoadMode loadMode = sixfold::LoadMode::UseCurrentData;
    std::vector<int> playerFactionID;
    /// Off for a battle outside the campaigns, which neither reads nor writes a save slot.
    bool usesSaveSlot = true;
    bool hotseat = false;
    bool enableUnitPlacement = false;
    bool enableCover = false;
    bool enableFogOfWar = false;
    bool allowMovementAfterAttack = false;
    bool allowAbilityAfterAttack = false;
    float actionCamFrequency = 0.5F;
    int AICastFrequency = 1;
    int winPointReward = 20;
    /// The pauses of a new round are multiples of this many seconds.
    float newRoundCD = 1;
    std::string nextScene;
    std::string mainMenu;

    // The same in every level, or taken from the options.
    bool enableCounterAttack = true;
    bool allowRangedCounterAttacks = true;
    float coverBonusHalf = 0.55F;
    float coverBonusFull = 0.85F;
    float exposedCritBonus = 0;
    /// 1 when moves and attacks cost action points, which then refill every round.
    int battleMode = 0;
    bool fullAPOnStart = false;
    bool fullAPOnNewRound = false;
    sixfold::MovementAPCostRule movementAPCostRule = sixfold::MovementAPCostRule::None;
    sixfold::AttackAPCostRule attackAPCostRule = sixfold::AttackAPCostRule::None;
    bool enablePerkMenu = true;
    bool dynamicCamEnabled = false;
    float playerSpeakFrequency = 1;
    float battleTimeScale = 1;

    // The battle so far.
    GameState gameState = GameState::PreBattle;
    BattleMenuSelectState battleMenuState = BattleMenuSelectState::None;
    bool battleStarted = false;
    bool allHostilesDestroyed = false;
    /// True only while a saved battle is being rebuilt; nobody wins or loses meanwhile.
    bool battleLoadedFromSave = false;
    /// Set by the restore of a snapshot that knows its turn, until the battle starts.
    std::optional<SavedTurn> savedTurn;
    int pointGain = 0;
    int goldCollectedInPlay = 0;
    int unitsKilledInTurn = 0;
    bool favourGrantedThisBattle = false;
    bool hasPlayedIntroVoiceClip = false;
    bool objectiveItemPickedUp = false;
    /// Whether the fight has come to a standstill since the heroes fell.
    Standstill standstill;
    /// What the result screen says of a defeat in place of its usual words; empty for those.
    std::string lossWords;
    bool enablePatrols = false;
    Ref<Tile> lastTileTouched;

    Ref<PatrolManager> patrolManager;
    Ref<LeverManager> leverManager;
    Ref<EquipmentManager> equipMgr;

    void Check(Problems& problems) const override;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void ReadRuleOptions();
    /// Unlike the rules, these may change in mid-battle.
    void ReadPresentationOptions();
    void TouchTile(Ref<Tile> tile);
    void OnUnitDestroyed(Ref<UnitQN> unit);

    Routine DoOnNewRound();
    Routine RunLevelMechanics();
    Routine OnNextTurn();
    Routine DoOnEndTurn();
    Routine CheckObjective();
    bool IsHeroStanding() const;
    void Heed(Standstill::Verdict verdict);
    void WarnOfStandstill();
    void PassTurn();
    void PassTurnToUnmovedFaction();

    bool startRaised_ = false;
    bool turnPassing_ = false;
};

} // namespace sixfold
