// What the interface of a battle costs. A frame in which the pointer rests and nothing is drawn does neither job.
#include "engine/core/screen.h"
#include "engine/render/overlay.h"
#include "engine/widgets/canvas.h"
#include "playtest/battle_bot.h"
#include "playtest/bench.h"
#include "playtest/content_commands.h"
#include "playtest/fit_party.h"

namespace sixfold {
namespace {

constexpr int kSamples = 200;

void MeasureInterface(Player& player, Report& report) {
    WriteFitParty(1);
    player.LoadScene(BattleScenes().at(0));
    BeginBattle(player);
    player.Wait(2);

    Overlay overlay;
    const auto paint = [&] {
        overlay.Begin(Screen::Size());
        OverlayPainter::PaintAll(overlay);
    };
    report.Set("interfaceHitTestMs", MedianMilliseconds(kSamples, [] { Canvas::ObjectAt(Screen::Size() / 2); }));
    report.Set("interfacePaintMs", MedianMilliseconds(kSamples, paint));
    report.Set("interfaceBatches", static_cast<int>(overlay.Batches().size()));
}

const Benchmark interfaceCost("interface", &MeasureInterface);

} // namespace
} // namespace sixfold
