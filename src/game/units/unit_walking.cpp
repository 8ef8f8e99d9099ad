// How a unit gets from tile to tile on screen: by its navigation agent if it has one, else in straight steps.

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/navigation.h"
#include "engine/render/particle_system.h"
#include "game/battle/game_control_qn.h"
#include "game/frontend/audio_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"
#include "game/units/unit_qn_audio.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr float kArrivalDistance = 0.1F;
constexpr float kMeshSearchRadius = 1;
constexpr float kTurretSpeed = 5;
constexpr float kTurretTimeout = 2;
/// An agent set to this speed dashes once and then walks like any other.
constexpr float kDashSpeed = 25;
/// Longer than any shot takes to land, so that a lost shot cannot hold a walk for good.
constexpr float kOverwatchPatience = 15;

struct NavigationErrors {
    const char* partialPath;
    const char* noPath;
    const char* offMesh;
};

constexpr NavigationErrors kPlayerErrors{"ERROR - NAVIGATION ERROR 1", "NAVIGATION ERROR 1", "NAVIGATION ERROR 2"};
constexpr NavigationErrors kComputerErrors{"ERROR - NAVIGATION ERROR AI 1", "NAVIGATION ERROR - AI 2",
                                           "NAVIGATION ERROR - AI 3"};

void RaiseDust(const UnitQN& unit, bool on) {
    const GroundType ground = AudioManager::instance ? AudioManager::instance->groundType : GroundType::sand;
    const Ref<ParticleSystem> byGround[] = {unit.moveParticleEffectSand, unit.moveParticleEffectMud,
                                            unit.moveParticleEffectStone, unit.moveParticleEffectMetal};
    if (const Ref<ParticleSystem> dust = byGround[static_cast<int>(ground)]) dust->SetEmitting(on);
}

/// One frame of a turn; true once the object faces the wanted way.
bool TurnStep(Ref<Object> object, Quat wanted, float speed) {
    const Quat turned = Slerp(object->Rotation(), wanted, std::min(1.0F, speed * Clock::DeltaTime()));
    const bool done = AngleBetween(turned, wanted) < kFacingTolerance;
    object->SetRotation(done ? wanted : turned);
    return done;
}

/// Whether `point` lies nearer to `here` than to `there` across the board.
bool IsNearer(Vec3 point, Vec3 here, Vec3 there) {
    const auto across = [point](Vec3 tile) { return Vec3{tile.x - point.x, 0, tile.z - point.z}.LengthSquared(); };
    return across(here) < across(there);
}

} // namespace

Routine UnitQN::ClaimAction() {
    while (GameControlQN::ActionCommenced()) co_await NextFrame();
}

void UnitQN::BeginWalk(const TileList& path, bool byPlayer) {
    audioQN->PlayMove();
    animationQN->PlayMove(static_cast<int>(path.size()));
    RaiseDust(*this, true);
    if (agent && obs) SendAgentTo(path.back(), byPlayer);
}

void UnitQN::SendAgentTo(Ref<Tile> goal, bool byPlayer) {
    const NavigationErrors& errors = byPlayer ? kPlayerErrors : kComputerErrors;
    ++turnSerial_;
    obs->SetEnabled(false);
    agent->SetEnabled(true);
    if (!agent->IsOnMesh()) agent->Warp(occupiedTile->pos);

    const std::optional<Vec3> point = Navigation::Sample(goal->pos, kMeshSearchRadius);
    if (!point) {
        Log::Debug(errors.offMesh);
        agent->Warp(goal->pos);
        return;
    }
    const NavPathStatus status = agent->CalculatePath(*point);
    if (status != NavPathStatus::Invalid) {
        agent->SetDestination(*point);
        goal->pos = *point;
    }
    if (status == NavPathStatus::Complete) return;
    Log::Debug(status == NavPathStatus::Partial ? errors.partialPath : errors.noPath);
    agent->Warp(*point);
}

Routine UnitQN::Walk(TileList path, bool byPlayer) {
    for (std::size_t next = 1; next < path.size(); ++next) {
        if (!agent) {
            if (byPlayer) Log::Debug("ENTERED FIRST WHILE LOOP - NAVIGATION FAILURE");
            co_await TurnTowards(path[next]->pos - path[next - 1]->pos);
            if (byPlayer) Log::Debug("EXITED FIRST WHILE LOOP - NAVIGATION FAILURE");
        }
        // An agent heads for the end of the way at once and only passes through the tiles between.
        co_await StepInto(path[next - 1], path[next], agent ? path.back() : path[next]);
        LookAroundFrom(path[next]);
        if (!DrawOverwatch()) continue;
        drewFire_ = true;
        co_await StandUnderFire();
        // Whoever falls to a watcher lies where the shot found them.
        if (IsDestroyed()) co_return;
        if (next + 1 < path.size())
            BeginWalk(TileList(path.begin() + static_cast<std::ptrdiff_t>(next), path.end()), byPlayer);
    }
}

