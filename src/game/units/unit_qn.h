#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/grid/grid_types.h"
#include "game/units/unit_record.h"

namespace sixfold {

class NavAgent;
class NavObstacle;
class ParticleSystem;
class UnitQNAnimation;
class UnitQNAudio;
class XPManager;
struct PerkQN;

/// A unit on the board. Its data is `UnitRecord`; its behaviour is split by topic over the `unit_*.cpp` files.
class UnitQN final : public Component, public UnitRecord {
public:
    static void Describe(Schema<UnitQN>& schema);
    void Check(Problems& problems) const override;

    static inline Event<Ref<UnitQN>> onUnitSelectedE;
    static inline Event<> onUnitDeselectedE;
    static inline Event<Ref<UnitQN>> onActionCompletedE;
    static inline Event<Ref<UnitQN>> onNewPositionE;
    static inline Event<> onTurnDepletedE;
    /// Raised once per unit, the moment it dies.
    static inline Event<Ref<UnitQN>> onUnitDestroyedE;
    static inline Event<Ref<UnitQN>> onEffectAppliedE;
    static inline Event<Ref<UnitQN>> onEffectExpiredE;

    // --- Stats: unit_stats.cpp ---

    // The base layer alone.
    int GetUnitFullHP() const { return fullHP; }
    int GetUnitFullAP() const { return fullAP; }
    int GetUnitHP() const { return HP; }
    int GetUnitAP() const { return AP; }
    int GetUnitHPGainMin() const { return HPGainMin; }
    int GetUnitHPGainMax() const { return HPGainMax; }
    int GetUnitAPGainMin() const { return APGainMin; }
    int GetUnitAPGainMax() const { return APGainMax; }
    int GetUnitCounterPerTurn() const { return counterPerTurn; }
    int GetUnitTurnPriority() const { return std::max(1, turnPriority); }
    int GetUnitSight() const { return std::max(0, sight); }
    int GetUnitMovePerTurn() const { return std::max(0, movePerTurn); }
    int GetUnitAttackPerTurn() const { return std::max(0, attackPerTurn); }
    int GetUnitRangeDamageMin() const { return std::max(0, rangeDamageMin); }
    int GetUnitRangeDamageMax() const { return std::max(0, rangeDamageMax); }
    int GetUnitMeleeDamageMin() const { return std::max(0, meleeDamageMin); }
    int GetUnitMeleeDamageMax() const { return std::max(0, meleeDamageMax); }
    int GetUnitDmgReduc() const { return std::max(0, damageReduc); }
    int GetUnitAPCostAttack() const { return std::max(0, APCostAttack); }
    int GetUnitAPCostMove() const { return std::max(0, APCostMove); }
    float GetUnitCounterDmgModifier() const { return std::max(0.0F, counterDmgModifier); }
    /// Tiles the unit may still walk this turn.
    int GetUnitMoveRange() const;
    /// Tiles it can walk and still pay for an attack; negative when it cannot pay for one now.
    int GetUnitMoveRangeWithAttack() const;
    int GetUnitAttackRangeMin() const;
    int GetUnitAttackRangeMax() const;
    float GetUnitRangeAttack() const;
    float GetUnitMeleeAttack() const;
    float GetUnitRangeAttackWithoutMoraleImpact() const;
    float GetUnitMeleeAttackWithoutMoraleImpact() const;
    float GetUnitRangeCritical() const;
    float GetUnitMeleeCritical() const;
    float GetUnitDefend() const;
    float GetUnitCritDef() const;

    // What the ground adds; 0 without a tile.
    float GetTileHPGain() const;
    float GetTileAPGain() const;
    float GetTileSight() const;
    float GetTileAttackRange() const;
    float GetTileDmgRMin() const { return GetTileDmgMMax(); }
    float GetTileDmgRMax() const { return GetTileDmgMMax(); }
    float GetTileDmgMMin() const { return GetTileDmgMMax(); }
    float GetTileDmgMMax() const;
    float GetTileRangeAttack() const { return GetTileMeleeAttack(); }
    float GetTileMeleeAttack() const;
    float GetTileRangeCritical() const { return GetTileMeleeCritical(); }
    float GetTileMeleeCritical() const;
    float GetTileDefend() const;
    float GetTileCritDef() const;

