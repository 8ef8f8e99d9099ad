/*
 * Describes the ribbon's settings to the schema and keeps one shared list of timed debug lines.
 * Expired lines are dropped when a line is added or the list is read, and a restart empties it.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterComponents<LineRenderer> registered;

std::vector<DebugLines::Line> debugLines;
const RestartHook restart([] { debugLines.clear(); });

void DropExpiredLines() {
    std::erase_if(debugLines, [](const DebugLines::Line& line) { return line.until < Clock::Time(); });
}
} // namespace

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
    schema.Field("points", &LineRenderer::points)
        .Field("worldSpace", &LineRenderer::worldSpace)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("core", &LineRenderer::core)
        .Field("sprite", &LineRenderer::sprite)
        .Field("additive", &LineRenderer::additive)
        .Field("jitter", &LineRenderer::jitter);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    // The new places all take this position: index 4 with two points fills places 2 to 4. A
    // negative index passes by here and makes `at` throw.
    if (index >= Count(points)) points.resize(index + 1, position);
    points.at(index) = position;
}

void DebugLines::Add(Vec3 from, Vec3 to, Color color, float duration) {
    DropExpiredLines();
    debugLines.push_back({from, to, color, Clock::Time() + duration});
}

// The reference is to the shared list itself, so a later call may change what it shows.
const std::vector<DebugLines::Line>& DebugLines::Current() {
    DropExpiredLines();
    return debugLines;
}

} // namespace sixfold