Routine UnitQN::StepInto(Ref<Tile> from, Ref<Tile> entered, Ref<Tile> goal) {
    float elapsed = 0;
    while (DistanceBetween(object().Position(), goal->pos) >= kArrivalDistance) {
        if (entered != goal && IsNearer(object().Position(), entered->pos, from->pos)) co_return;
        elapsed += Clock::DeltaTime();
        if (elapsed >= maxTimeToWaitForMove) {
            Log::Debug("Error - System waited enough time to move unit");
            if (agent) agent->Warp(goal->pos);
            object().SetPosition(goal->pos);
            co_return;
        }
        if (!agent) object().SetPosition(MoveTowards(object().Position(), goal->pos, moveSpeed * Clock::DeltaTime()));
        co_await NextFrame();
    }
    if (!agent) {
        object().SetPosition(goal->pos);
    } else if (agent->speed == kDashSpeed) {
        agent->speed = 5;
        agent->acceleration = 50;
    }
}

void UnitQN::LookAroundFrom(Ref<Tile> tile) {
    occupiedTile = tile;
    if (!GameControlQN::EnableFogOfWar()) return;
    if (IsOfPlayerFaction()) {
        TestForVisible();
    } else {
        AIUnitCheckFogOfWar();
    }
}

bool UnitQN::DrawOverwatch() {
    // Sharing a tile with a friend on the way through, the mover is no target of its own.
    if (occupiedTile->unit) return false;
    // A shot finds its target through the tile, so the mover stands in it while the watchers choose.
    occupiedTile->unit = this;
    if (TriggerOverWatch() > 0) return true;
    occupiedTile->unit = nullptr;
    return false;
}

Routine UnitQN::StandUnderFire() {
    if (agent) agent->SetEnabled(false);
    RaiseDust(*this, false);
    audioQN->StopMove();
    const Ref<Tile> standing = occupiedTile;
    // The shot holds the action until it has landed; the walk then takes it back.
    float waited = 0;
    while (!GameControlQN::ClearToProceedFromOverWatch() || GameControlQN::IsActionInProgress()) {
        waited += Clock::DeltaTime();
        if (waited >= kOverwatchPatience) {
            Log::Warning("Gave up waiting for an overwatch shot to land");
            GameControlQN::overwatchAttackInProgress = false;
            break;
        }
        co_await NextFrame();
    }
    if (standing && standing->unit == Ref<UnitQN>(this)) standing->unit = nullptr;
    if (!IsDestroyed()) co_await ClaimAction();
}

void UnitQN::EndWalk() {
    RaiseDust(*this, false);
    audioQN->StopMove();
    if (IsDestroyed()) return;
    animationQN->StopMove();
    occupiedTile->SetUnit(this);
}

void UnitQN::BlockNavigation() {
    if (!agent || !obs) return;
    agent->SetEnabled(false);
    obs->SetEnabled(true);
}

void UnitQN::RemoveObstacle() {
    if (agent) agent->SetEnabled(false);
    if (!obs) return;
    obs->SetEnabled(false);
    Destroy(Ref<Component>(obs));
    obs = nullptr;
}

void UnitQN::RotateToUnit(Ref<UnitQN> unit) {
    if (!dontRotate && occupiedTile && unit->occupiedTile) StartRoutine(DoRotateToUnit(unit));
}

Routine UnitQN::DoRotateToUnit(Ref<UnitQN> unit) {
    const Vec3 direction = unit->occupiedTile->pos - occupiedTile->pos;
    if (!Faces(object(), direction)) animationQN->PlayRotate();
    co_await TurnTowards(direction);
}

Routine UnitQN::TurnTowards(Vec3 direction) {
    const Quat wanted = LevelLook(object(), direction);
    const int turn = ++turnSerial_;
    while (turn == turnSerial_ && !TurnStep(object(), wanted, rotateSpeed)) co_await NextFrame();
}

Routine UnitQN::AimTurret(Vec3 point) {
    const Quat wanted = LevelLook(*turretObject, point - turretObject->Position());
    ++turnSerial_;
    for (float elapsed = 0; !TurnStep(turretObject, wanted, kTurretSpeed); elapsed += Clock::DeltaTime()) {
        if (elapsed >= kTurretTimeout) {
            Log::Debug("Stop waiting any longer for rotation and move on");
            turretObject->SetRotation(wanted);
            break;
        }
        co_await NextFrame();
    }
}

Routine UnitQN::RotateTurretToOrigin() {
    if (!turretObject || turretObject == object()) co_return;
    const Quat wanted = object().Rotation();
    while (!InAction() && !TurnStep(turretObject, wanted, kTurretSpeed)) co_await NextFrame();
    turretObject->SetRotation(wanted);
}

} // namespace sixfold
