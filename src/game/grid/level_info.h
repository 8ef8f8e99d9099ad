#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/data/data_node.h"

namespace sixfold {

class UnitQN;

/// What a level makes of every unit of one name.
struct LevelUnit {
    std::optional<float> strength; ///< In place of the level's.
    bool isFriend = false;         ///< Those on the heroes' side grow with the heroes, not with the enemy.
    DataNode fields;               ///< Further fields of the unit, set after its stats are scaled.
};

/// What a battle's level says about itself.
class LevelInfo final : public Component {
public:
    /// Null in a scene that is not a level.
    static inline Ref<LevelInfo> instance;

    /// For a unit that wakes. Going by its name alone, this treats a placed unit, a patrol, a summoned one and one
    /// rebuilt from a saved battle alike.
    static void AdjustUnit(UnitQN& unit);

    std::string title;
    std::string storyStart; ///< For the briefing.
    std::string storyEnd;   ///< For the victory.
    int partyLevel = 1;     ///< The level of the heroes that the battle is meant for.
    /// The level of heroes that its units are a match for.
    float strength = 1;
    /// By name, every unit that the level can bring onto the board.
    std::map<std::string, LevelUnit> units;

    void Check(Problems& problems) const override;

private:
    void OnWake() override { instance = this; }
};

} // namespace sixfold
