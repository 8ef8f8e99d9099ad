/*
 * Gives scene objects small behaviours of their own: bobbing, spinning, drifting, timed removal,
 * random variation, a staged laser and level effects. Components set themselves up when they wake
 * or start, and many then work frame by frame on the object they sit on. Random choices come from
 * Decor. Longer sequences run as routines that wait between steps; in RandomRotate the routine
 * picks a target and OnFrame carries it out.
 */
#include "game/frontend/scene_effects.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<Hover, IconSpin, ParralaxItem, AnimatedUVs, SelfDestroy, SelfDestruct, MaintainYRotation,
                         PlayTeleportParticle, WeaponRandomizer, RandomlyEnableItem, RandomizeStartAnim,
                         TurnOffParticle, TurnOnParticle, RandomRotate, Rotate, OrbitBeamLaser,
                         SelectionBases_EffectList>
    registered;

// Multiplying on the right turns the object about its own axis as it stands now. A zero axis has
// no direction to normalise and means no turn. The result is normalised again so that rounding
// errors do not build up over many frames.
void TurnAboutOwnAxis(Object& object, Vec3 axis, float angle) {
    if (axis == Vec3{}) return;
    object.SetLocalRotation((object.LocalRotation() * Quat::AroundAxis(axis.Normalized(), angle)).Normalized());
}

// The list must not be empty; both callers check that first. The chosen item is switched on after
// all are off, so it ends up active whatever was showing before.
void ShowOneOf(const std::vector<Ref<Object>>& items) {
    const Ref<Object> chosen = Decor::Pick(items);
    for (const Ref<Object> item : items) item->SetActive(false);
    chosen->SetActive(true);
}

} // namespace

void Hover::Describe(Schema<Hover>& schema) {
    schema.Field("speed", &Hover::speed).Field("magnitude", &Hover::magnitude);
}

namespace {

/// Bobbing and spinning ornaments may be drawn at the lower rate of idle motion.
void MarkIdling(Object& object) {
    // Inactive parts are included so that those switched on later carry the mark too.
    for (const Ref<MeshRenderer>& renderer : object.GetAllInTree<MeshRenderer>(Include::Inactive))
        renderer->idlesInPlace = true;
}

} // namespace

void Hover::OnStart() {
    // A random phase keeps neighbouring objects from bobbing in step.
    offset = Decor::Range(-5.0F, 5.0F);
    MarkIdling(object());
}

void Hover::OnFrame() {
    // The sine is a velocity, not a position, so other code can move the object at the same time.
    // The full height of the bob is 2 * magnitude / speed: with magnitude 1 and speed 2 it is 1
    // unit.
    const auto swing = static_cast<float>(std::sin(speed * Clock::Time() + offset));
    object().SetPosition(object().Position() + object().Up() * (magnitude * swing * Clock::DeltaTime()));
}

void IconSpin::Describe(Schema<IconSpin>& schema) { schema.Field("mRotationSpeed", &IconSpin::mRotationSpeed); }

void IconSpin::OnStart() { MarkIdling(object()); }

void IconSpin::OnFrame() {
    // Multiplying on the left turns about the parent's vertical axis, so a tilted icon keeps its
    // tilt. mRotationSpeed is the angle for one frame.
    object().SetLocalRotation((Quat::Euler(0, mRotationSpeed, 0) * object().LocalRotation()).Normalized());
}

void ParralaxItem::Describe(Schema<ParralaxItem>& schema) {
    schema.Field("minDirection", &ParralaxItem::minDirection)
        .Field("maxDirection", &ParralaxItem::maxDirection)
        .Field("rotationAxis", &ParralaxItem::rotationAxis)
        .Field("rotationSpeed", &ParralaxItem::rotationSpeed);
}

void ParralaxItem::OnStart() {
    // The three components are drawn separately and only once, so the object then drifts in a
    // straight line at constant speed.
    direction = {Decor::Range(minDirection.x, maxDirection.x), Decor::Range(minDirection.y, maxDirection.y),
                 Decor::Range(minDirection.z, maxDirection.z)};
}

