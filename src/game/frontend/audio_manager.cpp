/*
 * Plays the game's sounds through a fixed pool of sources and its music through a source of its
 * own. One manager is the shared instance; a play request wakes or creates it, takes a slot from
 * the pool, sets up the source and returns the slot's number. One-shots free their slot by a timed
 * routine, while loops hold theirs until they are stopped. Effects follow the listener's volume
 * and the music ignores it, which keeps the two settings apart. Battle events and saved options
 * reach the manager through subscriptions.
 */
#include "game/frontend/audio_manager.h"

#include "engine/audio/footstep_player.h"
#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/number_text.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/option_keys.h"

namespace sixfold {
namespace {

constexpr float kLoudestFootstep = 0.4F;
constexpr float kFinalCueDelay = 4;

const RegisterComponents<AudioMixMgr, AudioManager> registered;

// Passes the option both the share and its text as a percentage: 0.5 goes in with the text for 50.
void StoreVolume(const NumberOption& option, float volume) { option.Set(volume, GeneralText(volume * 100) + "%"); }

// A missing object places the sound at the origin. The position is read once, so a sound does not
// follow its object.
Vec3 PlaceOf(Ref<Object> object) { return object ? object->Position() : Vec3{}; }

} // namespace

void AudioMixMgr::Describe(Schema<AudioMixMgr>& schema) {
    schema.Field("musicGrp", &AudioMixMgr::musicGrp)
        .Field("sfxGrp", &AudioMixMgr::sfxGrp)
        .Field("voiceGrp", &AudioMixMgr::voiceGrp)
        .Field("moveGrp", &AudioMixMgr::moveGrp);
}

void AudioManager::Describe(Schema<AudioManager>& schema) {
    schema.Field("musicList", &AudioManager::musicList)
        .Field("ambienceClip", &AudioManager::ambienceClip)
        .Field("playMusic", &AudioManager::playMusic)
        .Field("shuffle", &AudioManager::shuffle)
        .Field("listenerT", &AudioManager::listenerT)
        .Field("gameWonSound", &AudioManager::gameWonSound)
        .Field("gameLostSound", &AudioManager::gameLostSound)
        .Field("newRoundSound", &AudioManager::newRoundSound)
        .Field("groundType", &AudioManager::groundType)
        .Field("actionFailedSound", &AudioManager::actionFailedSound);
}

void AudioManager::Init() {
    if (instance) return;
    // The scene's own manager may not have woken yet; it must not lose its place to a blank one.
    if (const Ref<AudioManager> waiting = FindFirst<AudioManager>()) waiting->OnWake();
    else Object::Create("AudioManager")->Add<AudioManager>();
}

void AudioManager::OnWake() {
    // Init can call this ahead of the engine's own call. The second call must not build the pool
    // and the music again.
    if (instance.Get() == this) return;
    options::kMusic.EnsureStored();
    options::kSfx.EnsureStored();
    initialMusicVolume = options::kMusic.Value();
    // Found before any source is made, because MakeSource routes through it.
    if (const Ref<Object> mixer = FindObject("AudioMixManager")) aMixMgr = mixer->Get<AudioMixMgr>();

    // MusicRoutine takes the length of whatever it picks and divides by the list's size, so it
    // needs a list without nulls that is not empty.
    std::erase(musicList, nullptr);
    if (playMusic && !musicList.empty()) StartMusic();
    for (int slot = 0; slot < kPoolSize; ++slot)
        audioObject.at(slot) = {MakeSource("AudioSource" + std::to_string(slot), &AudioMixMgr::voiceGrp)};
    AudioListener::volume = options::kSfx.Value();

    if (!instance) instance = this;
    // Comes after the pool is filled and the instance is set, as PlayAmbianceSound does nothing
    // without an instance.
    if (options::kAmbientSounds.IsStored() && options::kAmbientSounds.IsOn()) PlayAmbianceSound();
    options::onSavedE.Subscribe(this, &AudioManager::OnOptionsSaved);
}

void AudioManager::OnOptionsSaved() {
    AudioListener::volume = options::kSfx.Value();
    // If the ambience is not playing, the search gives the end, whose index StopSound rejects as
    // out of range. If it is playing and still wanted, it is left to run on rather than started
    // twice.
    const auto ambience = std::ranges::find_if(
        audioObject, [this](const AudioObject& slot) { return slot.inUse && slot.source->clip == ambienceClip; });
    if (!options::kAmbientSounds.IsOn()) StopSound(static_cast<int>(ambience - audioObject.begin()));
    else if (ambience == audioObject.end()) PlayAmbianceSound();
}

void AudioManager::OnEnable() {
    GameControlQN::onBattleEndE.Subscribe(this, &AudioManager::OnGameOver);
    GameControlQN::onNewRoundE.Subscribe(this, [](int round) { PlayNewRoundSound(round); });
}

void AudioManager::OnDisable() {
    GameControlQN::onBattleEndE.Unsubscribe(this);
    GameControlQN::onNewRoundE.Unsubscribe(this);
}

// A sound set on the hub replaces the manager's own; one left empty there keeps it.
void AudioManager::OnStart() {
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (!hub) return;
    if (hub->footStepMgr) hub->footStepMgr->ground = int(groundType);
    if (hub->overRideGameWon) gameWonSound = hub->overRideGameWon;
    if (hub->overRideGameLost) gameLostSound = hub->overRideGameLost;
    if (hub->overRideNewRound) newRoundSound = hub->overRideNewRound;
}

// Every source stays under the manager: under a unit or a camera it would fall silent with it.
Ref<AudioSource> AudioManager::MakeSource(std::string name, MixerGroup AudioMixMgr::*group) {
    const Ref<AudioSource> source = Object::Create(std::move(name), object())->Add<AudioSource>();
    Route(*source, group);
    return source;
}

// Without a mixer, a group or a setting for that group, the source stays on the group it already
// has.
void AudioManager::Route(AudioSource& source, MixerGroup AudioMixMgr::*group) const {
    if (aMixMgr && group && (*aMixMgr).*group != MixerGroup::None) source.group = (*aMixMgr).*group;
}

int AudioManager::PlaySound(Asset<AudioClip> clip) { return Play(clip, {.group = &AudioMixMgr::sfxGrp}); }

int AudioManager::PlaySound(Asset<AudioClip> clip, Vec3 pos) { return Play(clip, {.position = pos}); }

int AudioManager::PlaySound(Asset<AudioClip> clip, Ref<Object> srcT) {
    return Play(clip, {.group = &AudioMixMgr::voiceGrp, .position = PlaceOf(srcT)});
}

int AudioManager::PlaySoundLoop(Asset<AudioClip> clip, Ref<Object> srcT) {
    return Play(clip, {.loop = true, .position = PlaceOf(srcT)});
}

int AudioManager::PlayAmbianceLoop(Asset<AudioClip> clip) {
    return Play(clip, {.group = &AudioMixMgr::musicGrp, .loop = true});
}

int AudioManager::PlayFootStepLoop(Asset<AudioClip> clip) {
    return Play(clip, {.group = &AudioMixMgr::moveGrp, .loop = true, .isFootstep = true});
}

int AudioManager::PlayFootStepSingle(Asset<AudioClip> clip) {
    return Play(clip, {.group = &AudioMixMgr::moveGrp, .isFootstep = true});
}

// Returns the slot's number, or kNoSound for an empty clip or when loops hold every slot. A slot
// is reused, so all the settings of its last sound that matter here are written again before it
// plays.
int AudioManager::Play(Asset<AudioClip> clip, const Playback& playback) {
    if (!clip) return kNoSound;
    // Must precede the search for a slot, since waking the manager is what fills the pool.
    Init();
    const int ID = FindSlot();
    if (ID == kNoSound) return kNoSound;

    AudioObject& slot = audioObject.at(ID);
    slot.inUse = true;
    // Marks this use of the slot, so that the timer of an earlier sound can tell that the slot has
    // passed on.
    ++slot.uses;
    AudioSource& source = *slot.source;
    source.object().SetPosition(playback.position);
    source.clip = clip;
    source.loop = playback.loop;
    // Footsteps are capped when they start: a listener volume of 0.8 gives 0.4, and one of 0.25
    // stays 0.25.
    source.volume = playback.isFootstep ? std::min(AudioListener::volume, kLoudestFootstep) : 1;
    instance->Route(source, playback.group);
    source.Play();
    if (!playback.loop) instance->StartRoutine(instance->ClearAudioObject(ID, clip->Length()));
    return ID;
}

/// The first free slot, or else the first that plays a one-shot: a loop that was cut would never come back.
int AudioManager::FindSlot() {
    auto* found = std::ranges::find(audioObject, false, &AudioObject::inUse);
    if (found == audioObject.end())
        found = std::ranges::find_if(audioObject, [](const AudioObject& slot) { return !slot.source->loop; });
    return found == audioObject.end() ? kNoSound : int(found - audioObject.begin());
}

// Frees the slot only if it still belongs to the same use. Say a three-second clip starts as use 5
// and the slot is taken over after one second as use 6: the first timer then finds 6 instead of 5
// and leaves the new sound's slot alone.
Routine AudioManager::ClearAudioObject(int ID, float duration) {
    const int use = audioObject.at(ID).uses;
    co_await Seconds(duration);
    if (audioObject.at(ID).uses == use) audioObject.at(ID).inUse = false;
}

// The number names a slot, not a sound. A loop keeps its slot until this call, but a one-shot's
// may have gone to another sound by then, so stop a one-shot only while it is known to be playing.
void AudioManager::StopSound(int ID) {
    if (!HasIndex(audioObject, ID) || !audioObject.at(ID).source) return;
    AudioObject& slot = audioObject.at(ID);
    slot.inUse = false;
    slot.source->Stop();
    slot.source->clip = nullptr;
}

void AudioManager::PlayGameWonSound() {
    if (instance) PlaySound(instance->gameWonSound);
}

void AudioManager::PlayGameLostSound() {
    if (instance) PlaySound(instance->gameLostSound);
}

void AudioManager::PlayActionFailedSound() {
    if (instance) PlaySound(instance->actionFailedSound);
}

void AudioManager::PlayNewRoundSound(int /*round*/) {
    // The first round passes in silence. The test reads the battle's own counter, not the event's
    // argument.
    if (instance && GameControlQN::roundCounter != 1) PlaySound(instance->newRoundSound);
}

void AudioManager::PlayAmbianceSound() {
    if (instance) PlayAmbianceLoop(instance->ambienceClip);
}

void AudioManager::OnGameOver(int vicFactionID) {
    // A battle that never had a player faction counts as won. The outcome is settled here, before
    // the delay.
    StartRoutine(PlayFinalAudio(!GameControlQN::playerFactionExisted || GameControlQN::IsPlayerFaction(vicFactionID)));
}

Routine AudioManager::PlayFinalAudio(bool playerWon) {
    co_await Seconds(kFinalCueDelay);
    if (playerWon) PlayGameWonSound();
    else PlayGameLostSound();
}

void AudioManager::SetSFXVolume(float val) {
    AudioListener::volume = val;
    StoreVolume(options::kSfx, val);
}

void AudioManager::SetMusicVolume(float val) {
    if (!instance || !instance->musicSource) return;
    instance->musicSource->volume = val;
    StoreVolume(options::kMusic, val);
}

// The live source has the last word. Without one the value read on waking serves, and without a
// manager the stored option.
float AudioManager::GetMusicVolume() {
    if (!instance) return options::kMusic.Value();
    return instance->musicSource ? instance->musicSource->volume : instance->initialMusicVolume;
}

void AudioManager::SetMusicSourceToListener(Ref<Object> lisT) {
    if (!instance) return;
    instance->listenerT = lisT;
    if (instance->musicSource) instance->musicSource->object().SetPosition(PlaceOf(lisT));
}

void AudioManager::StartMusic() {
    musicSource = MakeSource("MusicSource", &AudioMixMgr::musicGrp);
    musicSource->object().SetPosition(PlaceOf(listenerT));
    musicSource->loop = true;
    musicSource->volume = initialMusicVolume;
    // Keeps SetSFXVolume, which sets the listener's volume, from changing the music too.
    musicSource->ignoreListenerVolume = true;
    StartRoutine(MusicRoutine());
}

Routine AudioManager::MusicRoutine() {
    while (true) {
        const Asset<AudioClip> track = shuffle ? PickSound(musicList) : musicList.at(currentTrackID);
        // Wraps round at the end: three tracks play as 0, 1, 2, 0. A list of one picks the same
        // track each time, and the source simply loops on.
        if (!shuffle) currentTrackID = (currentTrackID + 1) % Count(musicList);
        // The source loops by itself; restarting the same track would cut it short in a sped-up battle.
        if (track != musicSource->clip) {
            musicSource->clip = track;
            musicSource->Play();
        }
        co_await Seconds(track->Length());
    }
}

} // namespace sixfold
