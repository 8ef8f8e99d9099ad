#include "game/campaign/ground_snapshot.h"

#include "engine/core/lists.h"
#include "engine/prefs/prefs.h"
#include "game/grid/tile.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_support.h"

#include <fmt/format.h>

#include <cmath>

namespace sixfold {
namespace {

/// No tile holds this many; a larger count is a damaged save.
constexpr int kMostEffects = 64;
/// Far beyond any amount, duration or count of turns, and far from overflowing as they are counted on.
constexpr int kMostCount = 9999;
constexpr float kMostAmount = 9999;

std::string EffectKey(const std::string& prefix, int e) { return fmt::format("{} Ground Effect {}", prefix, e); }

std::string AttributeKey(const std::string& effect, int j) { return fmt::format("{} Attribute {}", effect, j); }

/// The saved attributes, each matched to one of the ability's own of its kind, which gives what was not saved.
/// Those that match none are left out.
std::vector<EffectAttr> RestoreAttributes(const PrefStore& store, const std::string& effect,
                                          std::vector<EffectAttr> own) {
    std::vector<EffectAttr> restored;
    const int count = Clamp(store.GetInt(effect + " Attribute Count"), 0, Count(own));
    for (int j = 0; j < count; ++j) {
        const std::string key = AttributeKey(effect, j);
        const int type = store.GetInt(key + " Type");
        const auto match =
            std::ranges::find_if(own, [type](const EffectAttr& a) { return static_cast<int>(a.type) == type; });
        const float value = store.GetFloat(key + " Value");
        if (match == own.end() || !std::isfinite(value)) continue;
        EffectAttr& attribute = restored.emplace_back(*match);
        own.erase(match);
        attribute.value = Clamp(value, -kMostAmount, kMostAmount);
        attribute.duration = Clamp(store.GetInt(key + " Duration"), -kMostCount, kMostCount);
    }
    return restored;
}

} // namespace

void WriteGround(PrefStore& store, const std::string& prefix, const Tile& tile) {
    const auto& effects = tile.activeUnitAbilityEffectList;
    store.SetInt(prefix + " Ground Effect Count", Count(effects));
    for (int e = 0; e < Count(effects); ++e) {
        const UnitAbility& effect = *effects[e];
        const std::string name = EffectKey(prefix, e);
        store.SetInt(name + " ID", effect.ID);
        store.SetInt(name + " Count Till Next Turn", effect.countTillNextTurn);
        store.SetInt(name + " Attribute Count", Count(effect.effectAttrs));
        for (int j = 0; j < Count(effect.effectAttrs); ++j) {
            const EffectAttr& attribute = effect.effectAttrs[j];
            const std::string key = AttributeKey(name, j);
            store.SetInt(key + " Type", static_cast<int>(attribute.type));
            store.SetFloat(key + " Value", attribute.value);
            store.SetInt(key + " Duration", attribute.duration);
        }
    }
}

void RestoreGround(const PrefStore& store, const std::string& prefix, Ref<Tile> tile) {
    const int count = Clamp(store.GetInt(prefix + " Ground Effect Count"), 0, kMostEffects);
    for (int e = 0; e < count; ++e) {
        const std::string name = EffectKey(prefix, e);
        const AbilityPtr effect = AbilityManagerQN::GetUnitAbility(store.GetInt(name + " ID"));
        if (!effect) continue;
        effect->effectAttrs = RestoreAttributes(store, name, effect->effectAttrs);
        if (effect->effectAttrs.empty()) continue;
        effect->countTillNextTurn = Clamp(store.GetInt(name + " Count Till Next Turn"), -kMostCount, kMostCount);
        // The look of lasting ground stays for as long as the tile holds an effect.
        PlaceEffect(effect->effectTarget, tile->pos);
        tile->RestoreAbility(effect);
    }
}

} // namespace sixfold
