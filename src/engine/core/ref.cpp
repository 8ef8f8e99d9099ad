/*
 * Entities borrow numbered slots, and a Ref is valid while its remembered generation matches its
 * slot's, so retired slots can be reused without reviving old Refs.
 */
#include "engine/core/ref.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace sixfold {
namespace {

struct Slots {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;
};

Slots& AllSlots() {
    static Slots slots;
    return slots;
}

} // namespace

Entity::Entity() {
    Slots& slots = AllSlots();
    if (slots.free.empty()) {
        slots.free.push_back(static_cast<std::uint32_t>(slots.generations.size()));
        slots.generations.push_back(1);
        // Growing the vector may move its storage, so the shared pointer is taken again.
        generations_ = slots.generations.data();
    }
    slot_ = slots.free.back();
    slots.free.pop_back();
    generation_ = generations_[slot_];
}

Entity::~Entity() { Retire(); }

void Entity::Retire() {
    // The destructor retires too; this keeps a slot from being freed twice.
    if (!IsAlive()) return;
    ++generations_[slot_];
    AllSlots().free.push_back(slot_);
}

void Entity::ThrowNullRef(const char* where) { throw std::logic_error(std::string("null reference in ") + where); }

} // namespace sixfold
