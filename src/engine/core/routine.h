#pragma once

#include "engine/core/ref.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace sixfold {

struct Fiber;

/// A timed sequence, written as a coroutine. It does nothing until `Component::StartRoutine` runs it or another
/// routine awaits it. Take arguments by value, and never make a routine of a lambda that captures.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type() = default;
        /// A member routine learns whose it is, so that it is dropped rather than resumed on a destroyed `this`.
        template <class Self, class... Args>
            requires std::is_convertible_v<Self*, Entity*>
        explicit promise_type(Self& self, Args&... /*args*/) : subject(Ref<Entity>(&self)) {}

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame frame) noexcept;
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        Fiber* fiber = nullptr;
        Frame caller;
        std::optional<Ref<Entity>> subject;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    // Awaiting a routine runs it to its end as part of the awaiting one.
    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Frame caller);
    void await_resume() const;

private:
    friend class RoutineScheduler;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

/// What a routine can wait for.
struct [[nodiscard]] Wait {
    enum class Kind { Seconds, RealSeconds, EndOfFrame };
    Kind kind = Kind::RealSeconds;
    float seconds = 0;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const {}
};

/// Scaled time; lasts at least until the next frame.
inline Wait Seconds(float seconds) { return {Wait::Kind::Seconds, seconds}; }
/// Goes on at time scale 0.
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }
inline Wait NextFrame() { return RealSeconds(0); }
/// Resumes after this frame's late steps.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame, 0}; }

/// A started routine. Keeping the handle is optional.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Fiber> fiber) : fiber_(std::move(fiber)) {}

    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<Fiber> fiber_;
};

} // namespace sixfold
