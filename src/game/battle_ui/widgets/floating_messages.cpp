/*
 * Keeps a stack of short-lived message lines: a routine lifts the older ones, adds a copy of the
 * pattern, waits, shrinks it and takes it away.
 */
#include "game/battle_ui/widgets/floating_messages.h"

#include "engine/core/lists.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"

namespace sixfold {
namespace {

constexpr float kLineSpacing = 20;
constexpr float kRiseTime = 0.15F;
constexpr float kShrinkTime = 0.5F;
constexpr float kRemovalDelay = 0.75F;
constexpr float kShrunkScale = 0.01F;

} // namespace

Routine FloatMessage(std::vector<Ref<Object>>* stack, Ref<Object> pattern, std::string text, float readingTime) {
    int linesAbove = Count(*stack);
    for (const Ref<Object> older : *stack) {
        // The oldest line goes highest: two lines already there rise by 40 and 20, which frees the
        // pattern's place.
        const float rise = kLineSpacing * static_cast<float>(linesAbove--);
        TweenPosition::Start(older, kRiseTime, pattern->LocalPosition() + kUp * rise);
    }
    const Ref<Object> line = Instantiate(pattern, pattern->Parent());
    line->Get<Label>()->text = text;
    line->SetActive(true);
    stack->push_back(line);

    co_await Seconds(readingTime);
    TweenScale::Start(line, kShrinkTime, kOne * kShrunkScale);
    co_await Seconds(kRemovalDelay);
    // Without this, the next message would try to lift a destroyed line.
    RemoveFirst(*stack, line);
    Destroy(line);
}

} // namespace sixfold
