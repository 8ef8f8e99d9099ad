#pragma once

#include <vector>

#include "engine/core/component.h"

// Small behaviours that content puts on decorative objects.
namespace sixfold {

class Animator;
class AudioSource;
class MeshRenderer;
class ParticleSystem;
class UnitQN;

/// Bobs along its own up axis.
class Hover final : public Component {
public:
    static void Describe(Schema<Hover>& schema);

    float offset = 0;
    float speed = 3.5F;
    float magnitude = 1;

protected:
    void OnStart() override;
    void OnFrame() override;
};

class IconSpin final : public Component {
public:
    static void Describe(Schema<IconSpin>& schema);

    float mRotationSpeed = 0.5F; ///< Degrees per frame.

protected:
    void OnStart() override;
    void OnFrame() override;
};

/// Drifts in a direction drawn at its start, turning as it goes.
class ParralaxItem final : public Component {
public:
    static void Describe(Schema<ParralaxItem>& schema);

    Vec3 minDirection;
    Vec3 maxDirection;
    Vec3 rotationAxis;
    float rotationSpeed = 0;
    Vec3 direction;

protected:
    void OnStart() override;
    void OnFrame() override;
};

/// Scrolls the pattern of its object's material.
class AnimatedUVs final : public Component {
public:
    static void Describe(Schema<AnimatedUVs>& schema);

    float scrollSpeed = 0.5F;
    Ref<MeshRenderer> rend;

protected:
    void OnStart() override;
    void OnFrame() override;
};

/// Destroys its object a while after it starts, whatever becomes of the object meanwhile.
class SelfDestroy final : public Component {
public:
    static void Describe(Schema<SelfDestroy>& schema);

    float timeToDestroy = 2;

protected:
    void OnStart() override;
};

/// Destroys its object once that has been active for long enough.
class SelfDestruct final : public Component {
public:
    static void Describe(Schema<SelfDestruct>& schema);

    float destroyTime = 3;
    float time = 0;

protected:
    void OnFrame() override;
};

/// Follows its parent's turning about the vertical only.
class MaintainYRotation final : public Component {
public:
    Vec3 startingRotation;

protected:
    void OnWake() override;
    void OnLateFrame() override;
};

class PlayTeleportParticle final : public Component {
public:
    static void Describe(Schema<PlayTeleportParticle>& schema);

    Ref<ParticleSystem> spark;
    Ref<ParticleSystem> smoke;
    Ref<ParticleSystem> teleport;

protected:
    void OnStart() override;
};

/// Shows one of its items.
class WeaponRandomizer final : public Component {
public:
    static void Describe(Schema<WeaponRandomizer>& schema);

    std::vector<Ref<Object>> items;

protected:
    void OnStart() override;
};

/// Shows one of its items, and can turn and raise itself as well.
class RandomlyEnableItem final : public Component {
public:
    static void Describe(Schema<RandomlyEnableItem>& schema);

    std::vector<Ref<Object>> itemsToRandomize;
    bool enableRandomRotate = false;
    float modYposition = 0;

protected:
    void OnStart() override;
};

/// Keeps figures that stand side by side from idling in step.
class RandomizeStartAnim final : public Component {
public:
    static void Describe(Schema<RandomizeStartAnim>& schema);

    Ref<Animator> animBody;
    bool makeBinary = false;

protected:
    void OnStart() override;
};

class TurnOffParticle final : public Component {
public:
    static void Describe(Schema<TurnOffParticle>& schema);
    void TurnOff() const { particle->SetActive(false); }

    Ref<Object> particle;
};

class TurnOnParticle final : public Component {
public:
    static void Describe(Schema<TurnOnParticle>& schema);
    void TurnOn() const { particle->SetActive(true); }

    Ref<Object> particle;
};

/// Looks about at random, and holds still while its unit acts.
class RandomRotate final : public Component {
public:
    enum class Axis { X, Y, Z };

    static void Describe(Schema<RandomRotate>& schema);

    Axis rotateAxis = Axis::X;
    float min = -30;
    float max = 30;
    Ref<UnitQN> unit;
    Quat targetRot;
    float rotateSpeed = 0;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Routine RotateRoutine();
    bool IsUnitActing() const;
};

/// A display piece that turns by itself or, on a character screen, while one of two buttons is held.
class Rotate final : public Component {
public:
    static void Describe(Schema<Rotate>& schema);

    void OnLeftPress() { rotateLeft = true; }
    void OnLeftRelease() { rotateLeft = false; }
    void OnRightPress() { rotateRight = true; }
    void OnRightRelease() { rotateRight = false; }
    void ResetRotation() { object().SetRotation(startRotation); }

    bool randomSpeed = true;
    float rotateSpeed = 5; ///< Degrees per frame.
    bool isCharScreen = false;
    bool rotateLeft = false;
    bool rotateRight = false;
    Quat startRotation;

protected:
    void OnStart() override;
    void OnFrame() override;
};

/// A beam from the sky that charges, fires and, unless `UnEnding`, stops.
class OrbitBeamLaser final : public Component {
public:
    static void Describe(Schema<OrbitBeamLaser>& schema);

    Ref<Object> LaserEffects;
    Ref<ParticleSystem> LaserSparks;
    Ref<ParticleSystem> LaserSmoke;
    Ref<AudioSource> LaserChargeAudio;
    Ref<AudioSource> LaserAudio;
    Ref<AudioSource> LaserStopAudio;
    Ref<Object> LaserChargeBeam;
    Ref<Object> SmokeAndSparks;
    Ref<Object> ScorchMark;
    Ref<Object> ScorchMarkClone;
    int LaserChargeFlag = 0;
    bool UnEnding = false;

protected:
    void OnStart() override;

private:
    Routine LaserChargeWait();
    void SetFiring(bool firing);
};

/// Shows the effect of its level at a point; the levels go round 0, 1, 2.
class SelectionBases_EffectList final : public Component {
public:
    static void Describe(Schema<SelectionBases_EffectList>& schema);

    void LevelUp();

    bool IsActive = true;
    std::vector<Ref<Object>> LevelTemplates;
    Ref<Object> LevelUpdateTemplate;
    Ref<Object> InstantiatePoint;
    int level = 0;
    bool IsSpawned = false;
    Ref<Object> levelInstance;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    Ref<Object> Spawn(Ref<Object> source) const;
};

} // namespace sixfold
