#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/units/attack_instance.h"

namespace sixfold {

class LineRenderer;
class Tile;

enum class ShootObjectType { Projectile, Missile, Beam, Effect };

/// Carries a ranged attack or an ability to its target. Whoever makes one calls exactly one `Shoot` at once.
/// A shot without an attack is only for show.
class ShootObjectQN final : public Component {
public:
    static void Describe(Schema<ShootObjectQN>& schema);

    void Shoot(Ref<UnitQN> target, AttackPtr attack, bool missed = false);
    void Shoot(Ref<Tile> target, AttackPtr attack);
    /// An area shot at the centre of several tiles.
    void Shoot(Vec3 position, std::vector<Ref<Tile>> allTargets, AttackPtr attack);
    void Shoot(AttackPtr attack);
    /// Arrives: shows the impact, delivers what the shot carries and removes it.
    void Hit();
    void SetAbilityTargetTile(Ref<Tile> tile) { abilityTargetTile = tile; }

    ShootObjectType type = ShootObjectType::Projectile;
    float speed = 5;
    /// Launch pitch in degrees, reached by shots of `maxShootRange` or longer.
    float maxShootAngle = 25;
    float maxShootRange = 1;
    /// Limit of a projectile's launch pitch.
    float shootAngleDev = 90;
    /// Limit of a missile's random launch yaw.
    float shootAngleY = 30;
    bool missileInitialBoost = true;
    float beamDuration = 0.5F;
    float beamLength = kInfinity;
    Ref<LineRenderer> lineRenderer;
    float effectDuration = 1;
    Ref<Object> shootEffect;
    bool attachShootEffect = false;
    Ref<Object> hitEffect;
    bool showHitEffectWhenMissed = false;

    AttackPtr attInstance;
    bool attMissed = false;
    Ref<UnitQN> targetUnit;
    Ref<Tile> targetTile;
    Ref<Tile> abilityTargetTile;
    std::vector<Ref<Tile>> targetTileList;
    Vec3 targetPos{};
    Vec3 offsetPos{};
    float missileSpeedModifier = 1;

private:
    bool IsTooCloseForMissile() const;
    Routine ProjectileRoutine();
    Routine MissileRoutine();
    Routine MissileSpeedRoutine();
    Routine BeamRoutine();
    Routine EffectRoutine();
    float LaunchPitch() const;
    Routine Fly(Quat launchTurn);
    void ShowLaunch();
    void ShowImpact(Vec3 position) const;
};

} // namespace sixfold
