/*
 * Moves a shot to its target in one of four ways and then delivers its attack or ability. The
 * public `Shoot` overloads record the target and scatter the aim, then meet in `Shoot(AttackPtr)`,
 * which starts the routine for the shot's type. Each of those routines ends in `Hit`, where the
 * impact, the removal and the delivery happen. The aim point is fixed at launch, so a target that
 * moves meanwhile is not followed.
 */
#include "game/units/shoot_object_qn.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/render/line_renderer.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

// A flight ends once the shot is nearer to its aim point than this.
constexpr float kHitDistance = 0.15F;
/// After this long a shot gives up its arc and heads straight for the target.
constexpr float kArcTime = 3.5F;
/// Nearer than this a missile has no room to weave.
constexpr int kMinMissileTiles = 6;
// Limit in degrees for a missile's launch pitch, applied after its random part is added.
constexpr float kMaxMissilePitch = 40;
// Speed factor at launch. It falls to 1 in about a sixth of a second, at `kBoostsPerSecond`.
constexpr float kMissileBoost = 2.5F;
constexpr float kBoostsPerSecond = 6;

const RegisterComponents<ShootObjectQN> registered;

/// `spread` is a share of a tile.
Vec3 Scatter(float spread) {
    // The height is only ever raised, and by half as much, so the aim does not sink below the
    // given point. With tiles of size 2 and a spread of 0.25, x and z shift by up to 0.5 either
    // way and y by 0 to 0.25.
    const float reach = GridManager::GetTileSize() * spread;
    return {Random::Range(-reach, reach), Random::Range(0.0F, reach / 2), Random::Range(-reach, reach)};
}

} // namespace

void ShootObjectQN::Describe(Schema<ShootObjectQN>& schema) {
    schema.Field("type", &ShootObjectQN::type)
        .Field("speed", &ShootObjectQN::speed)
        .Field("maxShootAngle", &ShootObjectQN::maxShootAngle)
        .Field("maxShootRange", &ShootObjectQN::maxShootRange)
        .Field("shootAngleDev", &ShootObjectQN::shootAngleDev)
        .Field("shootAngleY", &ShootObjectQN::shootAngleY)
        .Field("missileInitialBoost", &ShootObjectQN::missileInitialBoost)
        .Field("beamDuration", &ShootObjectQN::beamDuration)
        .Field("beamLength", &ShootObjectQN::beamLength)
        .Field("lineRenderer", &ShootObjectQN::lineRenderer)
        .Field("effectDuration", &ShootObjectQN::effectDuration)
        .Field("shootEffect", &ShootObjectQN::shootEffect)
        .Field("attachShootEffect", &ShootObjectQN::attachShootEffect)
        .Field("hitEffect", &ShootObjectQN::hitEffect)
        .Field("showHitEffectWhenMissed", &ShootObjectQN::showHitEffectWhenMissed);
}

void ShootObjectQN::Shoot(Ref<UnitQN> target, AttackPtr attack, bool missed) {
    attMissed = missed;
    // A miss is aimed up to half a tile off, a hit up to an eighth, so the two can be told apart
    // by sight.
    offsetPos = Scatter(missed ? 0.5F : 0.125F);
    targetUnit = target;
    if (target) {
        targetPos = target->GetTargetT()->Position() + offsetPos;
        targetTile = target->occupiedTile;
    }
    Shoot(std::move(attack));
}

// Needs a tile, though the tile may be empty of units. The unit and tile set here survive the call
// below, which replaces just the position and the list of tiles.
void ShootObjectQN::Shoot(Ref<Tile> target, AttackPtr attack) {
    targetUnit = target->unit;
    targetTile = target;
    Shoot(target->pos, {}, std::move(attack));
}

// Does not set `targetTile`. If that is null, the distance test for missiles does not apply.
void ShootObjectQN::Shoot(Vec3 position, TileList allTargets, AttackPtr attack) {
    offsetPos = Scatter(0.25F);
    targetPos = position + offsetPos;
    targetTileList = std::move(allTargets);
    Shoot(std::move(attack));
}

