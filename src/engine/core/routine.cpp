/*
 * A fiber is a chain of coroutine frames linked by `caller`, and `innermost` is the one to resume
 * next. Awaiting a routine pushes its frame and finishing it pops back to the caller, both by
 * handing over the handle to run. A Wait leaves the chain suspended and records on the fiber when
 * it is due, which the scheduler's two passes check.
 */
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace sixfold {

std::coroutine_handle<> Routine::promise_type::ReturnToCaller::await_suspend(Frame frame) noexcept {
    const Frame caller = frame.promise().caller;
    // The root has no caller, so control falls back to Resume, with the frame kept suspended for
    // its result to be read.
    if (!caller) return std::noop_coroutine();
    frame.promise().fiber->innermost = caller;
    return caller;
}

std::coroutine_handle<> Routine::await_suspend(Frame caller) {
    promise_type& promise = frame_.promise();
    promise.caller = caller;
    promise.fiber = caller.promise().fiber;
    promise.fiber->innermost = frame_;
    return frame_;
}

void Routine::await_resume() const {
    // Rethrows inside the awaiting routine, which may catch it like an exception from a plain
    // call.
    if (frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
}

void Wait::await_suspend(Routine::Frame frame) const {
    Fiber& fiber = *frame.promise().fiber;
    fiber.waitKind = kind;
    // A wait of 0 seconds begun in frame 7 is due at once by time, but the recorded frame holds it
    // back until frame 8.
    fiber.waitFrame = Clock::Frame();
    fiber.wakeTime = (kind == Kind::Seconds ? Clock::Time() : Clock::RealTime()) + (seconds > 0 ? seconds : 0);
}

bool RoutineHandle::IsRunning() const {
    const auto fiber = fiber_.lock();
    return fiber && fiber->IsLive();
}

void RoutineHandle::Stop() {
    // Only sets a flag, so a routine can stop itself: its frame is freed later, at the end of the
    // frame.
    if (const auto fiber = fiber_.lock()) fiber->stopped = true;
}

Fiber::Fiber(Component& ownerComponent, Routine rootRoutine)
    : root(std::move(rootRoutine)), owner(ownerComponent), ownerEpoch(ownerComponent.routineEpoch_) {}

// Changing the owner's epoch ends all routines it started before, without a search through the
// list.
bool Fiber::IsLive() const { return !stopped && owner && owner->routineEpoch_ == ownerEpoch; }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    const auto fiber = std::make_shared<Fiber>(owner, std::move(routine));
    fiber->innermost = fiber->root.frame_;
    fiber->innermost.promise().fiber = fiber.get();
    fibers_.push_back(fiber);
    Resume(*fiber);
    return RoutineHandle(fiber);
}

void RoutineScheduler::ResumeTimed() {
    ResumeWhere([](const Fiber& fiber) {
        // Frame times are floats, so their sum can fall a hair short of a wait that is a whole number of frames.
        constexpr double kSlack = 1e-5;
        if (fiber.waitKind == Wait::Kind::EndOfFrame || fiber.waitFrame == Clock::Frame()) return false;
        return (fiber.waitKind == Wait::Kind::Seconds ? Clock::Time() : Clock::RealTime()) + kSlack >= fiber.wakeTime;
    });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumeWhere([](const Fiber& fiber) { return fiber.waitKind == Wait::Kind::EndOfFrame; });
    std::erase_if(fibers_, [](const auto& fiber) { return !fiber->IsLive(); });
}

void RoutineScheduler::ResumeWhere(bool (*isDue)(const Fiber&)) {
    const std::size_t count = fibers_.size(); // Those started meanwhile have had their turn.
    for (std::size_t i = 0; i < count; ++i) {
        Fiber& fiber = *fibers_[i];
        if (isDue(fiber) && fiber.IsLive()) Resume(fiber);
    }
}

void RoutineScheduler::Resume(Fiber& fiber) {
    // A routine whose `this` is gone ends here, and the one that awaited it goes on.
    for (Routine::Frame frame = fiber.innermost; frame; frame = frame.promise().caller) {
        const auto& subject = frame.promise().subject;
        // The walk goes on to the root, so the outermost dead frame decides. If A awaits B, B
        // awaits C and B's object is gone, A is resumed even if C's object lives.
        if (subject && !*subject) fiber.innermost = frame.promise().caller;
    }
    if (fiber.innermost) fiber.innermost.resume();
    if (fiber.innermost && !fiber.root.frame_.done()) return;

    fiber.stopped = true;
    if (!fiber.root.frame_.promise().failure) return;
    // Nobody awaits the root, so its stored exception is rethrown here, inside Guarded. The owner
    // may have died during the run, hence the test before asking for its path.
    Guarded(fiber.owner ? "routine of " + fiber.owner->object().Path() : "routine", [&] { fiber.root.await_resume(); });
}

} // namespace sixfold
