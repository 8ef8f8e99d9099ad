/*
 * Keeps the shared layer numbers and drives them through one table. They start with the built-in
 * values, take those of the template when a LayerManager wakes, and go back to the built-in ones
 * on a restart. The same table describes the template's fields to the schema.
 */
#include "game/grid/layer_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

struct Layer {
    std::string_view name;
    int* current;
    int builtIn;
    int LayerListPrefab::*listed;
};

// The definitions below pick their rows by position, so a change of order here must be matched
// there.
constexpr Layer kLayers[] = {
    {"ui", &LayerManager::ui, 31, &LayerListPrefab::ui},
    {"unit", &LayerManager::unit, 27, &LayerListPrefab::unit},
    {"unitAI", &LayerManager::unitAI, 29, &LayerListPrefab::unitAI},
    {"unitAIInv", &LayerManager::unitAIInv, 28, &LayerListPrefab::unitAIInv},
    {"tile", &LayerManager::tile, 8, &LayerListPrefab::tile},
    {"obstacle", &LayerManager::obstacle, 9, &LayerListPrefab::obstacle},
};

const RegisterComponents<LayerManager, LayerListPrefab> registered;
const RestartHook restoreBuiltIn([] {
    for (const Layer& layer : kLayers) *layer.current = layer.builtIn;
});

} // namespace

int LayerManager::ui = kLayers[0].builtIn;
int LayerManager::unit = kLayers[1].builtIn;
int LayerManager::unitAI = kLayers[2].builtIn;
int LayerManager::unitAIInv = kLayers[3].builtIn;
int LayerManager::tile = kLayers[4].builtIn;
int LayerManager::obstacle = kLayers[5].builtIn;

void LayerManager::LoadPrefab() {
    const Ref<LayerListPrefab> list = Templates::Find<LayerListPrefab>("DamageArmorList");
    // Without the template the numbers stay as they are.
    if (!list) return;
    for (const Layer& layer : kLayers) *layer.current = *list.*layer.listed;
}

void LayerListPrefab::Describe(Schema<LayerListPrefab>& schema) {
    for (const Layer& layer : kLayers) schema.Field(layer.name, layer.listed);
}

} // namespace sixfold
