#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"

namespace sixfold {

class UnitQN;

/// Plays a unit's animations, either through animators or, for a simple figure, through clip players.
/// An operation that finds nothing to play gives 0 or false.
class UnitQNAnimation final : public Component {
public:
    static void Describe(Schema<UnitQNAnimation>& schema);

    void PlayIdle();
    /// Runs a long path and walks a short one, setting the unit's speed to match.
    bool PlayMove(int distanceToDest);
    void StopMove();
    bool PlayRotate();
    void StopRotate();

    // These give the seconds until the blow lands, the shot leaves or the body lies still.
    float PlayMeleeAttack();
    float PlayRangeAttack();
    float PlayRangeAttack(const std::string& abilityName);
    float PlayCollect();
    float PlayDestroyed();

    void PlayDefend();
    bool PlayHit();
    void PlayAnimatorAbility(int abilIndex);
    void PlayAnimatorItemAbility(int abilIndex);

    /// Crouches in cover and stands elsewhere.
    void GoToCorrectIdle();
    /// Beside half cover, with no enemy next to it.
    bool isUnitInCover() const;

    // With clip players: for each kind of action the object that plays it, and its variants.
    Ref<Object> meleeAttackAniBody, rangeAttackAniBody, idleAniBody, moveAniBody, hitAniBody, destroyAniBody;
    ClipList meleeAttackAniClip, rangeAttackAniClip, idleAniClip, moveAniClip, hitAniClip, destroyAniClip;
    Ref<ClipAnimation> meleeAttackAnimation, rangeAttackAnimation, idleAnimation, moveAnimation, hitAnimation,
        destroyAnimation;

    /// Seconds, by variant or ability slot.
    std::vector<float> meleeAttackAniDelay, rangeAttackAniDelay, abilityAniDelay, destroyAniDelay;
    bool hasDefendAnimation = false;

    // With animators: the lists say how many variants the animators know.
    bool usesAnimator = false;
    Ref<Object> aniRootObj;
    Ref<Animator> anim;
    std::vector<Ref<Animator>> animArray;
    ClipList clipMove, clipAttackRange, clipAttackMelee, clipAttackDefend, clipHit, clipDestroy;

    Ref<UnitQN> unit;
    float origSpeed = 0;
    bool shouldCrouch = false;
    bool isCrouching = false;
    float crouchTimer = 0;

private:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;

    Routine StartIdleSoon();
    void SetPace(float share, float agentSpeed);
    std::vector<Ref<Animator>> AllAnimators() const;
    /// `anim` alone when it is set.
    std::vector<Ref<Animator>> LeadAnimators() const;
    void Trigger(const std::string& name, int variant);
    void SetBool(const std::string& name, bool value);
};

} // namespace sixfold