    // Base, perks and ground together: what the rules use.
    int GetFullHP() const;
    int GetFullAP() const;
    int GetHPGainMin() const;
    int GetHPGainMax() const;
    int GetAPGainMin() const;
    int GetAPGainMax() const;
    int GetTurnPriority() const;
    int GetMoveRange() const;
    int GetSight() const;
    int GetMovePerTurn() const;
    int GetAttackPerTurn() const;
    int GetCounterPerTurn() const;
    int GetAttackRangeMin() const { return GetUnitAttackRangeMin(); }
    int GetAttackRangeMax() const;
    int GetAttackRange() const { return GetUnitAttackRangeMax(); }
    int GetRangeDamageMin() const;
    int GetRangeDamageMax() const;
    int GetMeleeDamageMin() const;
    int GetMeleeDamageMax() const;
    float GetCounterDmgModifier() const;
    float GetRangeAttack() const;
    float GetMeleeAttack() const;
    float GetRangeCritical() const;
    float GetMeleeCritical() const;
    float GetDefend() const;
    float GetCritDef() const;
    int GetDmgReduc() const;
    int GetAPCostAttack() const;
    int GetAPCostMove() const;

    // Chances of this unit's attacks. Both units stand on tiles.
    float GetRangeToHitModifier(Ref<Tile> targetTile) const;
    float GetTotalHitChanceMelee(Ref<UnitQN> target) const;
    float GetTotalHitChanceRange(Ref<UnitQN> target) const;
    float GetTotalCritChanceMelee(Ref<UnitQN> target) const;
    float GetTotalCritChanceRange(Ref<UnitQN> target) const;
    /// A plain attack or a counter-attack on whoever stands on `targetTile` is a blow, not a shot.
    bool StrikesInMelee(Ref<Tile> targetTile) const;
    /// This unit can still answer an attack made from `attackerTile`; the attack's own kind and outcome count too.
    bool WouldCounterFrom(Ref<Tile> attackerTile) const;

    bool isSurrounded() const;
    int GetStun() const { return std::max(0, stun); }
    int GetAttackDisabled() const { return std::max(0, attackDisabled); }
    int GetAbilityDisabled() const { return std::max(0, abilityDisabled); }
    int GetMovementDisabled() const { return std::max(0, movementDisabled); }
    bool IsStunned() const { return stun > 0; }
    bool InAction() const { return actionQueued > 0 || counterQueued > 0; }
    bool MovedForTheRound() const { return moved || attacked || abilityTriggered; }
    bool IsDestroyed() const { return HP <= 0; }
    /// Belongs to the first player faction.
    bool IsOfPlayerFaction() const;
    /// Who to tell of this unit's deeds; null when it earns no experience.
    Ref<XPManager> ExperienceKeeper() const { return IsOfPlayerFaction() ? xpMgr : Ref<XPManager>(); }

    int CalculateHPGainPerTurn() const;
    /// Rolls the damage over time of the unit's effects; 0 or negative.
    int CalculateHPDamagePerTurn() const;
    void AdjustStatsForDifficulty();
    /// Brings the unit up to date with the unlocked perks; see unit_perks.cpp.
    void InitPerkBonus();

    // --- Rounds, selection and fog of war: unit_turn.cpp ---

    void OnBattleStart();
    void OnNewRound(int round);
    void OnPerkUnlock(const std::shared_ptr<PerkQN>& perk);
    void ClearAllFlag();
    /// The moves, attacks and counters that a round begins with, and nothing of its upkeep.
    void RenewRoundAllowances();
    void UpdateAttackerList();
    void GainAP(int val);
    bool IsControllable() const;
    bool IsAllActionCompleted();
    void Select();
    void Deselect();
    void SimulateClickOnCharacter();
    void EndUnitTurn();
    void CompleteAllAction(float delay);
    Routine ActionComplete(float delay);
    void SetSpawnInGameFlag(bool flag) { spawnedInGame = flag; }
    bool GetSpawnInGameFlag() const { return spawnedInGame; }
    void SetSpawnDuration(int duration) { spawnedLastDuration = duration; }

    void SetToVisible();
    void SetToInvisible();
    bool IsVisibleToPlayer() const;
    /// Puts the unit on the layer that its faction and the fog of war call for.
    void RefreshVisibility();
    void AIUnitCheckFogOfWar();
    void OnCheckFogOfWar(Ref<UnitQN> unit);
    /// Tells everyone that this unit stands somewhere new.
    void TestForVisible();
    void Check() { TestForVisible(); }

