#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace sixfold {

template <class T> class Ref;

/// Anything a `Ref` can point at: objects and components.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    /// False once destroyed. The memory itself lasts until the end of that frame.
    bool IsAlive() const { return generations_[slot_] == generation_; }

protected:
    Entity();
    /// Makes every `Ref` to this entity read as null.
    void Retire();

private:
    template <class T> friend class Ref;
    [[noreturn]] static void ThrowNullRef(const char* where);

    /// A slot's generation moves on when its entity is destroyed, which is all that a `Ref` has to check.
    static inline std::uint32_t* generations_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

/// How one component holds another. Reads as null once its target is destroyed; dereferencing null throws.
/// Pass it by value. `T` may be only declared where the `Ref` is stored, compared or tested.
template <class T> class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (!target) return;
        const Entity& entity = *target;
        slot_ = entity.slot_;
        generation_ = entity.generation_;
    }
    Ref(T& target) : Ref(&target) {}
    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    Ref(Ref<Derived> other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return target_ && Entity::generations_[slot_] == generation_ ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const {
        T* target = Get();
        if (!target) Entity::ThrowNullRef(__PRETTY_FUNCTION__);
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// Null unless the target is a `Derived`.
    template <class Derived> Ref<Derived> As() const { return dynamic_cast<Derived*>(Get()); }

    /// True when both were made from the same target, even one that is gone. (`==` takes all dead refs for null.)
    bool IsSame(Ref other) const { return slot_ == other.slot_ && generation_ == other.generation_; }

    friend bool operator==(Ref a, Ref b) { return a.Get() == b.Get(); }

private:
    T* target_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace sixfold
