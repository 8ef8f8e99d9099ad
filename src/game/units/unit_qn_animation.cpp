/*
 * Plays a unit's actions by one of two routes: values and triggers sent to animators, or
 * cross-fades on clip players. OnWake settles the route in usesAnimator and OnStart builds the
 * clip players, so the clip route plays nothing before that. An attack draws a variant number,
 * starts that variant and uses the same number to look up the delay it returns. On the animator
 * route GoToCorrectIdle sets a crouch goal from the tiles around the unit, and OnFrame blends
 * animArray towards it.
 */
#include "game/units/unit_qn_animation.h"

#include "engine/audio/footstep_player.h"
#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/navigation/nav_agent.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/obstacle.h"
#include "game/grid/tile.h"
#include "game/units/unit_ability.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

constexpr float kFadeTime = 0.25F;
constexpr float kUsualDelay = 0.5F;
constexpr float kUsualDeathTime = 1;
constexpr float kLatestIdleStart = 1.5F;
constexpr int kMostRangeVariants = 3;
constexpr int kCollectVariants = 2;

constexpr int kShortestRun = 5;
constexpr float kWalkingShare = 0.65F;
constexpr float kAgentRunSpeed = 5;
constexpr float kAgentWalkSpeed = 3.5F;

const std::string kCrouchParameter = "Blend";

const RegisterComponents<UnitQNAnimation> registered;

int AnyVariant(const ClipList& clips) { return Decor::Range(0, Count(clips)); }

// On the animator route OnStart fits no delays, so a list left empty gives 0.5 for every variant.
float DelayOf(const std::vector<float>& delays, int index) {
    return HasIndex(delays, index) ? delays[index] : kUsualDelay;
}

// A missing player, an index outside the list and an empty slot all give false, which the attack
// methods turn into a delay of 0.
bool CrossFade(Ref<ClipAnimation> player, const ClipList& clips, int variant) {
    return player && HasIndex(clips, variant) && clips[variant] && player->CrossFade(clips[variant]->name, kFadeTime);
}

bool CrossFadeAny(Ref<ClipAnimation> player, const ClipList& clips) {
    return CrossFade(player, clips, AnyVariant(clips));
}

Ref<ClipAnimation> SetUpClips(Ref<Object> body, const ClipList& clips, int layer, bool loop) {
    if (!body) return nullptr;
    const Ref<ClipAnimation> player = body->GetOrAdd<ClipAnimation>();
    for (const Asset<AnimationClip> clip : clips) {
        if (clip) player->AddClip(clip, layer, loop);
    }
    return player;
}

/// Gives each clip a delay: its length, unless one was set.
void FitDelays(std::vector<float>& delays, const ClipList& clips) {
    if (clips.empty()) return;
    // Starts after the delays already set, so those stay. With delays {0.4} and clips of 1.2 and
    // 0.9 seconds the result is {0.4, 0.9}; a null clip gets 0.
    for (int i = Count(delays); i < Count(clips); ++i) delays.push_back(clips[i] ? clips[i]->length : 0);
    delays.resize(clips.size());
}

bool IsShot(const UnitAbility& ability) {
    return ability.shootMode != AbilityShootMode::None || ability.targetArea != TargetArea::Default;
}

// Reach is range plus area: range 1 with area 0 makes 1 and is a blow, while range 1 with area 1
// makes 2 and is not.
bool IsBlow(const UnitAbility& ability) {
    return ability.targetType == AbilityTargetType::Hostile && ability.range + ability.aoeRange <= 1;
}

void SetStepRate(float slowest, float fastest) {
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (hub && hub->footStepMgr) hub->footStepMgr->stepsPerSecond = Decor::Range(slowest, fastest);
}

} // namespace