    // --- Movement: unit_movement.cpp ---

    /// The player's move, or its undo. False when refused.
    bool Move(Ref<Tile> newTile, bool isUndoMove);
    /// The computer's turn: walks towards a tile, then attacks what it can. False when refused.
    bool MoveAttack(Ref<Tile> destinationTile, bool attackOnly = false);
    void RefreshMaxMoveRange();
    void RefreshMaxAttack();
    void BoostAPCostAttack(int val);
    void ReduceAPCostAttack(int val) { BoostAPCostAttack(-val); }
    void BoostAPCostMove(int val);
    void ReduceAPCostMove(int val) { BoostAPCostMove(-val); }
    /// Lets every watcher take its shot at this unit; returns how many did.
    int TriggerOverWatch();
    bool CheckOverWatch(Ref<UnitQN> unit);
    void AttackOverWatch(Ref<UnitQN> targetUnit);
    void RotateToUnit(Ref<UnitQN> unit);

    // --- Attack orders: unit_attack.cpp. False when refused. ---

    bool Attack(Ref<UnitQN> target);
    bool Attack(Ref<Tile> targetTile);
    bool Attack(const TileList& targetTileList, AbilityPtr ability = nullptr);
    void CounterAttack(Ref<UnitQN> target);
    /// A shot of this unit has arrived. Ability shots hand back neither target nor attack.
    void HitTarget(Ref<UnitQN> target, AttackPtr attInstance);
    void CounterAttackComplete(const AttackPtr& attInstance);

    // --- Being hit and healed: unit_damage.cpp ---

    /// Takes a resolved attack, with its sounds, and answers it if it can. Returns the same record.
    AttackPtr ApplyHitEffect(AttackPtr attInstance);
    void ApplyDamage(const AttackInstance& attInstance);
    /// True when this damage killed the unit.
    bool ApplyDamage(int dmg) { return DoApplyDamage(dmg); }
    bool DoApplyDamage(int dmg);
    /// Damage that no armour stops and nobody answers, with its number and the unit's reaction.
    void TakeBlast(int damage);
    void ApplyHeal(int val);
    // Each rolls whether a hit leaves this unit with the condition.
    bool CheckAttackPoison(const AttackInstance& attInst) const;
    bool CheckAttackStun(const AttackInstance& attInst) const;
    bool CheckAttackBlind(const AttackInstance& attInst) const;
    bool CheckAttackBleed(const AttackInstance& attInst) const;
    bool ContainedInAttackerList(Ref<UnitQN> unit) const;
    Ref<UnitQN> GetNearestAttacker();

    // --- Effects: unit_effects.cpp, effect_kinds.cpp ---

    /// The unit keeps and changes a lasting ability: hand it a clone of its own.
    void ApplyAbility(const AbilityPtr& ability);
    /// Lifts the first active effect of the same name.
    void RemoveAbility(const AbilityPtr& ability);
    /// The unit takes its own copy.
    void ApplyCollectibleEffect(const Effect& effect);
    void ApplyAbilityEffectDirect(const EffectAttr& effect);
    void ApplyAbilityEffectBuff(const EffectAttr& effect);
    void ApplyAbilityEffectStat(const EffectAttr& effect);
    /// One tick of an attribute; true when it ran out and was undone.
    bool CalculateAbilityEffect(EffectAttr& effect, bool removeAll);
    void CalculateEffect();
    void OnNextTurn();
    void ReduceUnitAbilityCountTillNextDown();
    int GetActiveBuffEffectCount() const;
    int GetActiveDebuffEffectCount() const;
    /// Ability effects, pick-up effects, then on-death abilities.
    std::vector<std::shared_ptr<Effect>> GetAllActiveEffect() const;

    // --- Passive abilities: unit_passives.cpp ---

