/*
 * Runs the handlers bound in content, then the closures added by code, converting the sender's
 * number to the kind a handler takes. Each `Add` variant ends in the same list, where an entry
 * lasts as long as its owner.
 */
#include "engine/core/actions.h"

#include "engine/core/log.h"

namespace sixfold {
namespace {

/// A sender's number serves a handler of either kind.
Argument Converted(const Argument& value, Handler::Takes takes) {
    if (const auto* whole = std::get_if<int>(&value); whole && takes == Handler::Takes::Float) {
        return static_cast<float>(*whole);
    }
    // Halves go to the even neighbour, so 2.5 arrives as 2 and 3.5 as 4.
    if (const auto* number = std::get_if<float>(&value); number && takes == Handler::Takes::Int) {
        return RoundToInt(*number);
    }
    return value;
}

} // namespace

void Actions::Run(Ref<Object> sender, const Argument& value) {
    // The loops use copies and touch no member, so an action may change or destroy this list
    // meanwhile.
    const std::vector<Binding> bound = bindings;
    const std::vector<Added> added = added_;
    // One-time entries leave before they are called, so a nested `Run` cannot call them again.
    std::erase_if(added_, [](const Added& entry) { return entry.once || !entry.owner; });

    for (const Binding& binding : bound) {
        if (!binding.target) continue;
        const Handler& handler = *binding.handler;
        const bool hasLiteral = !std::holds_alternative<std::monostate>(binding.literal);
        Guarded(handler.name, [&] {
            handler.call(*binding.target, hasLiteral ? binding.literal : Converted(value, handler.takes), sender);
        });
    }
    for (const Added& entry : added) {
        // Tested again here because an earlier action may have destroyed the owner.
        if (entry.owner) Guarded("action", [&] { entry.action(value); });
    }
}

void Actions::Add(Ref<Component> owner, std::function<void()> action) {
    AddWithValue(owner, [action = std::move(action)](const Argument& /*value*/) { action(); });
}

void Actions::AddWithValue(Ref<Component> owner, std::function<void(const Argument&)> action) {
    added_.push_back({owner, std::move(action)});
}

void Actions::AddOnce(Ref<Component> owner, std::function<void()> action) {
    Add(owner, std::move(action));
    // `Add` has just pushed this entry, so it is the last one.
    added_.back().once = true;
}

void Actions::Remove(Ref<Component> owner) {
    std::erase_if(added_, [owner](const Added& entry) { return entry.owner == owner; });
}

void Actions::Clear() {
    bindings.clear();
    added_.clear();
}

} // namespace sixfold
