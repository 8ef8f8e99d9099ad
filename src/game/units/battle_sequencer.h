#pragma once

#include "engine/audio/audio_source.h"

namespace sixfold {

class UnitQN;
class UnitQNAudio;

/// Beside a figure's animator or clip player: receives the events of its clips. In a battle they sound through the
/// unit and release the attack routines; in the main menu they sound through the sequencer's own sources.
class BattleSequencer final : public Component {
public:
    static void Describe(Schema<BattleSequencer>& schema);

    void PlayLoadArrow();
    void PlayBowShoot();
    void PlayBowDraw();
    void PlayDrawArrow();
    void PlayDefend();
    void PlayTurn();
    void PlayFoley();

    void PlayMeleeSwoosh();
    void PlayBodyDrop();
    void PlayFootStep();

    // Only in the menu.
    void PlayAttackShout() { PlayInMenu(attackShoutsMM); }
    void PlayAttackHurt() { PlayInMenu(hurtSoundsMM); }
    void PlayAttackImpact() { PlayInMenu(damageImpactMM); }
    void PlayCastingSound() { PlayInMenu(castingSoundsMM); }
    void ShowHeavyBlood() { ShowInMenu(heavyBloodEffects); }
    void ShowLightBlood() { ShowInMenu(lightBloodEffects); }
    void EmitMenuParticle() { ShowInMenu({menuParticleObj}); }

    void ShowHandEffect();
    /// The blow lands or the shot leaves: the waiting attack routine may go on.
    void ReleaseWaitForHit();
    void ReleaseWaitForShoot() { ReleaseWaitForHit(); }

    bool isActive = true;
    /// Left empty, it is the unit that the figure belongs to.
    Ref<UnitQN> thisUnit;
    Ref<Object> handEffectObj;
    bool showEffects = false;

    bool isMainMenu = false;
    std::vector<Ref<AudioSource>> AudioSrcMain;
    SoundList meleeSwooshMM, damageImpactMM, attackShoutsMM, castingSoundsMM, hurtSoundsMM, bodyDropsMM, footStepsMM;
    std::vector<Ref<Object>> heavyBloodEffects, lightBloodEffects;
    Ref<Object> menuParticleObj;

private:
    using UnitSound = void (UnitQNAudio::*)() const;

    void OnWake() override;
    void OnStart() override;
    void PlayInBattle(UnitSound sound);
    void PlayInMenu(const SoundList& sounds);
    void PlayInEither(UnitSound sound, const SoundList& menuSounds);
    void ShowInMenu(const std::vector<Ref<Object>>& effects) const;
};

} // namespace sixfold
