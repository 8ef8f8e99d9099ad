#include "engine/core/component.h"
#include "engine/data/schema.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"

namespace sixfold {

/// Keeps a looping effect on the tile where it was placed for as long as an ability lies on that tile.
class LingeringEffect final : public Component {
    void OnStart() override { StartRoutine(Linger()); }

    Routine Linger() {
        // The look is placed a little before the ability takes hold.
        constexpr float kGraceTime = 1;
        const Ref<Tile> tile = GridManager::GetNearestTile(object().Position());
        if (tile && !tile->object().FindChild(object().name)) {
            object().SetParent(tile->object());
            co_await Seconds(kGraceTime);
            while (!tile->activeUnitAbilityEffectList.empty()) co_await NextFrame();
        }
        Destroy(object());
    }
};

const RegisterComponents<LingeringEffect> registeredLingeringEffect;

} // namespace sixfold
