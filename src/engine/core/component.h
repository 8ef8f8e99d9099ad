#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace sixfold {

class Problems;
template <class T> class Schema;

/// Behaviour attached to an object. A subclass that content can name declares
/// `static void Describe(Schema<T>&)` and is listed in a `RegisterComponents` (engine/data/schema.h).
class Component : public Entity {
public:
    Object& object() const { return *object_; }
    /// A sibling on the same object.
    template <class T> Ref<T> Get() const { return object_->Get<T>(); }

    bool IsEnabled() const { return enabled_; }
    /// A disabled component gets no start and no frames; its routines go on.
    void SetEnabled(bool enabled);
    /// Enabled, on an active object: between `OnEnable` and `OnDisable`.
    bool IsRunning() const { return running_; }
    bool HasStarted() const { return started_; }

    /// Runs `routine` at once up to its first wait. It stops when this object is deactivated or destroyed, and
    /// does not begin on an inactive one.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines() { ++routineEpoch_; }

    /// Reports what is wrong with the fields as content set them. Called on a dormant tree by the content check.
    virtual void Check(Problems& /*problems*/) const {}

protected:
    /// Once, when the object first becomes active, enabled or not. All of a scene wakes before any of it starts.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, before the first frame.
    virtual void OnStart() {}
    /// An override must not call this version, which takes the component off the per-frame list.
    virtual void OnFrame() { wantsFrames_ = false; }
    /// After every `OnFrame`, the routines and animation. Likewise never called by an override.
    virtual void OnLateFrame() { wantsLateFrames_ = false; }
    virtual void OnDisable() {}
    /// Only if the component woke.
    virtual void OnDestroy() {}

private:
    friend class World;
    friend struct Fiber;

    Object* object_ = nullptr;
    std::uint32_t routineEpoch_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool running_ = false;
    bool started_ = false;
    bool dying_ = false;
    bool wantsFrames_ = true;
    bool wantsLateFrames_ = true;
};

/// Copies the tree of `source`'s object and gives the copy's `T`.
template <std::derived_from<Component> T, class... Placement>
Ref<T> Instantiate(Ref<T> source, Placement... placement) {
    return Instantiate(Ref<Object>(source->object()), placement...)->template Get<T>();
}

} // namespace sixfold