void ParralaxItem::OnFrame() {
    object().SetPosition(object().Position() + direction * Clock::DeltaTime());
    TurnAboutOwnAxis(object(), rotationAxis, rotationSpeed * Clock::DeltaTime());
}

void AnimatedUVs::Describe(Schema<AnimatedUVs>& schema) { schema.Field("scrollSpeed", &AnimatedUVs::scrollSpeed); }

void AnimatedUVs::OnStart() { rend = Get<MeshRenderer>(); }

void AnimatedUVs::OnFrame() {
    // Computed from the clock instead of being added up frame by frame: at scrollSpeed 0.5 the
    // offset is 1.5 when the clock reads 3 seconds. The vertical offset is held at 0.
    rend->OwnMaterial()->textureOffset = {static_cast<float>(Clock::Time() * scrollSpeed), 0};
}

void SelfDestroy::Describe(Schema<SelfDestroy>& schema) { schema.Field("timeToDestroy", &SelfDestroy::timeToDestroy); }

void SelfDestroy::OnStart() { Destroy(Ref<Object>(object()), timeToDestroy); }

void SelfDestruct::Describe(Schema<SelfDestruct>& schema) { schema.Field("destroyTime", &SelfDestruct::destroyTime); }

// Counts the time itself, unlike SelfDestroy, which hands its delay to Destroy once at the start.
void SelfDestruct::OnFrame() {
    time += Clock::DeltaTime();
    if (time > destroyTime) Destroy(Ref<Object>(object()));
}

void MaintainYRotation::OnWake() { startingRotation = object().Rotation().EulerAngles(); }

void MaintainYRotation::OnLateFrame() {
    // The X and Z angles go back to their starting values and only the turn about Y is kept. The
    // late step lets this correct what OnFrame methods did in the same frame.
    object().SetRotation(Quat::Euler(startingRotation.x, object().Rotation().EulerAngles().y, startingRotation.z));
}

void PlayTeleportParticle::Describe(Schema<PlayTeleportParticle>& schema) {
    schema.Field("spark", &PlayTeleportParticle::spark)
        .Field("smoke", &PlayTeleportParticle::smoke)
        .Field("teleport", &PlayTeleportParticle::teleport);
}

void PlayTeleportParticle::OnStart() {
    // The three effects belong together: if one is unassigned, none plays.
    if (!spark || !smoke || !teleport) return;
    for (const Ref<ParticleSystem> system : {spark, smoke, teleport}) system->Play();
}

void WeaponRandomizer::Describe(Schema<WeaponRandomizer>& schema) { schema.Field("items", &WeaponRandomizer::items); }

void WeaponRandomizer::OnStart() {
    if (!items.empty()) ShowOneOf(items);
}

void RandomlyEnableItem::Describe(Schema<RandomlyEnableItem>& schema) {
    schema.Field("itemsToRandomize", &RandomlyEnableItem::itemsToRandomize)
        .Field("enableRandomRotate", &RandomlyEnableItem::enableRandomRotate)
        .Field("modYposition", &RandomlyEnableItem::modYposition);
}

void RandomlyEnableItem::OnStart() {
    // An empty list also skips the random turn and the lift below.
    if (itemsToRandomize.empty()) return;
    ShowOneOf(itemsToRandomize);
    // Multiplied on the left, so the turn is about the world's vertical axis and an existing tilt
    // is kept.
    if (enableRandomRotate) object().SetRotation(Quat::Euler(0, Decor::Range(0.0F, 360.0F), 0) * object().Rotation());
    object().SetPosition(object().Position() + kUp * modYposition);
}

void RandomizeStartAnim::Describe(Schema<RandomizeStartAnim>& schema) {
    schema.Field("animBody", &RandomizeStartAnim::animBody).Field("makeBinary", &RandomizeStartAnim::makeBinary);
}

void RandomizeStartAnim::OnStart() {
    animBody->SetFloat("Blend", makeBinary ? static_cast<float>(Decor::Range(0, 2)) : Decor::Value());
}

void TurnOffParticle::Describe(Schema<TurnOffParticle>& schema) {
    schema.Field("particle", &TurnOffParticle::particle).Handler("turnOff", &TurnOffParticle::TurnOff);
}