    /// One of the `is...Ability` flags.
    using PassiveTrigger = bool UnitAbility::*;
    void ApplyAlwaysOnPassiveAbility() { ApplyPassiveAbilities(&UnitAbility::isAlwaysOnAbility); }
    void ApplyNoMovementPassiveAbilities() { ApplyPassiveAbilities(&UnitAbility::isNoMoveAbility); }
    void ApplyLowMovementPassiveAbilities() { ApplyPassiveAbilities(&UnitAbility::isLowMoveAbility); }
    void ApplyHighMovementPassiveAbilities() { ApplyPassiveAbilities(&UnitAbility::isHighMoveAbility); }
    void ApplyLowHealthPassiveAbilities() { ApplyPassiveAbilities(&UnitAbility::isLowHealthAbility); }
    void ApplyManyVisibleEnemiesPassiveAbilities() { ApplyPassiveAbilities(&UnitAbility::isManyEnemiesVisibleAbility); }
    void RemoveAlwaysOnPassiveAbilities() { RemovePassiveAbilities(&UnitAbility::isAlwaysOnAbility); }
    void RemoveNoMovementPassiveAbilities() { RemovePassiveAbilities(&UnitAbility::isNoMoveAbility); }
    void RemoveLowMovementPassiveAbilities() { RemovePassiveAbilities(&UnitAbility::isLowMoveAbility); }
    void RemoveHighMovementPassiveAbilities() { RemovePassiveAbilities(&UnitAbility::isHighMoveAbility); }
    void RemoveLowHealthPassiveAbilities() { RemovePassiveAbilities(&UnitAbility::isLowHealthAbility); }
    void RemoveManyVisibleEnemiesPassiveAbilities() {
        RemovePassiveAbilities(&UnitAbility::isManyEnemiesVisibleAbility);
    }
    void RemoveAuraPassiveAbilities() { RemovePassiveAbilities(&UnitAbility::isAuraPassiveAbility); }
    bool CheckForAbility(const std::string& abilityName) const;
    bool CheckIfManyEnemiesVisible();
    static void RefreshPassiveAbilities();
    void ApplyAuraPassiveAbilities();
    static void RefreshAuraAbilities();
    void ApplyOnDeathAbilities();
    void ActivateOnEnemyKillAbility();

    // --- Using abilities: unit_abilities.cpp, unit_targeted_abilities.cpp ---

    void InitAbility();
    /// These four take a position in the unit's list and return an `AbilityAvailability`.
    int IsAbilityAvailable(int ID) const;
    int IsItemAbilityAvailable(int ID) const;
    int ActivateAbility(int ID);
    int ActivateItemAbility(int ID);
    bool IsAllAbilityDisabled() const;
    int DoActivateAbility(const AbilityPtr& unitAbility);
    /// Pays for a use.
    void AbilityActivated(const AbilityPtr& uAB, bool reselect);
    /// Hands a clone to the tile or to the unit on it, as the target type says; false if it passes both over.
    bool Deliver(const UnitAbility& ability, Ref<Tile> tile);
    /// Receives an ability: waits, lets it roll to hit and applies it.
    Routine ApplyAbilityDelay(AbilityPtr unitAbility);
    Routine SpawnAbilityEffect(Ref<Object> effect, float delay, Vec3 pos);
    int EnemiesNearby(int distance);
    void ClearSelectedAbility() { activeAbilityPendingTarget = nullptr; }
    const AbilityPtr& GetActiveAbilityPendingTarget() const { return activeAbilityPendingTarget; }
    void SetActiveAbilityPendingTarget(AbilityPtr uAB) { activeAbilityPendingTarget = std::move(uAB); }
    void SetAbilityTargetTile(Ref<Tile> tile) { abilityTargetTile = tile; }
    void UnitAbilityTargetSelected(Ref<Tile> tile);
    void UnitAbilityTargetSelected(TileList list);
    /// Whether an ability is on its way from the choice of its target to its delivery.
    static bool IsAnyoneCasting();
    /// A plain targeted use without refusals, log lines, experience or chain.
    void ActivateTargetAbilityAI(AbilityPtr unitAbility, TileList list);

    // --- Morale: unit_morale.cpp ---

    void ReduceCourage(float val);
    void BoostCourage(float val);
    void OnZeroCourage();
    /// Whether the unit is panicking.
    bool CheckIfSuppressed() const;
    void ReduceIntimidation(float val) { BoostIntimidation(-val); }
    void BoostIntimidation(float val);
    void ReduceBloodLust(int val);
    void BoostBloodLust(int val);
    /// Weighs the friends around the unit against the enemies. The balance is only logged: it moves no courage.
    void ModifyCourageFromNumbers();
    static void ModifyMoraleDueToDeath(Ref<UnitQN> killedUnit);

    // --- Death: unit_death.cpp ---

    Routine Destroyed();
    int remainingSameUnitsOnField() const;