// The clip players, unit, origSpeed and the crouch state are left out because they are filled
// while the game runs.
void UnitQNAnimation::Describe(Schema<UnitQNAnimation>& schema) {
    schema.Field("meleeAttackAniBody", &UnitQNAnimation::meleeAttackAniBody)
        .Field("rangeAttackAniBody", &UnitQNAnimation::rangeAttackAniBody)
        .Field("idleAniBody", &UnitQNAnimation::idleAniBody)
        .Field("moveAniBody", &UnitQNAnimation::moveAniBody)
        .Field("hitAniBody", &UnitQNAnimation::hitAniBody)
        .Field("destroyAniBody", &UnitQNAnimation::destroyAniBody)
        .Field("meleeAttackAniClip", &UnitQNAnimation::meleeAttackAniClip)
        .Field("rangeAttackAniClip", &UnitQNAnimation::rangeAttackAniClip)
        .Field("idleAniClip", &UnitQNAnimation::idleAniClip)
        .Field("moveAniClip", &UnitQNAnimation::moveAniClip)
        .Field("hitAniClip", &UnitQNAnimation::hitAniClip)
        .Field("destroyAniClip", &UnitQNAnimation::destroyAniClip)
        .Field("meleeAttackAniDelay", &UnitQNAnimation::meleeAttackAniDelay)
        .Field("rangeAttackAniDelay", &UnitQNAnimation::rangeAttackAniDelay)
        .Field("abilityAniDelay", &UnitQNAnimation::abilityAniDelay)
        .Field("destroyAniDelay", &UnitQNAnimation::destroyAniDelay)
        .Field("hasDefendAnimation", &UnitQNAnimation::hasDefendAnimation)
        .Field("usesAnimator", &UnitQNAnimation::usesAnimator)
        .Field("aniRootObj", &UnitQNAnimation::aniRootObj)
        .Field("anim", &UnitQNAnimation::anim)
        .Field("animArray", &UnitQNAnimation::animArray)
        .Field("clipMove", &UnitQNAnimation::clipMove)
        .Field("clipAttackRange", &UnitQNAnimation::clipAttackRange)
        .Field("clipAttackMelee", &UnitQNAnimation::clipAttackMelee)
        .Field("clipAttackDefend", &UnitQNAnimation::clipAttackDefend)
        .Field("clipHit", &UnitQNAnimation::clipHit)
        .Field("clipDestroy", &UnitQNAnimation::clipDestroy);
}

void UnitQNAnimation::OnWake() {
    usesAnimator = usesAnimator || anim || !animArray.empty();
    if (!usesAnimator) return;
    unit = Get<UnitQN>();
    // Without aniRootObj the unit is still kept for cover checks and abilities, but origSpeed
    // stays 0 and the unit is not given this component.
    if (!unit || !aniRootObj) return;
    unit->animationQN = this;
    origSpeed = unit->moveSpeed;
}

void UnitQNAnimation::OnStart() {
    if (usesAnimator) {
        GoToCorrectIdle();
        return;
    }
    meleeAttackAnimation = SetUpClips(meleeAttackAniBody, meleeAttackAniClip, 1, false);
    rangeAttackAnimation = SetUpClips(rangeAttackAniBody, rangeAttackAniClip, 1, false);
    idleAnimation = SetUpClips(idleAniBody, idleAniClip, 0, true);
    moveAnimation = SetUpClips(moveAniBody, moveAniClip, 1, true);
    hitAnimation = SetUpClips(hitAniBody, hitAniClip, 1, false);
    destroyAnimation = SetUpClips(destroyAniBody, destroyAniClip, 1, false);
    FitDelays(meleeAttackAniDelay, meleeAttackAniClip);
    FitDelays(rangeAttackAniDelay, rangeAttackAniClip);
    FitDelays(destroyAniDelay, destroyAniClip);
    StartRoutine(StartIdleSoon());
}

Routine UnitQNAnimation::StartIdleSoon() {
    // The random wait keeps figures that start together from idling in step.
    co_await Seconds(Decor::Range(0.0F, kLatestIdleStart));
    PlayIdle();
}

// Blends only animArray; anim gets its value at once in GoToCorrectIdle. A blend is under way
// while shouldCrouch and isCrouching differ.
void UnitQNAnimation::OnFrame() {
    if (shouldCrouch == isCrouching || animArray.empty()) return;
    bool allDone = true;
    for (const Ref<Animator> animator : animArray) {
        const float progress = Clamp01(crouchTimer);
        // 1 is a full crouch and 0 is upright. At a progress of 0.3 the value is 0.3 going down
        // and 0.7 coming up.
        animator->SetFloat(kCrouchParameter, shouldCrouch ? progress : 1 - progress);
        crouchTimer += Clock::DeltaTime();
        allDone = allDone && progress >= 1;
    }
    // The state flips only when each animator has been given the end value; the timer then returns
    // to 0 for the next blend.
    if (!allDone) return;
    crouchTimer = 0;
    isCrouching = shouldCrouch;
}

void UnitQNAnimation::PlayIdle() {
    if (!usesAnimator) CrossFadeAny(idleAnimation, idleAniClip);
}

