#pragma once

#include "engine/core/ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace sixfold {

class PrefStore;
class Tile;
class UnitQN;

enum class SnapshotForm {
    Full, ///< What the game writes, in the file-backed store.
    Plain ///< The same keys in the ordinary store, read without the round, the roles and the hit points.
};

PrefStore& StoreOf(SnapshotForm form);

/// The part of the battle snapshot that describes the unit on one tile. The tile's position in the board's list is
/// part of every key.
class UnitSnapshot {
public:
    explicit UnitSnapshot(int tileIndex, SnapshotForm form = SnapshotForm::Full);

    /// Null records an empty tile.
    void Write(Ref<UnitQN> unit) const;

    bool IsOccupied() const;
    /// Null when the saved name is not a unit's.
    Ref<UnitQN> FindTemplate() const;
    int FactionID() const { return Int(" Unit Faction ID"); }
    /// The party position of a unit that comes back as one of the heroes.
    std::optional<int> HeroNumber() const;
    /// Makes the unit on its tile, with its side, its hero's growth and its part in the objectives.
    void Rebuild(Ref<Tile> tile) const;
    /// For when it has started and has its gear, and before the factions are built.
    void RestoreConditions(UnitQN& unit) const;

    std::string Key(std::string_view suffix) const { return prefix_ + std::string(suffix); }

private:
    int Int(std::string_view suffix) const;
    void SetInt(std::string_view suffix, int value) const;
    void WriteEffects(const UnitQN& unit) const;
    bool IsHero() const;
    void RestoreHero(Ref<UnitQN> unit) const;
    void RestoreAllegiance(UnitQN& unit) const;
    void RestoreLevel(UnitQN& unit) const;
    void RestoreRoles(Ref<UnitQN> unit) const;
    void RestoreEffects(UnitQN& unit) const;

    bool isFull_;
    PrefStore& store_;
    std::string prefix_;
};

} // namespace sixfold