void ShootObjectQN::Shoot(AttackPtr attack) {
    attInstance = std::move(attack);
    // Changes the component's own type, so that `Fly` and `Hit` also treat the shot as a
    // projectile.
    if (type == ShootObjectType::Missile && IsTooCloseForMissile()) type = ShootObjectType::Projectile;
    switch (type) {
    case ShootObjectType::Projectile: StartRoutine(ProjectileRoutine()); break;
    case ShootObjectType::Missile: StartRoutine(MissileRoutine()); break;
    case ShootObjectType::Beam: StartRoutine(BeamRoutine()); break;
    case ShootObjectType::Effect: StartRoutine(EffectRoutine()); break;
    }
}

// The distance counts in tiles from the shooter's tile. If either end is unknown, the answer is no
// and the missile remains one.
bool ShootObjectQN::IsTooCloseForMissile() const {
    const Ref<Tile> origin = attInstance && attInstance->srcUnit ? attInstance->srcUnit->occupiedTile : nullptr;
    return origin && targetTile && GridManager::Distance(origin, targetTile) < kMinMissileTiles;
}

// Grows with distance up to the full angle. With a range of 10 and an angle of 25, a target 4 away
// gives -0.4 * 25 = -10 degrees, and one 10 or more away gives -25.
float ShootObjectQN::LaunchPitch() const {
    return -std::min(1.0F, DistanceBetween(object().Position(), targetPos) / maxShootRange) * maxShootAngle;
}

Routine ShootObjectQN::ProjectileRoutine() {
    ShowLaunch();
    co_await Fly(Quat::Euler(Clamp(LaunchPitch(), -shootAngleDev, shootAngleDev), 0, 0));
}

Routine ShootObjectQN::MissileRoutine() {
    if (missileInitialBoost) StartRoutine(MissileSpeedRoutine());
    // Comes before `Fly` turns the shot, so the flash gets the rotation with which the shot was
    // made.
    ShowLaunch();
    // With a `maxShootAngle` of 25 and a target at full range, the random part of -25 to -5 plus
    // -25 gives -50 to -30, which the limit cuts to -40 to -30.
    const float pitch =
        Clamp(Random::Range(-maxShootAngle, -5.0F) + LaunchPitch(), -kMaxMissilePitch, kMaxMissilePitch);
    const float yaw = Random::Range(-shootAngleY, shootAngleY);
    co_await Fly(Quat::Euler(pitch, yaw, Random::Range(-10.0F, 10.0F)));
}

// Runs beside the flight and changes its speed through `missileSpeedModifier`. Halfway through,
// the factor is 1.75.
Routine ShootObjectQN::MissileSpeedRoutine() {
    for (float spent = 0; spent < 1; spent += kBoostsPerSecond * Clock::DeltaTime()) {
        missileSpeedModifier = Lerp(kMissileBoost, 1, spent);
        co_await NextFrame();
    }
    // The loop stops before its last value is applied, so the factor is set to exactly 1 here.
    missileSpeedModifier = 1;
}