void TurnOnParticle::Describe(Schema<TurnOnParticle>& schema) {
    schema.Field("particle", &TurnOnParticle::particle).Handler("turnOn", &TurnOnParticle::TurnOn);
}

void RandomRotate::Describe(Schema<RandomRotate>& schema) {
    schema.Field("rotateAxis", &RandomRotate::rotateAxis)
        .Field("min", &RandomRotate::min)
        .Field("max", &RandomRotate::max)
        .Field("unit", &RandomRotate::unit);
}

void RandomRotate::OnStart() { StartRoutine(RotateRoutine()); }

bool RandomRotate::IsUnitActing() const { return unit && unit->InAction(); }

// Only picks targets; OnFrame does the turning. The first wait is random so that several objects
// do not start together. While the unit acts, no new target is chosen and the routine looks again
// every 1 to 3 seconds.
Routine RandomRotate::RotateRoutine() {
    static constexpr std::array kAxes{kRight, kUp, kForward};
    co_await Seconds(Decor::Range(1.0F, 5.0F));
    while (true) {
        while (IsUnitActing()) co_await Seconds(Decor::Range(1.0F, 3.0F));
        rotateSpeed = static_cast<float>(Decor::Range(3, 6));
        // rotateAxis selects right for 0, up for 1 and forward for 2; at() throws on anything
        // else. The angle is measured from the unrotated local pose, not from the current one, so
        // successive turns do not add up.
        targetRot = Quat::AroundAxis(kAxes.at(static_cast<std::size_t>(rotateAxis)), Decor::Range(min, max));
        co_await Seconds(Decor::Range(3.0F, 6.0F));
    }
}

void RandomRotate::OnFrame() {
    // During an action the target follows the current pose, so the object does not swing back to
    // an old target when the action ends. Otherwise each frame covers a share of the angle left:
    // at speed 5 and a 0.02 second frame that is a tenth, which slows the turn towards its end.
    if (IsUnitActing()) targetRot = object().LocalRotation();
    else object().SetLocalRotation(Slerp(object().LocalRotation(), targetRot, Clock::DeltaTime() * rotateSpeed));
}

void Rotate::Describe(Schema<Rotate>& schema) {
    schema.Field("randomSpeed", &Rotate::randomSpeed)
        .Field("rotateSpeed", &Rotate::rotateSpeed)
        .Field("isCharScreen", &Rotate::isCharScreen);
    schema.Handler("OnLeftPress", &Rotate::OnLeftPress)
        .Handler("OnLeftRelease", &Rotate::OnLeftRelease)
        .Handler("OnRightPress", &Rotate::OnRightPress)
        .Handler("OnRightRelease", &Rotate::OnRightRelease)
        .Handler("ResetRotation", &Rotate::ResetRotation);
}

void Rotate::OnStart() { startRotation = object().Rotation(); }

void Rotate::OnFrame() {
    constexpr float kDrift = 4, kFastest = 5;
    if (isCharScreen) {
        // Equal flags, neither or both, cancel out and the object stands still.
        if (rotateLeft != rotateRight) TurnAboutOwnAxis(object(), kUp, rotateLeft ? rotateSpeed : -rotateSpeed);
        return;
    }
    TurnAboutOwnAxis(object(), kUp, rotateSpeed);
    // The speed wanders by at most 4 per second and stays within -5 to 5, so it can pass through 0
    // and reverse the spin. A 0.02 second frame changes it by no more than 0.08.
    if (randomSpeed)
        rotateSpeed = Clamp(rotateSpeed + Clock::DeltaTime() * Decor::Range(-kDrift, kDrift), -kFastest, kFastest);
}

