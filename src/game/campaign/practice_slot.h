#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// Stands in for the active slot for as long as its scene lasts, so that a lesson can use every screen of a battle
/// (gold, spoils, perks, favourite skills) without seeing or changing a saved game. It begins as a new game of the
/// heroes that stand on the board. It belongs on the scene's first object.
class PracticeSlot final : public Component {
public:
    static void Describe(Schema<PracticeSlot>& /*schema*/) {}

    /// No slot screen offers this one.
    static constexpr int kNumber = -1;
    static inline Ref<PracticeSlot> instance;

private:
    void OnWake() override;
    void OnDestroy() override;
};

} // namespace sixfold
