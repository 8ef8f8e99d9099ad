/*
 * Answers the named events of animation clips with sounds, effects and the release of waiting
 * attacks. The same component serves units in battle and figures in the main menu, and isMainMenu
 * decides which way an event goes. In battle a sound goes to the unit's UnitQNAudio; in the menu
 * it is picked from the component's own lists and played on one of its own sources. While isActive
 * is off, events routed through PlayInBattle or PlayInEither do nothing.
 */
#include "game/units/battle_sequencer.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/option_keys.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_audio.h"

namespace sixfold {
namespace {

const RegisterComponents<BattleSequencer> registered;

void DescribeEvents(Schema<BattleSequencer>& schema) {
    // Clips find a handler by this text, so changing a name here silences the clips that use it,
    // even if the method stays the same.
    schema.Handler("PlayLoadArrow", &BattleSequencer::PlayLoadArrow)
        .Handler("PlayBowShoot", &BattleSequencer::PlayBowShoot)
        .Handler("PlayBowDraw", &BattleSequencer::PlayBowDraw)
        .Handler("PlayDrawArrow", &BattleSequencer::PlayDrawArrow)
        .Handler("PlayDefend", &BattleSequencer::PlayDefend)
        .Handler("PlayTurn", &BattleSequencer::PlayTurn)
        .Handler("PlayFoley", &BattleSequencer::PlayFoley)
        .Handler("PlayMeleeSwoosh", &BattleSequencer::PlayMeleeSwoosh)
        .Handler("PlayBodyDrop", &BattleSequencer::PlayBodyDrop)
        .Handler("PlayFootStep", &BattleSequencer::PlayFootStep)
        .Handler("PlayAttackShout", &BattleSequencer::PlayAttackShout)
        .Handler("PlayAttackHurt", &BattleSequencer::PlayAttackHurt)
        .Handler("PlayAttackImpact", &BattleSequencer::PlayAttackImpact)
        .Handler("PlayCastingSound", &BattleSequencer::PlayCastingSound)
        .Handler("ShowHeavyBlood", &BattleSequencer::ShowHeavyBlood)
        .Handler("ShowLightBlood", &BattleSequencer::ShowLightBlood)
        .Handler("EmitMenuParticle", &BattleSequencer::EmitMenuParticle)
        .Handler("ShowHandEffect", &BattleSequencer::ShowHandEffect)
        .Handler("ReleaseWaitForHit", &BattleSequencer::ReleaseWaitForHit)
        .Handler("ReleaseWaitForShoot", &BattleSequencer::ReleaseWaitForShoot);
    // Short names for the events that nearly every clip has.
    schema.Handler("Tu", &BattleSequencer::PlayTurn)
        .Handler("Fo", &BattleSequencer::PlayFoley)
        .Handler("Sw", &BattleSequencer::PlayMeleeSwoosh)
        .Handler("Dr", &BattleSequencer::PlayBodyDrop)
        .Handler("Fs", &BattleSequencer::PlayFootStep)
        .Handler("Hu", &BattleSequencer::PlayAttackHurt)
        .Handler("Gh", &BattleSequencer::ReleaseWaitForHit)
        .Handler("Sh", &BattleSequencer::ReleaseWaitForShoot);
}

} // namespace

void BattleSequencer::Describe(Schema<BattleSequencer>& schema) {
    schema.Field("isActive", &BattleSequencer::isActive)
        .Field("thisUnit", &BattleSequencer::thisUnit)
        .Field("handEffectObj", &BattleSequencer::handEffectObj)
        .Field("isMainMenu", &BattleSequencer::isMainMenu)
        .Field("AudioSrcMain", &BattleSequencer::AudioSrcMain)
        .Field("meleeSwooshMM", &BattleSequencer::meleeSwooshMM)
        .Field("damageImpactMM", &BattleSequencer::damageImpactMM)
        .Field("attackShoutsMM", &BattleSequencer::attackShoutsMM)
        .Field("castingSoundsMM", &BattleSequencer::castingSoundsMM)
        .Field("hurtSoundsMM", &BattleSequencer::hurtSoundsMM)
        .Field("bodyDropsMM", &BattleSequencer::bodyDropsMM)
        .Field("footStepsMM", &BattleSequencer::footStepsMM)
        .Field("heavyBloodEffects", &BattleSequencer::heavyBloodEffects)
        .Field("lightBloodEffects", &BattleSequencer::lightBloodEffects)
        .Field("menuParticleObj", &BattleSequencer::menuParticleObj);
    DescribeEvents(schema);
}

void BattleSequencer::OnWake() {
    // A unit assigned in the content wins; the parents are searched only when there is none.
    if (!thisUnit) thisUnit = object().GetInParents<UnitQN>();
}

void BattleSequencer::OnStart() {
    if (!isActive) return;
    // The option must have been stored as well as be on, so a player who has never set it sees no
    // hand effects. It is read at the start, so a later change of the option does not reach this
    // component by itself.
    showEffects = options::kFog.IsStored() && options::kFog.IsOn();
    if (handEffectObj) handEffectObj->SetActive(false);
    if (!isMainMenu) return;
    // Only the menu's own sources get their volume here; battle sounds do not pass through them.
    for (const Ref<AudioSource> source : AudioSrcMain) source->volume = options::kSfx.Value();
}

// These events pass on a pointer to the UnitQNAudio method to call, so the checks for menu, unit
// and muted sounds stand once, in PlayInBattle. They are silent in the menu, unlike those that go
// through PlayInEither with a list of menu sounds.
void BattleSequencer::PlayLoadArrow() { PlayInBattle(&UnitQNAudio::PlayLoadArrow); }
void BattleSequencer::PlayBowShoot() { PlayInBattle(&UnitQNAudio::PlayBowShoot); }
void BattleSequencer::PlayBowDraw() { PlayInBattle(&UnitQNAudio::PlayBowDraw); }
void BattleSequencer::PlayDrawArrow() { PlayInBattle(&UnitQNAudio::PlayDrawArrow); }
void BattleSequencer::PlayDefend() { PlayInBattle(&UnitQNAudio::PlayBlock); }
void BattleSequencer::PlayTurn() { PlayInBattle(&UnitQNAudio::PlayTurn); }
void BattleSequencer::PlayFoley() { PlayInBattle(&UnitQNAudio::PlayFoley); }
void BattleSequencer::PlayBodyDrop() { PlayInEither(&UnitQNAudio::PlayBodyDrop, bodyDropsMM); }
void BattleSequencer::PlayFootStep() { PlayInEither(&UnitQNAudio::PlayFootStep, footStepsMM); }

void BattleSequencer::PlayMeleeSwoosh() {
    if (isActive && isMainMenu) Log::Debug("Melee Swoosh Occurred");
    PlayInEither(&UnitQNAudio::PlayMeleeSwoosh, meleeSwooshMM);
}

void BattleSequencer::ShowHandEffect() {
    // The effect was hidden in OnStart and appears only when a clip asks for it.
    if (isActive && showEffects && handEffectObj) handEffectObj->SetActive(true);
}

void BattleSequencer::ReleaseWaitForHit() {
    if (!isActive || isMainMenu) return;
    // Both flags are cleared, so a hit also ends a wait for the shot. They belong to UIWidgets as
    // a whole and not to one unit, so an event from any unit's clip releases whatever is waiting.
    UIWidgets::waitForHit = false;
    UIWidgets::waitForShoot = false;
}

void BattleSequencer::PlayInBattle(UnitSound sound) {
    if (!isActive || isMainMenu) return;
    // A missing unit is logged as a mistake in the setup, whereas a unit with its sounds turned
    // off stays silent without a message.
    if (!thisUnit) Log::Error("ERROR - Unit not assigned in battle sequencer");
    else if (thisUnit->enableSounds) ((*thisUnit->audioQN).*sound)();
}

void BattleSequencer::PlayInMenu(const SoundList& sounds) {
    // Takes the first idle source. When all are busy the new sound is dropped and the running ones
    // play on: with two sources, a third sound at the same moment is lost.
    const auto free = std::ranges::find_if(AudioSrcMain, [](Ref<AudioSource> source) { return !source->IsPlaying(); });
    if (isMainMenu && free != AudioSrcMain.end()) (*free)->PlayOneShot(PickSound(sounds));
}

void BattleSequencer::PlayInEither(UnitSound sound, const SoundList& menuSounds) {
    // isActive is checked here because PlayInMenu does not look at it. An inactive component falls
    // through to PlayInBattle, which returns at once.
    if (isActive && isMainMenu) PlayInMenu(menuSounds);
    else PlayInBattle(sound);
}

void BattleSequencer::ShowInMenu(const std::vector<Ref<Object>>& effects) const {
    if (!isMainMenu || effects.empty()) return;
    // The pick may be null, and then nothing is shown. Otherwise the effect is only switched on;
    // this method does not switch it off again.
    if (const Ref<Object> effect = Decor::Pick(effects)) effect->SetActive(true);
}

} // namespace sixfold