bool UnitQNAnimation::PlayMove(int distanceToDest) {
    if (!usesAnimator) return CrossFadeAny(moveAnimation, moveAniClip);
    if (AllAnimators().empty()) return false;
    if (distanceToDest >= kShortestRun) {
        SetStepRate(2.5F, 4.5F);
        SetPace(1, kAgentRunSpeed);
        SetBool("Move0", true);
        return true;
    }
    // The last entry of clipMove is the walk: three clips give Move2. With one clip or none the
    // result is 0, so the unit uses Move0 and keeps its present speed.
    const int walk = std::max(Count(clipMove) - 1, 0);
    SetStepRate(1.5F, 2.5F);
    if (walk > 0) SetPace(kWalkingShare, kAgentWalkSpeed);
    SetBool("Move" + std::to_string(walk), true);
    return true;
}

void UnitQNAnimation::SetPace(float share, float agentSpeed) {
    // Matches the condition in OnWake: without aniRootObj origSpeed was never read, and scaling
    // its 0 would halt the unit.
    if (!unit || !aniRootObj) return;
    // Scales from origSpeed, not from the current speed, so repeated walks do not compound: 4
    // becomes 2.6 each time.
    unit->moveSpeed = origSpeed * share;
    if (unit->agent) unit->agent->speed = agentSpeed;
}

void UnitQNAnimation::StopMove() {
    if (usesAnimator) {
        for (int variant = 0; variant < Count(clipMove); ++variant) SetBool("Move" + std::to_string(variant), false);
        GoToCorrectIdle();
        return;
    }
    if (moveAnimation) moveAnimation->Stop();
    PlayIdle();
}

bool UnitQNAnimation::PlayRotate() {
    if (!usesAnimator) return CrossFadeAny(hitAnimation, hitAniClip);
    for (const Ref<Animator> animator : LeadAnimators()) animator->SetTrigger("Rotate");
    return !LeadAnimators().empty();
}

void UnitQNAnimation::StopRotate() {
    SetBool("Rotating", false);
    GoToCorrectIdle();
}

float UnitQNAnimation::PlayMeleeAttack() {
    if (!usesAnimator) {
        const int variant =
            hasDefendAnimation ? Decor::Range(0, Count(clipAttackDefend) - 1) : AnyVariant(meleeAttackAniClip);
        return CrossFade(meleeAttackAnimation, meleeAttackAniClip, variant) ? DelayOf(meleeAttackAniDelay, variant) : 0;
    }
    if (AllAnimators().empty()) return 0;
    const int variant = AnyVariant(clipAttackMelee);
    Trigger("AttackMelee", variant);
    GoToCorrectIdle();
    return DelayOf(meleeAttackAniDelay, variant);
}

void UnitQNAnimation::PlayDefend() {
    if (!usesAnimator) CrossFadeAny(meleeAttackAnimation, meleeAttackAniClip);
    else if (hasDefendAnimation) Trigger("AttackDefend", AnyVariant(clipAttackDefend));
    else Trigger("AttackMelee", AnyVariant(clipAttackMelee));
}

float UnitQNAnimation::PlayRangeAttack() {
    if (!usesAnimator) {
        // Caps the draw at three variants. Later clips can still be reached through the overload
        // that takes a name.
        const int variant = Decor::Range(0, std::min(Count(rangeAttackAniClip), kMostRangeVariants));
        return CrossFade(rangeAttackAnimation, rangeAttackAniClip, variant) ? DelayOf(rangeAttackAniDelay, variant) : 0;
    }
    if (AllAnimators().empty()) return 0;
    const int variant = AnyVariant(clipAttackRange);
    Trigger("AttackRange", variant);
    GoToCorrectIdle();
    return DelayOf(rangeAttackAniDelay, variant);
}

float UnitQNAnimation::PlayRangeAttack(const std::string& abilityName) {
    // Gives the index of the first entry with that name, skipping null entries, or the list's size
    // if there is none. For clips that size is out of range, so CrossFade plays nothing and the
    // method gives 0.
    const auto positionIn = [&abilityName](const auto& list) {
        const auto isNamed = [&abilityName](const auto& entry) { return entry && entry->name == abilityName; };
        return int(std::ranges::find_if(list, isNamed) - list.begin());
    };
    if (!usesAnimator) {
        const int variant = positionIn(rangeAttackAniClip);
        return CrossFade(rangeAttackAnimation, rangeAttackAniClip, variant) ? DelayOf(rangeAttackAniDelay, variant) : 0;
    }
    if (!unit) return 0;
    // The slot number ties together the unit's abilities, the animator's Ability triggers and
    // abilityAniDelay. A slot without a delay of its own gives 0.5.
    const int slot = positionIn(unit->unitAbilityList);
    PlayAnimatorAbility(slot);
    return DelayOf(abilityAniDelay, slot);
}

