#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace sixfold {

/// A unit's sounds. An operation plays a random clip of its list; voice lines play only as often as the battle's
/// speak frequency allows.
class UnitQNAudio final : public Component {
public:
    static void Describe(Schema<UnitQNAudio>& schema);

    void PlayMeleeAttack() const { PlayOneOf(meleeAttackSounds); }
    /// Sounds on about every second call.
    void PlayRangeAttack() const;
    void PlayRangeAttackAlways() const;
    void PlayAbilitySound() const;
    void PlayDestroy();
    void PlayHit() const { PlayOneOf(hitSounds); }
    void PlayDamage() const { PlayOneOf(damageSounds); }
    void PlayMeleeAttackImpact() const { PlayOneOf(meleeImpactSounds); }
    void PlayRangeAttackImpact() const { PlayOneOf(rangeImpactSounds); }
    void PlayMissedMelee() const { PlayOneOf(meleeMissedSounds); }
    void PlayMissedRange() const { PlayOneOf({missedSoundRange}); }

    // Called by the events of the unit's clips.
    void PlayBowShoot() const { PlayOneOf(shootArrowSounds); }
    void PlayBowDraw() const { PlayOneOf(drawBowSounds); }
    void PlayLoadArrow() const { PlayOneOf(loadArrowSounds); }
    void PlayDrawArrow() const { PlayOneOf(drawArrowSounds); }
    void PlayMeleeSwoosh() const { PlayOneOf(meleeSwooshSounds); }
    void PlayBodyDrop() const { PlayOneOf(bodyDropSounds); }
    void PlayTurn() const { PlayOneOf(turnSounds); }
    void PlayFoley() const { PlayOneOf(foleySounds); }
    void PlayBlock() const { PlayOneOf(parrySounds); }
    void PlayFootStep() const;

    void PlayMove();
    void StopMove();

    // Voice lines.
    void PlaySelect(bool isBerserk, bool isPanicked, bool shouldPlay);
    void PlayCriticalHit() const { Speak(PickSound(criticalHitSounds)); }
    void PlayPickupSound() const;
    void PlayEnemiesArrived() const { Speak(enemyEnteredSound); }
    void PlayDungeonCleared() const { Speak(dungeonClearedSound); }
    void PlayEnteringDungeon() const;

    bool useSeparateAbilitySounds = false;
    bool loopMoveSound = false;
    Asset<AudioClip> moveSound, rangeAttackSound, missedSoundRange;
    SoundList footStepSoundsSand, footStepSoundsMud, footStepSoundsStone, footStepSoundsMetal;
    SoundList meleeSwooshSounds, drawArrowSounds, shootArrowSounds, loadArrowSounds, drawBowSounds;
    SoundList turnSounds, foleySounds, parrySounds, bodyDropSounds;
    SoundList meleeAttackSounds, meleeImpactSounds, meleeMissedSounds, rangeAttackSounds, rangeImpactSounds;
    SoundList hitSounds, damageSounds, destroySounds, abilitySounds;
    /// The first is the plain acknowledgement; the others are said now and then.
    SoundList selectSounds;
    SoundList pickupSounds, criticalHitSounds;
    Asset<AudioClip> failedSound, enemyEnteredSound, enteredDungeonSound, dungeonClearedSound;

    /// This round's chance of a longer line on selection is spent.
    bool hasTalkSelect = false;
    /// The sound manager's ID of the running move sound, or -1.
    int moveAudioID = -1;

private:
    static void PlayOneOf(const SoundList& sounds);
    static void Speak(Asset<AudioClip> line);

    bool isMoving_ = false;
};

} // namespace sixfold
