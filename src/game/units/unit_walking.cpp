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

Routine UnitQN::Walk(TileList path, bool traceTurns) {
    for (std::size_t next = 1; next < path.size(); ++next) {
        if (!agent) {
            if (traceTurns) Log::Debug("ENTERED FIRST WHILE LOOP - NAVIGATION FAILURE");
            co_await TurnTowards(path[next]->pos - path[next - 1]->pos);
            if (traceTurns) Log::Debug("EXITED FIRST WHILE LOOP - NAVIGATION FAILURE");
        }
        // An agent covers the whole way in its first step; the later ones only pass through the tiles.
        co_await StepTo(agent ? path.back() : path[next]);
        occupiedTile = path[next];
        if (!GameControlQN::EnableFogOfWar()) continue;
        if (IsOfPlayerFaction()) {
            TestForVisible();
        } else {
            AIUnitCheckFogOfWar();
        }
    }
}

Routine UnitQN::StepTo(Ref<Tile> goal) {
    float elapsed = 0;
    while (DistanceBetween(object().Position(), goal->pos) >= kArrivalDistance) {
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
