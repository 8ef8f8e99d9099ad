/*
 * Plays one-shot sounds through an audio source, scaled by the stored effects volume. On start it
 * prepares the source and settles on a clip, then either sets the source's volume or plays the
 * clip. PlaySound takes a clip from its caller instead and can be used at any time.
 */
#include "game/frontend/clip_player.h"

#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/option_keys.h"

namespace sixfold {
namespace {
const RegisterComponents<ClipPlayer> registered;
} // namespace

void ClipPlayer::Describe(Schema<ClipPlayer>& schema) {
    schema.Field("aSource", &ClipPlayer::aSource)
        .Field("aClip", &ClipPlayer::aClip)
        .Field("rndClips", &ClipPlayer::rndClips)
        .Field("playOnStart", &ClipPlayer::playOnStart)
        .Field("justSetVolume", &ClipPlayer::justSetVolume)
        .Field("dontDisableLoop", &ClipPlayer::dontDisableLoop);
}

void ClipPlayer::OnStart() {
    if (aSource && !dontDisableLoop) aSource->loop = false;
    if (!aClip) aClip = PickSound(rndClips);
    if (justSetVolume && aSource) aSource->volume = options::kSfx.Value();
    // justSetVolume wins over playOnStart: with both set, the volume is changed and nothing plays.
    if (!justSetVolume && playOnStart) PlayStartSound();
}

void ClipPlayer::PlayStartSound() {
    if (!aSource) {
        Log::Error("Error - aSource is null");
        return;
    }
    // Without the hub or its mixer the source stays in the group it had, and the sound still
    // plays.
    const Ref<AudioMixMgr> mixer = UIWidgets::instance ? UIWidgets::instance->aMixMgr : nullptr;
    if (mixer && mixer->sfxGrp != MixerGroup::None) aSource->group = mixer->sfxGrp;
    aSource->PlayOneShot(aClip, options::kSfx.Value());
}

void ClipPlayer::PlaySound(Asset<AudioClip> clip) {
    if (!aSource || !clip) {
        Log::Error("Error - aSource or aClip is Null");
        return;
    }
    aSource->clip = clip;
    aSource->PlayOneShot(clip, options::kSfx.Value());
}

} // namespace sixfold
