// What a frame of a large scene costs when little of it has anything to do, without drawing.
#include "engine/core/object.h"
#include "engine/data/content_index.h"
#include "playtest/bench.h"

namespace sixfold {
namespace {

constexpr int kFrames = 600;

/// 2,000 objects in groups of ten, as props and their parts stand in a level; twenty of them bob every frame.
constexpr const char* kScene = R"(
template Bench/Group:
  children:
    Crate: {BoxCollider: {size: [0.5, 0.5, 0.5]}}
    Part $n: {repeat: 8, position: [0, 0.5, 0]}

scene Frame Bench:
  children:
    Group $n: {repeat: 198, base: Bench/Group}
    Bobber $n: {repeat: 20, Hover: {}}
)";

void MeasureScene(Player& player, Report& report) {
    if (!player.Content().Has("scene", "Frame Bench")) player.Content().AddText(kScene);
    player.LoadScene("Frame Bench");
    int objects = 0;
    for (const Ref<Object> root : SceneRoots()) objects += static_cast<int>(root->Tree().size());
    report.Set("sceneObjects", objects);

    report.Set("sceneStepUs", MedianMilliseconds(kFrames, [&] { player.Step(); }) * 1000);
}

const Benchmark scene("scene", &MeasureScene);

} // namespace
} // namespace sixfold
