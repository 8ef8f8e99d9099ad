#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// Writes a battle into the active slot's snapshot and rebuilds it from there. It must wake after the battle
/// controller: a slot that claims a battle in progress but has no snapshot of this one then begins it afresh.
class InGameSaveManager final : public Component {
public:
    /// The loot that rounds drop, `collectableList`, is of pick-ups that a snapshot can name, and never holds the
    /// objective item.
    void Check(Problems& problems) const override;

    /// Writes the snapshot, marks the slot's battle as in progress and commits both together.
    void SaveBattleInProgress() const;

    /// Replaces the level's units and pick-ups by the saved ones and restores the round, patrols, door and perks.
    void LoadBattleInProgress() const;
    /// The second half, for when the restored units have started and the heroes wear their gear, since both would
    /// overwrite it: effects, cooldowns, courage, hit points and action points.
    void RestoreUnitConditions() const;

    /// Both halves for a snapshot of the form `SnapshotForm::Plain`.
    static Routine LoadPlainSnapshot();
    /// Forgets the saved perks.
    static void ClearBattleInProgressData();

private:
    void OnWake() override;
};

} // namespace sixfold