void UnitQNAnimation::PlayAnimatorAbility(int abilIndex) {
    // A slot holds whatever the unit has learnt, so the animator is also told what kind of gesture suits it.
    const AbilityPtr ability =
        unit && HasIndex(unit->unitAbilityList, abilIndex) ? unit->unitAbilityList[abilIndex] : nullptr;
    // Both flags are written before the trigger, and written even when false, so the animator does
    // not act on the kind of the previous ability.
    SetBool("Shooting", ability && IsShot(*ability));
    SetBool("Striking", ability && IsBlow(*ability));
    Trigger("Ability", abilIndex);
}

void UnitQNAnimation::PlayAnimatorItemAbility(int abilIndex) {
    if (usesAnimator) Log::Debug("Kicking off ability animation item trigger");
    Trigger("ItemUse", abilIndex);
}

bool UnitQNAnimation::PlayHit() {
    if (!usesAnimator) return CrossFadeAny(hitAnimation, hitAniClip);
    for (const Ref<Animator> animator : LeadAnimators())
        animator->SetTrigger("Hit" + std::to_string(AnyVariant(clipHit)));
    return !LeadAnimators().empty();
}

float UnitQNAnimation::PlayCollect() {
    if (!usesAnimator) return 0;
    Trigger("Collect", Decor::Range(0, kCollectVariants));
    GoToCorrectIdle();
    return kUsualDelay;
}

float UnitQNAnimation::PlayDestroyed() {
    if (!usesAnimator) {
        if (idleAnimation) idleAnimation->Stop();
        const int variant = AnyVariant(destroyAniClip);
        return CrossFade(destroyAnimation, destroyAniClip, variant) ? DelayOf(destroyAniDelay, variant) : 0;
    }
    if (AllAnimators().empty()) return 0;
    const int variant = AnyVariant(clipDestroy);
    Trigger("Destroy", variant);
    // Takes the time from the clip itself, not from destroyAniDelay; a variant without a clip
    // counts as 1 second.
    return HasIndex(clipDestroy, variant) && clipDestroy[variant] ? clipDestroy[variant]->length : kUsualDeathTime;
}

void UnitQNAnimation::GoToCorrectIdle() {
    if (!usesAnimator) return;
    const bool inCover = isUnitInCover();
    if (anim) anim->SetFloat(kCrouchParameter, inCover ? 1 : 0);
    if (animArray.empty() || inCover == shouldCrouch) return;
    // A blend that is under way turns back from where it is, instead of leaving the figure half crouched.
    if (shouldCrouch != isCrouching) {
        // Marks the old goal as the starting state. Without this a reversal would make both flags
        // equal, and OnFrame would return early and freeze the blend.
        isCrouching = shouldCrouch;
        // A crouch at 0.3 shows 0.3. Turned round, the timer becomes 0.7 and rising shows 1 - 0.7
        // = 0.3, so the pose does not jump.
        crouchTimer = 1 - Clamp01(crouchTimer);
    }
    shouldCrouch = inCover;
}

bool UnitQNAnimation::isUnitInCover() const {
    if (!unit || !unit->occupiedTile) return false;
    bool besideHalfCover = false;
    for (const Ref<Tile> tile : GridManager::GetAllNeighbouringTile(unit->occupiedTile)) {
        // A single adjacent enemy overrules any cover, so the loop must not stop at the first half
        // cover it finds.
        if (tile->unit && UnitControl::AreHostile(unit->factionID, tile->unit->factionID)) return false;
        if (tile->obstacle && tile->obstacle->coverType == CoverType::BlockHalf) besideHalfCover = true;
    }
    return besideHalfCover;
}

// The list is empty when no animator is assigned, which makes Trigger and SetBool do nothing for
// clip figures.
std::vector<Ref<Animator>> UnitQNAnimation::AllAnimators() const {
    std::vector<Ref<Animator>> all = animArray;
    if (anim) all.insert(all.begin(), anim);
    return all;
}

std::vector<Ref<Animator>> UnitQNAnimation::LeadAnimators() const { return anim ? std::vector{anim} : animArray; }

// Joins name and number into the animator's parameter name: AttackMelee and 2 give AttackMelee2.
// All animators get the same variant.
void UnitQNAnimation::Trigger(const std::string& name, int variant) {
    for (const Ref<Animator> animator : AllAnimators()) animator->SetTrigger(name + std::to_string(variant));
}

void UnitQNAnimation::SetBool(const std::string& name, bool value) {
    for (const Ref<Animator> animator : AllAnimators()) animator->SetBool(name, value);
}

} // namespace sixfold