void OrbitBeamLaser::Describe(Schema<OrbitBeamLaser>& schema) {
    schema.Field("LaserEffects", &OrbitBeamLaser::LaserEffects)
        .Field("LaserSparks", &OrbitBeamLaser::LaserSparks)
        .Field("LaserSmoke", &OrbitBeamLaser::LaserSmoke)
        .Field("LaserChargeAudio", &OrbitBeamLaser::LaserChargeAudio)
        .Field("LaserAudio", &OrbitBeamLaser::LaserAudio)
        .Field("LaserStopAudio", &OrbitBeamLaser::LaserStopAudio)
        .Field("LaserChargeBeam", &OrbitBeamLaser::LaserChargeBeam)
        .Field("SmokeAndSparks", &OrbitBeamLaser::SmokeAndSparks)
        .Field("ScorchMark", &OrbitBeamLaser::ScorchMark)
        .Field("UnEnding", &OrbitBeamLaser::UnEnding);
}

void OrbitBeamLaser::OnStart() {
    // Firing and charging effects are switched off first, because the scene may have left them on.
    SetFiring(false);
    LaserChargeBeam->SetActive(false);
    SmokeAndSparks->SetActive(false);
    // Off and then on again, so that it is activated afresh even if it was already on.
    SmokeAndSparks->SetActive(true);
    ScorchMarkClone = Instantiate(ScorchMark);
    LaserChargeAudio->Stop();
    LaserStopAudio->Stop();
    LaserChargeFlag = 0;
    LaserChargeAudio->Play();
    LaserChargeBeam->SetActive(true);
    StartRoutine(LaserChargeWait());
}

void OrbitBeamLaser::SetFiring(bool firing) {
    LaserEffects->SetActive(firing);
    LaserSparks->SetEmitting(firing);
    LaserSmoke->SetEmitting(firing);
    if (firing) LaserAudio->Play();
    else LaserAudio->Stop();
}

// Charges for 1.4 seconds, fires for 5 and shuts down after about 6.4. With UnEnding the routine
// ends after the firing step, so the beam stays on.
Routine OrbitBeamLaser::LaserChargeWait() {
    constexpr float kChargeTime = 1.4F, kBeamTime = 5;
    co_await Seconds(kChargeTime);
    // A flag changed during the charge keeps the beam from firing, though the shutdown below still
    // runs unless UnEnding is set.
    if (LaserChargeFlag == 0) {
        SetFiring(true);
        ScorchMark->SetActive(true);
    }
    if (UnEnding) co_return;
    co_await Seconds(kBeamTime);
    LaserChargeFlag = 1;
    SetFiring(false);
    LaserStopAudio->Play();
    LaserChargeBeam->SetActive(false);
}

void SelectionBases_EffectList::Describe(Schema<SelectionBases_EffectList>& schema) {
    schema.Field("IsActive", &SelectionBases_EffectList::IsActive)
        .Field("LevelTemplates", &SelectionBases_EffectList::LevelTemplates)
        .Field("LevelUpdateTemplate", &SelectionBases_EffectList::LevelUpdateTemplate)
        .Field("InstantiatePoint", &SelectionBases_EffectList::InstantiatePoint);
    schema.Handler("LevelUp", &SelectionBases_EffectList::LevelUp);
}

Ref<Object> SelectionBases_EffectList::Spawn(Ref<Object> source) const {
    return Instantiate(source, InstantiatePoint->Position(), InstantiatePoint->Rotation());
}

// Back at level 0 with IsSpawned cleared, the next frame with IsActive set replaces whatever
// instance is left over.
void SelectionBases_EffectList::OnEnable() {
    level = 0;
    IsSpawned = false;
}

void SelectionBases_EffectList::OnFrame() {
    if (!IsActive || IsSpawned) return;
    // One request gives one instance; LevelUp and OnEnable clear this to ask for another.
    IsSpawned = true;
    Destroy(levelInstance);
    levelInstance = Spawn(LevelTemplates.at(level));
}

// Only asks for the new level: OnFrame swaps the instance, and not until IsActive is set. The
// level runs 0, 1, 2 and back to 0, so LevelTemplates needs three entries. The flourish is a
// separate object, removed after 5 seconds.
void SelectionBases_EffectList::LevelUp() {
    constexpr int kLevels = 3;
    constexpr float kFlourishTime = 5;
    Destroy(Spawn(LevelUpdateTemplate), kFlourishTime);
    IsSpawned = false;
    level = (level + 1) % kLevels;
}

} // namespace sixfold
