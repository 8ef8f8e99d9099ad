#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// A started routine together with the routines that it is awaiting.
struct Fiber {
    Fiber(Component& ownerComponent, Routine rootRoutine);
    bool IsLive() const;

    Routine root;
    Routine::Frame innermost;
    Ref<Component> owner;
    std::uint32_t ownerEpoch;
    Wait::Kind waitKind = Wait::Kind::RealSeconds;
    std::int64_t waitFrame = 0;
    double wakeTime = 0;
    bool stopped = false;
};

/// Resumes routines in the order in which they were started.
class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void ResumeTimed();
    /// Also frees what has finished, which is safe only here, where no routine is running.
    void ResumeAtEndOfFrame();
    void Clear() { fibers_.clear(); }

private:
    void ResumeWhere(bool (*isDue)(const Fiber&));
    static void Resume(Fiber& fiber);

    std::vector<std::shared_ptr<Fiber>> fibers_;
};

} // namespace sixfold
