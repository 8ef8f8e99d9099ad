/*
 * Chooses a unit's sounds and hands them to AudioManager, or uses a shared footstep player for the
 * steps of a unit without a moveSound. PlayMove and StopMove form a pair held together by
 * moveAudioID and isMoving_, and PlayDestroy closes the pair for a unit that falls while moving.
 * Spoken lines first pass a random roll against the speech frequency, so a call to play one may
 * stay silent.
 */
#include "game/units/unit_qn_audio.h"

#include "engine/audio/footstep_player.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/patrol_manager.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/option_keys.h"

namespace sixfold {
namespace {

constexpr int kFootfallKind = 0;
// Like kFootfallKind, an index into the footstep player's kinds, so it must follow their order.
constexpr int kGearKind = 6;
constexpr int kFirstTalkativeRound = 2;

const RegisterComponents<UnitQNAudio> registered;

float SpeakFrequency() { return GameControlQN::instance ? GameControlQN::instance->playerSpeakFrequency : 1; }
// Rolls start at 0.1, so a frequency of 0.05 never speaks. At 1, the value used without a
// GameControlQN, nearly every line is heard.
float SpeakRoll() { return Decor::Range(0.1F, 1.0F); }

GroundType Ground() { return AudioManager::instance ? AudioManager::instance->groundType : GroundType::sand; }
Ref<FootstepPlayer> Footsteps() {
    // An existing hub decides alone: if its footStepMgr is null the result is null, and
    // AudioManager's tree is not searched.
    if (UIWidgets::instance) return UIWidgets::instance->footStepMgr;
    return AudioManager::instance ? AudioManager::instance->object().GetInTree<FootstepPlayer>() : nullptr;
}

bool HasPatrolArrived() {
    const Ref<PatrolManager> patrols = GameControlQN::instance ? GameControlQN::instance->patrolManager : nullptr;
    return patrols && patrols->unitsArrivedThisTurn;
}

} // namespace

void UnitQNAudio::Describe(Schema<UnitQNAudio>& schema) {
    schema.Field("useSeparateAbilitySounds", &UnitQNAudio::useSeparateAbilitySounds)
        .Field("loopMoveSound", &UnitQNAudio::loopMoveSound)
        .Field("moveSound", &UnitQNAudio::moveSound)
        .Field("rangeAttackSound", &UnitQNAudio::rangeAttackSound)
        .Field("missedSoundRange", &UnitQNAudio::missedSoundRange)
        .Field("footStepSoundsSand", &UnitQNAudio::footStepSoundsSand)
        .Field("footStepSoundsMud", &UnitQNAudio::footStepSoundsMud)
        .Field("footStepSoundsStone", &UnitQNAudio::footStepSoundsStone)
        .Field("footStepSoundsMetal", &UnitQNAudio::footStepSoundsMetal)
        .Field("meleeSwooshSounds", &UnitQNAudio::meleeSwooshSounds)
        .Field("drawArrowSounds", &UnitQNAudio::drawArrowSounds)
        .Field("shootArrowSounds", &UnitQNAudio::shootArrowSounds)
        .Field("loadArrowSounds", &UnitQNAudio::loadArrowSounds)
        .Field("drawBowSounds", &UnitQNAudio::drawBowSounds)
        .Field("turnSounds", &UnitQNAudio::turnSounds)
        .Field("foleySounds", &UnitQNAudio::foleySounds)
        .Field("parrySounds", &UnitQNAudio::parrySounds)
        .Field("bodyDropSounds", &UnitQNAudio::bodyDropSounds)
        .Field("meleeAttackSounds", &UnitQNAudio::meleeAttackSounds)
        .Field("meleeImpactSounds", &UnitQNAudio::meleeImpactSounds)
        .Field("meleeMissedSounds", &UnitQNAudio::meleeMissedSounds)
        .Field("rangeAttackSounds", &UnitQNAudio::rangeAttackSounds)
        .Field("rangeImpactSounds", &UnitQNAudio::rangeImpactSounds)
        .Field("hitSounds", &UnitQNAudio::hitSounds)
        .Field("damageSounds", &UnitQNAudio::damageSounds)
        .Field("destroySounds", &UnitQNAudio::destroySounds)
        .Field("abilitySounds", &UnitQNAudio::abilitySounds)
        .Field("selectSounds", &UnitQNAudio::selectSounds)
        .Field("pickupSounds", &UnitQNAudio::pickupSounds)
        .Field("criticalHitSounds", &UnitQNAudio::criticalHitSounds)
        .Field("failedSound", &UnitQNAudio::failedSound)
        .Field("enemyEnteredSound", &UnitQNAudio::enemyEnteredSound)
        .Field("enteredDungeonSound", &UnitQNAudio::enteredDungeonSound)
        .Field("dungeonClearedSound", &UnitQNAudio::dungeonClearedSound);
}

void UnitQNAudio::PlayOneOf(const SoundList& sounds) { AudioManager::PlaySound(PickSound(sounds)); }

void UnitQNAudio::Speak(Asset<AudioClip> line) {
    if (SpeakFrequency() > SpeakRoll()) AudioManager::PlaySound(line);
}

void UnitQNAudio::PlayRangeAttack() const {
    if (Decor::Range(0, 2) == 0) PlayRangeAttackAlways();
}

void UnitQNAudio::PlayRangeAttackAlways() const {
    AudioManager::PlaySound(rangeAttackSounds.empty() ? rangeAttackSound : PickSound(rangeAttackSounds));
}

// Abilities use PlayRangeAttackAlways because PlayRangeAttack stays silent on some of its calls.
void UnitQNAudio::PlayAbilitySound() const {
    if (useSeparateAbilitySounds) PlayOneOf(abilitySounds);
    else if (!rangeAttackSounds.empty()) PlayRangeAttackAlways();
    else PlayMeleeAttack();
}

// The footstep player is shared, so steps are stopped only if this unit is moving; otherwise its
// death could silence another walker.
void UnitQNAudio::PlayDestroy() {
    // A unit that falls on its way never arrives to stop its steps.
    if (isMoving_) StopMove();
    PlayOneOf(destroySounds);
    PlayDamage();
}

void UnitQNAudio::PlayFootStep() const {
    // The order must match the numbers of GroundType, which index this array; at() throws for a
    // ground without a list.
    const std::array byGround{&footStepSoundsSand, &footStepSoundsMud, &footStepSoundsStone, &footStepSoundsMetal};
    AudioManager::PlayFootStepSingle(PickSound(*byGround.at(int(Ground()))));
}

void UnitQNAudio::PlayMove() {
    isMoving_ = true;
    // An id of 0 or more means a moveSound was started and not yet stopped, so a repeated call
    // does not layer a second one. The footstep branch leaves the id alone.
    if (moveAudioID >= 0) return;
    if (moveSound) {
        moveAudioID = loopMoveSound ? AudioManager::PlayFootStepLoop(moveSound) : AudioManager::PlaySound(moveSound);
        return;
    }
    const Ref<FootstepPlayer> footsteps = Footsteps();
    if (!footsteps) return;
    footsteps->ground = int(Ground());
    footsteps->masterVolume = options::kSfx.Value();
    footsteps->kinds[kFootfallKind].volume = Decor::Range(0.6F, 1.0F);
    footsteps->kinds[kGearKind].volume = Decor::Range(0.15F, 0.35F);
    footsteps->Play();
}

void UnitQNAudio::StopMove() {
    isMoving_ = false;
    if (const Ref<FootstepPlayer> footsteps = Footsteps()) footsteps->Stop();
    // Forgets the id as it stops the sound. If the old id stayed, PlayMove would return early on
    // each later move.
    AudioManager::StopSound(std::exchange(moveAudioID, AudioManager::kNoSound));
}

void UnitQNAudio::PlaySelect(bool /*isBerserk*/, bool /*isPanicked*/, bool shouldPlay) {
    if (!shouldPlay || selectSounds.empty()) return;
    const bool mayTalk = !hasTalkSelect && GameControlQN::roundCounter >= kFirstTalkativeRound && !HasPatrolArrived();
    // The chance is spent before the draw, so a unit that draws the plain line gets no other
    // chance while the flag stays set.
    if (mayTalk) hasTalkSelect = true;
    // Only a draw of 2 picks from the whole list; any other draw, or no leave to talk, gives the
    // first line. Either choice must still pass the roll in Speak.
    Speak(mayTalk && Decor::Range(0, 3) == 2 ? PickSound(selectSounds) : selectSounds.front());
}

void UnitQNAudio::PlayPickupSound() const {
    // A tie plays here, while Speak needs the frequency to be above the roll.
    if (SpeakFrequency() >= SpeakRoll()) PlayOneOf(pickupSounds);
}

void UnitQNAudio::PlayEnteringDungeon() const {
    // A missing hub counts as not being in the shop, so the line may play.
    if (!UIWidgets::instance || !UIWidgets::instance->isShopScreen) Speak(enteredDungeonSound);
}

} // namespace sixfold