    // --- Looks and sounds: unit_presentation.cpp ---

    void AssignUnitIndicatorColour();
    /// Green floating text, unless the fog of war hides the unit.
    void ShowUnitStatusMessage(const std::string& msgText) const;
    void ShowMessageOverUnit(const std::string& textToShow, Color textColor) const;
    void ShowCharacterVariant(bool variant);
    void ShowDamageVisually();
    void ShowDeathVissually();
    /// Where shots aim and impacts appear.
    Ref<Object> GetTargetT() const;
    void SetAnimation(Ref<UnitQNAnimation> unitAnimInstance) { animationQN = unitAnimInstance; }
    Ref<UnitQNAnimation> GetAnimationQN() const { return animationQN; }

    // Companions, found when the unit wakes or starts.
    Ref<XPManager> xpMgr;
    Ref<UnitQNAnimation> animationQN;
    Ref<UnitQNAudio> audioQN;
    Ref<NavAgent> agent;
    Ref<NavObstacle> obs;
    Ref<ParticleSystem> unitIndicator;

    // Markers.
    Ref<Object> selectedIndicatorObj;
    Ref<Object> objectiveItemIndicatorObj;
    /// Shows where the unit stands under the fog of war: a template until the unit starts, then its copy.
    Ref<Object> hiddenScannerEffect;
    bool neverCameraLerpTarget = false;
    bool enableSounds = false;
    bool playSelectSounds = true;

    // Walking and turning.
    float moveSpeed = 14;
    float rotateSpeed = 20;
    bool dontRotate = false;
    float maxTimeToWaitForMove = 0;
    Ref<ParticleSystem> moveParticleEffectSand;
    Ref<ParticleSystem> moveParticleEffectMud;
    Ref<ParticleSystem> moveParticleEffectStone;
    Ref<ParticleSystem> moveParticleEffectMetal;

    // Shooting.
    Ref<Object> targetPointT;
    Ref<Object> turretObject;
    Ref<Object> shootObject;
    Ref<Object> shootPoint;
    std::vector<Ref<Object>> shootPoints;
    float shootPointDelay = 0.05F;
    /// The longest wait for the attack animation to release the shot.
    float shootDelayTime = 0;

    // Changing shape.
    std::vector<Ref<Object>> baseCharacters;
    std::vector<Ref<Object>> variantCharacters;
    Ref<Object> transformEffect;

    // Dying.
    bool isBleeder = false;
    Ref<Object> destroyedEffect;
    float destroyEffectDuration = 2;
    bool alwaysHideCorpse = false;
    float hideCorpseTime = 3;
    bool lowerOnDeath = false;
    float lowerDeathSpeed = 0;
    float slideDownValueOnDeath = 0.35F;
    std::vector<Ref<Object>> obsToLower;
    /// The fall has been shown, and lasts `killedTime` seconds.
    bool beenKilled = false;
    float killedTime = 0;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void SetUpMarkers();
    void InitShootPoint();
    void SetUpNavigation();
    void ApplyRoundRegeneration();
    void GainRoundActionPoints();

    Routine MoveRoutine(Ref<Tile> origin, Ref<Tile> target, bool isUndoMove);
    Routine MoveAttackRoutine(Ref<Tile> origin, Ref<Tile> target, int range);
    Routine Approach(Ref<Tile> origin, Ref<Tile> target, int range);
    Routine AttackWhatIsInRange();
    Routine UpdateChargeBonus();
    void EndAttacksIfUnaffordable();
    void ReselectAfterMove();
    void RefreshMovementPassives();
    void AnnounceEncirclements();

    // unit_walking.cpp
    Routine ClaimAction();
    void BeginWalk(const TileList& path, bool byPlayer);
    Routine Walk(TileList path, bool byPlayer);
    Routine StepInto(Ref<Tile> from, Ref<Tile> entered, Ref<Tile> goal);
    void LookAroundFrom(Ref<Tile> tile);
    bool DrawOverwatch();
    Routine StandUnderFire();
    void EndWalk();
    void SendAgentTo(Ref<Tile> goal, bool byPlayer);
    void BlockNavigation();
    Routine DoRotateToUnit(Ref<UnitQN> unit);
    Routine TurnTowards(Vec3 direction);
    Routine RotateTurretToOrigin();

