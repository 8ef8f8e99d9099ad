#pragma once

#include "engine/core/component.h"

#include <functional>
#include <variant>

namespace sixfold {

/// What a handler is given: the literal written in content, or else the value that the sender ran its actions with.
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

/// An operation of a component that content can bind by name.
struct Handler {
    enum class Takes { Nothing, Bool, Int, Float, Text, Sender };

    std::string name;
    Takes takes = Takes::Nothing;
    std::function<void(Component& target, const Argument& argument, Ref<Object> sender)> call;
};

/// What happens on a click, a hover, the end of a tween...: handlers bound in content, then those added by code.
class Actions {
public:
    struct Binding {
        Ref<Component> target;
        const Handler* handler = nullptr;
        Argument literal;
    };

    /// Calls everything in order. An action may change or destroy the list.
    void Run(Ref<Object> sender = nullptr, const Argument& value = {});

    /// `action` is dropped when `owner` is destroyed, and is not carried into a copy of the object.
    void Add(Ref<Component> owner, std::function<void()> action);
    /// For an action that needs the value: `std::get<bool>(value)` of a hover, say.
    void AddWithValue(Ref<Component> owner, std::function<void(const Argument& value)> action);
    /// Dropped after its first run.
    void AddOnce(Ref<Component> owner, std::function<void()> action);
    /// Drops what `owner` added.
    void Remove(Ref<Component> owner);
    /// Drops all that code added and keeps what content bound.
    void ClearAdded() { added_.clear(); }
    void Clear();
    bool IsEmpty() const { return bindings.empty() && added_.empty(); }

    std::vector<Binding> bindings;

private:
    struct Added {
        Ref<Component> owner;
        std::function<void(const Argument&)> action;
        bool once = false;
    };
    std::vector<Added> added_;
};

} // namespace sixfold