Routine ShootObjectQN::Fly(Quat launchTurn) {
    Object& shot = object();
    shot.LookAt(targetPos);
    // The launch turn is applied on top of facing the target, so its angles are relative to the
    // line of fire.
    const Quat launch = shot.Rotation() * launchTurn;
    const Vec3 start = shot.Position();

    // A shot that starts within `kHitDistance` skips the loop and hits at once. This also keeps
    // the starting distance, by which the loop divides, above zero.
    for (float elapsed = 0; DistanceBetween(shot.Position(), targetPos) >= kHitDistance;
         elapsed += Clock::DeltaTime()) {
        // The shot bends from its launch heading to the target as it covers the ground between them.
        const Vec3 toTarget = targetPos - shot.Position();
        // The distance left is measured on the ground, so climbing does not count against
        // progress. From 10 away, with 4 left, progress is 0.6. After `kArcTime` it is 1, which
        // points the shot straight at its aim and keeps it from circling.
        const float remaining = Vec3{toTarget.x, 0, toTarget.z}.Length() / DistanceBetween(start, targetPos);
        const float progress = elapsed < kArcTime ? 1 - std::min(1.0F, remaining) : 1;
        const Quat straight = Quat::Looking(toTarget);
        if (type == ShootObjectType::Missile) {
            shot.SetRotation(Lerp(launch, straight, progress));
        } else {
            // A projectile bends in pitch alone and keeps its yaw on the target, so it arcs
            // without swerving. A missile blends the whole rotation and can therefore come in from
            // the side.
            const Vec3 angles = straight.EulerAngles();
            shot.SetRotation(Quat::Euler(LerpAngle(launch.EulerAngles().x, angles.x, progress), angles.y, angles.z));
        }
        // Capped at the distance left, so a fast shot or a long frame does not carry it past the
        // target.
        const float step = std::min(speed * missileSpeedModifier * Clock::DeltaTime(), toTarget.Length());
        shot.SetPosition(shot.Position() + shot.Forward() * step);
        co_await NextFrame();
    }
    Hit();
}

Routine ShootObjectQN::BeamRoutine() {
    const Vec3 origin = object().Position();
    // Shortens the beam before anything is drawn, so the line and the impact share one end. With a
    // `beamLength` of 8 and a target 12 away, both end 8 along the line.
    if (DistanceBetween(origin, targetPos) > beamLength) targetPos = MoveTowards(origin, targetPos, beamLength);
    ShowLaunch();
    if (lineRenderer) {
        lineRenderer->SetPosition(0, origin);
        lineRenderer->SetPosition(1, targetPos);
    }
    // The impact shows as soon as the beam does, while the damage waits for `beamDuration`.
    ShowImpact(targetPos);
    co_await Seconds(beamDuration);
    Hit();
}

// Nothing flies and no launch is shown. The impact appears where the object stands, not at
// `targetPos`.
Routine ShootObjectQN::EffectRoutine() {
    co_await Seconds(effectDuration);
    Hit();
}

void ShootObjectQN::ShowLaunch() {
    // Without a `shootEffect` the rest is skipped too, including the move of `activeShootGO`.
    if (!shootEffect) return;
    const Ref<Object> flash = Instantiate(shootEffect, object().Position(), object().Rotation());
    const Ref<UnitQN> shooter = attInstance ? attInstance->srcUnit : nullptr;
    // Parenting makes the flash follow the shooter's `shootPoint` instead of staying where it was
    // made.
    if (attachShootEffect && shooter && shooter->shootPoint) flash->SetParent(shooter->shootPoint);
    if (UIWidgets::instance && UIWidgets::instance->activeShootGO)
        UIWidgets::instance->activeShootGO->SetPosition(targetPos);
}

void ShootObjectQN::ShowImpact(Vec3 position) const {
    if (!attMissed || showHitEffectWhenMissed) PlaceEffect(hitEffect, position);
}

void ShootObjectQN::Hit() {
    // A beam has already shown its impact in `BeamRoutine`.
    if (type != ShootObjectType::Beam) ShowImpact(object().Position());
    Destroy(object());
    const Ref<UnitQN> shooter = attInstance ? attInstance->srcUnit : nullptr;
    // A shot for show ends here, having displayed its impact and delivered nothing.
    if (!shooter) return;
    const AbilityPtr ability = attInstance->unitAbility;
    if (!ability) {
        shooter->HitTarget(targetUnit, attInstance);
        return;
    }
    // With `ShootToAll` this shot delivers to its own `targetTile` alone; in the other modes it
    // covers the whole list.
    for (const Ref<Tile> tile :
         ability->shootMode == AbilityShootMode::ShootToAll ? TileList{targetTile} : targetTileList) {
        if (tile) shooter->Deliver(*ability, tile);
    }
    // The shooter is told of the arrival once, after the tiles are served. The nulls fit an
    // ability, whose effects `Deliver` has already handed over.
    shooter->HitTarget(nullptr, nullptr);
}

} // namespace sixfold
