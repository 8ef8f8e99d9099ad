#pragma once

#include "engine/core/ref.h"

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace sixfold {

/// The part of `Event` that does not depend on its arguments.
class EventBase {
public:
    /// Removes every subscription of `owner`.
    void Unsubscribe(Ref<Entity> owner);
    /// Whether anyone still alive listens.
    bool HasSubscribers() const;

protected:
    using Callback = std::function<void(void* arguments)>;
    void Add(Ref<Entity> owner, Callback callback);
    void Call(void* arguments);

private:
    struct Subscription {
        Ref<Entity> owner;
        Callback callback;
    };
    std::vector<std::shared_ptr<Subscription>> subscriptions_;
};

/// Calls its subscribers in the order they came. One that leaves or is destroyed during a raise is not called;
/// one that comes during a raise is first called by the next. A subscriber that throws does not stop the rest.
template <class... Args> class Event : public EventBase {
public:
    template <class Owner, class Base, class... Params> void Subscribe(Owner* owner, void (Base::*method)(Params...)) {
        Subscribe(owner, [owner, method](Args&... args) { (owner->*method)(args...); });
    }

    /// `callback` is dropped when `owner` is destroyed.
    template <std::invocable<Args&...> Function> void Subscribe(Ref<Entity> owner, Function callback) {
        Add(owner,
            [callback](void* arguments) { std::apply(callback, *static_cast<std::tuple<Args&...>*>(arguments)); });
    }

    void Raise(Args... args) {
        std::tuple<Args&...> arguments(args...);
        Call(&arguments);
    }
};

} // namespace sixfold
