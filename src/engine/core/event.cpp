#include "engine/core/event.h"

#include "engine/core/log.h"

namespace sixfold {

void EventBase::Add(Ref<Entity> owner, Callback callback) {
    // Sweeping only when the list must grow keeps an event that is never raised from hoarding the dead.
    if (subscriptions_.size() == subscriptions_.capacity()) Unsubscribe(nullptr);
    subscriptions_.push_back(std::make_shared<Subscription>(Subscription{owner, std::move(callback)}));
}

void EventBase::Unsubscribe(Ref<Entity> owner) {
    for (const auto& subscription : subscriptions_) {
        if (subscription->owner == owner) subscription->owner = nullptr; // A raise under way holds it too.
    }
    std::erase_if(subscriptions_, [](const auto& subscription) { return !subscription->owner; });
}

void EventBase::Call(void* arguments) {
    const auto subscriptions = subscriptions_;
    for (const auto& subscription : subscriptions) {
        if (subscription->owner) Guarded("event", [&] { subscription->callback(arguments); });
    }
}

} // namespace sixfold