    bool PayForAttack();
    void ConsiderActionCamera(Ref<Tile> targetTile);
    void FaceOff(const TileList& targetTiles);
    Routine AttackRoutineMelee(TileList targetTiles, AttackPtr attack);
    Routine AttackRoutineRange(TileList targetTiles, AttackPtr attack);
    Routine AimTurret(Vec3 point);
    Routine AnimateShot(AbilityPtr ability);
    Routine FirePlainShots(TileList targetTiles, AttackPtr attack);
    Routine FireAbilityShots(TileList targetTiles, AttackPtr attack);
    Routine CounterAttackRoutine(Ref<UnitQN> srcUnit);
    Routine DoHitTarget(Ref<UnitQN> target, AttackPtr attack);
    void CountHit(const AttackPtr& attack);
    /// The count of hits that this attack is still waiting for.
    int& HitsOwed(const AttackInstance& attack);

    std::string InflictConditions(const AttackInstance& attack);
    void ShakeBystanders();
    void SplashAround(const AttackInstance& attack);
    bool CanCounter(const AttackInstance& attack) const;
    void RefreshLowHealthPassives();

    void TakeEffectDamage(const EffectAttr& effect, bool lasting);
    void ApplyVitalEffect(const EffectAttr& effect, bool lasting);
    /// Passes over those whose name the unit already carries.
    void ApplyPassiveAbilities(PassiveTrigger trigger);
    void RemovePassiveAbilities(PassiveTrigger trigger);
    void RefreshManyEnemiesPassives();
    std::vector<Ref<UnitQN>> UnitsAround(const UnitAbility& ability);
    std::vector<Ref<UnitQN>> ReceiversAround(const UnitAbility& ability);
    void FireAround(const UnitAbility& ability, bool onDeath);

    enum class TargetedUse { Full, Plain };
    void CloneAbilities(const std::vector<int>& IDs, std::vector<AbilityPtr>& clones);
    int Availability(const UnitAbility& ability) const;
    int UseFromList(const std::vector<AbilityPtr>& list, int position);
    void PayForAbility(UnitAbility& ability);
    void FollowChain(const UnitAbility& ability, Ref<Tile> tile);
    Routine UnitAbilityTargetSelectedRoutine(AbilityPtr ability, TileList tiles);
    Routine UnitAbilityTargetSelectedRoutineAI(AbilityPtr ability, TileList tiles);
    bool FailsTargetedUse(const UnitAbility& ability);
    bool RefusesTarget(const UnitAbility& ability, Ref<UnitQN> target);
    void DeliverToTiles(const AbilityPtr& ability, const TileList& tiles, TargetedUse use);
    void PlaceOnEmptyTile(const EffectAttr& effect, Ref<Tile> tile, TargetedUse use);
    void TeleportTo(Ref<Tile> tile, TargetedUse use);
    Ref<UnitQN> FindSummon(const EffectAttr& effect) const;

    /// Takes the unit out of the battle and starts its death routine.
    void Die();
    void ReleaseLinkedUnits();
    void Explode();
    void DropLoot();
    void DropObjectiveItem();

    bool IsHidden() const;
    void SelectQuietly(Ref<Tile> tile);
    void ShowPlainText(const std::string& text) const;
    void ShowNumber(int number) const { ShowPlainText(std::to_string(number)); }
    void ShowAttackReaction(const AttackInstance& attack);
    void ShowEffectReaction();
    void ShowImpact() const;
    void ShowFall();
    void ShowAbilityAnimation(const UnitAbility& ability);
    void ShowAbilityUse(const UnitAbility& ability);
    void PlayUseSound(const UnitAbility& ability);
    void ShowUseEffect(const UnitAbility& ability);
    void ShowAbilityFailure(const UnitAbility& ability);
    void ShowAbilityHits(const UnitAbility& ability, const TileList& tiles);
    void ShowTargetEffect(const UnitAbility& ability, Ref<Tile> tile);
    void PlayFailureSound();
    void RemoveObstacle();
    int AbilitySlot(const UnitAbility& ability) const;

    bool died_ = false;
    /// Counts the unit's turns on the spot, so that a new one can take over from one still under way.
    int turnSerial_ = 0;
    /// A watcher fired at this unit on its last walk.
    bool drewFire_ = false;
    /// Abilities part-way through being applied. They already count as active, or one could trigger itself for ever.
    std::vector<std::string> arrivingAbilities_;
};

} // namespace sixfold
