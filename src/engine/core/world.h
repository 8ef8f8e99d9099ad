#pragma once

#include "engine/core/routine_scheduler.h"

#include <unordered_map>

namespace sixfold {

/// Owns every object and makes the life-cycle calls. Internal to the engine.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    static World& Current();

    /// An object outside any scene (or below one that is), to be filled in and then admitted.
    Ref<Object> MakeUnborn(std::string name, Ref<Object> parent, bool active);
    /// Brings an unborn root into the scene, below `parent` if there is one, and wakes it.
    void Admit(Object& root, Ref<Object> parent = nullptr);
    static void MakeTemplate(Object& root) { root.role_ = Object::Role::Template; }
    static void MakePersistent(Object& root);
    static bool IsTemplate(const Object& object);
    const std::vector<Ref<Object>>& Roots() const { return roots_; }

    /// Destroys all but the persistent objects. What is admitted next stays asleep until `WakeScene`.
    void BeginScene();
    void WakeScene();

    void SetActive(Object& object, bool active);
    void SetParent(Object& object, Ref<Object> parent);
    void SetSiblingIndex(Object& object, int index);
    void Attach(Object& object, std::unique_ptr<Component> component);
    void SetEnabled(Component& component, bool enabled);

    void DestroyLater(Ref<Entity> entity, float delay);
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);

    void RunStarts();
    void RunFrames();
    void RunLateFrames();
    /// Carries out the destructions that are due and frees what has died.
    void EndFrame();

    RoutineScheduler routines;

private:
    struct Doomed {
        Ref<Entity> entity;
        double time = 0;
    };

    std::vector<Ref<Object>>& SiblingsOf(const Object& object);
    bool ShouldBeActive(const Object& object) const;
    void UpdateActiveFlags(Object& object, std::vector<Ref<Object>>& changed);
    void Refresh(const std::vector<Ref<Object>>& tops);
    void Wake(Component& component);
    void UpdateRunning(Component& component);
    void TakeLeave(Component& component);
    /// `DestroyNow` once the object is known not to be a template.
    void Bury(Object& object);
    void RunAll(std::vector<Ref<Component>>& list, void (Component::*step)(), bool Component::*wanted);

    std::unordered_map<const Object*, std::unique_ptr<Object>> objects_;
    std::vector<Ref<Object>> roots_;
    std::vector<Ref<Component>> toStart_;
    std::vector<Ref<Component>> frameSteps_;
    std::vector<Ref<Component>> lateSteps_;
    std::vector<Doomed> doomed_;
    std::vector<std::unique_ptr<Entity>> graveyard_;
    bool asleep_ = false;
};

} // namespace sixfold
