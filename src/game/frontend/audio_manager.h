#pragma once

#include <array>

#include "engine/audio/audio_source.h"

namespace sixfold {

/// What a scene's floor is made of; picks footstep sounds and dust.
enum class GroundType { sand, mud, stone, metal };

/// On the object "AudioMixManager": the scene's mixer groups. `None` leaves a sound's routing as it was.
class AudioMixMgr final : public Component {
public:
    static void Describe(Schema<AudioMixMgr>& schema);

    MixerGroup musicGrp = MixerGroup::Music;
    MixerGroup sfxGrp = MixerGroup::Effects;
    MixerGroup voiceGrp = MixerGroup::Voice;
    MixerGroup moveGrp = MixerGroup::Movement;
};

/// One slot of the sound manager's pool.
struct AudioObject {
    Ref<AudioSource> source;
    bool inUse = false;
    /// Counts the sounds that have taken the slot, so that a release can tell whether its own still has it.
    int uses = 0;
};

/// A scene's sounds and music. The play operations make a manager where the scene has none, and return the ID that
/// `StopSound` takes; an unset clip plays nothing and gives `kNoSound`.
class AudioManager final : public Component {
public:
    static constexpr int kPoolSize = 20;
    static constexpr int kNoSound = -1;

    static inline Ref<AudioManager> instance;
    static inline std::array<AudioObject, kPoolSize> audioObject;

    static void Describe(Schema<AudioManager>& schema);
    static void Init();

    static int PlaySound(Asset<AudioClip> clip);
    static int PlaySound(Asset<AudioClip> clip, Vec3 pos);
    /// A voice of the object `srcT`.
    static int PlaySound(Asset<AudioClip> clip, Ref<Object> srcT);
    static int PlaySoundLoop(Asset<AudioClip> clip, Ref<Object> srcT = nullptr);
    static int PlayAmbianceLoop(Asset<AudioClip> clip);
    static int PlayFootStepLoop(Asset<AudioClip> clip);
    static int PlayFootStepSingle(Asset<AudioClip> clip);
    static void StopSound(int ID);

    // The scene's cues; silent without a manager or a clip.
    static void PlayGameWonSound();
    static void PlayGameLostSound();
    static void PlayActionFailedSound();
    static void PlayNewRoundSound(int round);
    static void PlayAmbianceSound();

    /// The setters also store the volume in the preferences; the music's does nothing in a scene without music.
    static void SetSFXVolume(float val);
    static float GetSFXVolume() { return AudioListener::volume; }
    static void SetMusicVolume(float val);
    static float GetMusicVolume();
    static void SetMusicSourceToListener(Ref<Object> lisT);

    SoundList musicList;
    Asset<AudioClip> ambienceClip;
    bool playMusic = true;
    bool shuffle = false;
    float initialMusicVolume = 0.5F;
    int currentTrackID = 0;
    Ref<AudioSource> musicSource;
    Ref<Object> listenerT;
    Asset<AudioClip> gameWonSound;
    Asset<AudioClip> gameLostSound;
    Asset<AudioClip> newRoundSound;
    GroundType groundType = GroundType::sand;
    Asset<AudioClip> actionFailedSound;
    Ref<AudioMixMgr> aMixMgr;

private:
    struct Playback {
        MixerGroup AudioMixMgr::*group = nullptr;
        bool loop = false;
        bool isFootstep = false;
        Vec3 position;
    };

    void OnWake() override;
    void OnOptionsSaved();
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    static int Play(Asset<AudioClip> clip, const Playback& playback);
    static int FindSlot();
    Ref<AudioSource> MakeSource(std::string name, MixerGroup AudioMixMgr::*group);
    void Route(AudioSource& source, MixerGroup AudioMixMgr::*group) const;
    void StartMusic();
    void OnGameOver(int vicFactionID);

    Routine MusicRoutine();
    Routine ClearAudioObject(int ID, float duration);
    Routine PlayFinalAudio(bool playerWon);
};

} // namespace sixfold
