/*
 * Owns the objects, keeps their active flags in step with the tree and turns changes into
 * life-cycle calls. Changes to an object go through `Refresh`, which updates the flags first and
 * then calls `Wake` or `UpdateRunning` on the components concerned. A component that runs for the
 * first time waits in `toStart_` until `RunStarts` moves it to the two step lists, from which
 * `RunFrames` and `RunLateFrames` call it. Whatever is destroyed moves to `graveyard_`, so that a
 * method still on the call stack keeps its object until the graveyard is cleared.
 */
#include "engine/core/world.h"

#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"

#include <stdexcept>

namespace sixfold {
namespace {

World* current = nullptr;

// Any other standard exception is logged with the object's path and goes no further, so that one
// failing component does not keep the rest from their calls.
void Call(Component& component, void (Component::*step)()) {
    try {
        (component.*step)();
    } catch (const ContentError&) {
        throw; // As in `Guarded`.
    } catch (const std::exception& error) {
        Log::Fault(component.object().Path() + ": " + error.what());
    }
}

/// A copy, because life-cycle calls may add and destroy components.
std::vector<Ref<Component>> ComponentsOf(const std::vector<Ref<Object>>& objects) {
    std::vector<Ref<Component>> components;
    for (const Ref<Object> object : objects) {
        for (const auto& component : object->Components()) components.emplace_back(component.get());
    }
    return components;
}

} // namespace

World::World() { current = this; }

// `Bury` takes each root out of `roots_`, which is what ends the loop. `current` is cleared last,
// so that the `OnDisable` and `OnDestroy` calls made on the way can still reach the world.
World::~World() {
    // A root is never a template, and templates go with `objects_`.
    while (!roots_.empty()) Bury(*roots_.front());
    routines.Clear();
    objects_.clear();
    graveyard_.clear();
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

Ref<Object> World::MakeUnborn(std::string name, Ref<Object> parent, bool active) {
    std::unique_ptr<Object> owned(new Object(std::move(name)));
    Object& object = *owned;
    // Keyed by address, so that `Bury` can take the ownership back with nothing but a reference to
    // the object.
    objects_.emplace(&object, std::move(owned));
    object.activeSelf_ = active;
    object.parent_ = parent;
    if (parent) parent->children_.emplace_back(object);
    return object;
}

void World::Admit(Object& root, Ref<Object> parent) {
    // The role comes first because `SetParent` refreshes the tree, and `ShouldBeActive` reads the
    // role of a root.
    root.role_ = Object::Role::InScene;
    SetParent(root, parent);
}

void World::MakePersistent(Object& root) {
    // The role of a template stays as it is, so this cannot bring one to life.
    if (root.role_ == Object::Role::InScene) root.role_ = Object::Role::Persistent;
}

bool World::IsTemplate(const Object& object) {
    return object.parent_ ? IsTemplate(*object.parent_) : object.role_ == Object::Role::Template;
}

void World::BeginScene() {
    const auto belongsToScene = [](Ref<Object> root) { return root->role_ == Object::Role::InScene; };
    // All of the scene is switched off before any of it goes, so that an `OnDisable` still finds its neighbours.
    asleep_ = true;
    Refresh(roots_);
    // Searched anew each time, since `DestroyNow` removes the root from `roots_` and the calls it
    // makes may add or remove others.
    for (auto root = std::ranges::find_if(roots_, belongsToScene); root != roots_.end();
         root = std::ranges::find_if(roots_, belongsToScene)) {
        DestroyNow(**root);
    }
    graveyard_.clear();
}

void World::WakeScene() {
    asleep_ = false;
    Refresh(roots_);
}

void World::SetActive(Object& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    Refresh({object});
}

std::vector<Ref<Object>>& World::SiblingsOf(const Object& object) {
    return object.parent_ ? object.parent_->children_ : roots_;
}

void World::SetParent(Object& object, Ref<Object> parent) {
    if (parent && parent->IsWithin(object)) throw std::logic_error(object.Path() + " cannot become its own descendant");
    if (!object.IsAlive()) return;
    // Only the role of a root is ever consulted, so a child that becomes a root takes over the
    // role of the tree it leaves. This has to happen while `parent_` still leads to the old root.
    if (!parent && object.parent_) object.role_ = object.Root()->role_;
    RemoveFirst(SiblingsOf(object), Ref<Object>(object));
    object.parent_ = parent;
    // The object goes last among its siblings, even when the parent stays the same.
    SiblingsOf(object).emplace_back(object);
    object.MarkMoved();
    Refresh({object});
}

void World::SetSiblingIndex(Object& object, int index) {
    std::vector<Ref<Object>>& siblings = SiblingsOf(object);
    if (!RemoveFirst(siblings, Ref<Object>(object))) return;
    // The count is taken after the removal. Of four siblings three are left, so an index of 9
    // becomes 3, which is the last place, and a negative one becomes 0.
    siblings.emplace(siblings.begin() + Clamp(index, 0, Count(siblings)), object);
}

void World::Attach(Object& object, std::unique_ptr<Component> component) {
    Component& added = *component;
    added.object_ = &object;
    object.components_.push_back(std::move(component));
    // A destroyed object that is not yet freed still takes the component, which is then dead from
    // the start.
    if (!object.IsAlive()) added.Retire();
    if (object.active_) Wake(added);
}

void World::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    UpdateRunning(component);
}

// A child looks only at the flag of its parent, so parents have to be updated first. For a root
// the role decides: a template is never active, a persistent root ignores `asleep_`, and a scene
// root needs the world to be awake.
bool World::ShouldBeActive(const Object& object) const {
    if (!object.activeSelf_ || object.dying_) return false;
    if (object.parent_) return object.parent_->active_;
    return object.role_ == Object::Role::Persistent || (object.role_ == Object::Role::InScene && !asleep_);
}

void World::UpdateActiveFlags(Object& object, std::vector<Ref<Object>>& changed) {
    const bool active = ShouldBeActive(object);
    // Nothing below an unchanged object can change, because its children depend on this flag.
    // Switching on a child of an inactive parent therefore ends here, with no calls made.
    if (object.active_ == active) return;
    object.active_ = active;
    changed.emplace_back(object);
    for (const Ref<Object> child : object.children_) UpdateActiveFlags(*child, changed);
}

void World::Refresh(const std::vector<Ref<Object>>& tops) {
    std::vector<Ref<Object>> changed;
    for (const Ref<Object> top : tops) UpdateActiveFlags(*top, changed);
    if (changed.empty()) return;

    // One call either only activates or only deactivates. All that became active wakes, even if a panel that woke
    // earlier has hidden it again by then.
    const bool activated = changed.front()->active_;
    const std::vector<Ref<Component>> components = ComponentsOf(changed);
    // Routines are stopped here, when the object goes inactive. Disabling just the component goes
    // through `SetEnabled`, which does not stop them.
    if (!activated) {
        for (const Ref<Component> component : components) component->StopAllRoutines();
    }
    for (const Ref<Component> component : components) {
        // An entry may have become null, because the call on an earlier component can destroy a
        // later one.
        if (component && activated) Wake(*component);
        else if (component) UpdateRunning(*component);
    }
}

void World::Wake(Component& component) {
    if (!component.awake_) {
        // Set before the call, so that a nested `Wake` does not repeat `OnWake`. A component that
        // disables itself in `OnWake` gets no `OnEnable`, since `UpdateRunning` comes after.
        component.awake_ = true;
        Call(component, &Component::OnWake);
    }
    UpdateRunning(component);
}

void World::UpdateRunning(Component& component) {
    const bool running = component.awake_ && component.enabled_ && component.object_->active_ && !component.dying_;
    if (component.running_ == running) return;
    // Stored before the call, so that a change made inside `OnEnable` or `OnDisable` is compared
    // with the new state.
    component.running_ = running;
    // A component switched off and on again before its start is queued twice; `RunStarts` skips
    // the second entry because `started_` is set by then.
    if (running && !component.started_) toStart_.emplace_back(component);
    Call(component, running ? &Component::OnEnable : &Component::OnDisable);
}

void World::DestroyLater(Ref<Entity> entity, float delay) {
    // With a delay of 0 the entity is due at the next `EndFrame`.
    if (entity) doomed_.push_back({entity, Clock::Time() + delay});
}

void World::TakeLeave(Component& component) {
    if (component.dying_) return;
    // This makes `UpdateRunning` see the component as stopped, so `OnDisable` comes before
    // `OnDestroy`. One that never woke gets neither call.
    component.dying_ = true;
    UpdateRunning(component);
    if (component.awake_) Call(component, &Component::OnDestroy);
}

void World::DestroyNow(Object& object) {
    if (IsTemplate(object)) throw std::logic_error("the template " + object.Path() + " cannot be destroyed");
    Bury(object);
}

void World::Bury(Object& object) {
    if (object.dying_) return;
    // Set first, so that `Refresh` switches the whole tree off and a nested `Bury` of this object
    // returns at once.
    object.dying_ = true;
    Refresh({object});
    for (const Ref<Component> component : ComponentsOf(object.Tree())) {
        if (component) TakeLeave(*component);
    }
    if (!object.IsAlive()) return; // One of those calls destroyed an ancestor.

    RemoveFirst(SiblingsOf(object), Ref<Object>(object));
    for (const Ref<Object> member : object.Tree()) {
        Object& dead = *member;
        for (const auto& component : dead.components_) component->Retire();
        dead.children_.clear();
        dead.dying_ = true;
        dead.Retire();
        graveyard_.push_back(std::move(objects_.extract(&dead).mapped()));
    }
}

void World::DestroyNow(Component& component) {
    if (component.dying_) return;
    TakeLeave(component);
    component.Retire();
    auto& siblings = component.object_->components_;
    // Looked up only after `TakeLeave`, whose calls may have added or removed siblings.
    const auto owned = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    graveyard_.push_back(std::move(*owned));
    siblings.erase(owned);
}

void World::RunStarts() {
    while (!toStart_.empty()) {
        // The queue is swapped for an empty one, so components that an `OnStart` sets running are
        // started in another round of the same call. One that has stopped running is dropped here
        // and queued again when it next runs.
        for (const Ref<Component> component : std::exchange(toStart_, {})) {
            if (!component || !component->running_ || component->started_) continue;
            component->started_ = true;
            frameSteps_.push_back(component);
            lateSteps_.push_back(component);
            Call(*component, &Component::OnStart);
        }
    }
}

void World::RunAll(std::vector<Ref<Component>>& list, void (Component::*step)(), bool Component::*wanted) {
    bool hasLeavers = false;
    for (const Ref<Component> entry : list) { // Only `RunStarts` adds to the list.
        Component* component = entry.Get();
        if (component && component->running_) Call(*component, step);
        // The flag is read after the step, so a component gets at least one call before it can
        // leave the list. One that is merely not running keeps its place while its flag is set.
        hasLeavers = hasLeavers || !component || !(component->*wanted);
    }
    if (hasLeavers) std::erase_if(list, [wanted](Ref<Component> entry) { return !entry || !((*entry).*wanted); });
}

void World::RunFrames() { RunAll(frameSteps_, &Component::OnFrame, &Component::wantsFrames_); }

void World::RunLateFrames() { RunAll(lateSteps_, &Component::OnLateFrame, &Component::wantsLateFrames_); }

void World::EndFrame() {
    for (std::size_t i = 0; i < doomed_.size(); ++i) { // NOLINT(modernize-loop-convert): destroying may doom more.
        // A copy, because destroying may add to `doomed_` and move its elements.
        const Doomed doomed = doomed_[i];
        if (doomed.time > Clock::Time()) continue;
        Guarded("destruction", [&] {
            if (const Ref<Object> object = doomed.entity.As<Object>()) DestroyNow(*object);
            if (const Ref<Component> component = doomed.entity.As<Component>()) DestroyNow(*component);
        });
    }
    std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.entity || doomed.time <= Clock::Time(); });
    graveyard_.clear();
}

} // namespace sixfold
