/*
 * Turns posted events into the state of keys, mouse, pad and touches for one frame, and joins that
 * into the named buttons and axes that the content binds. `Post` only queues; once a frame
 * `BeginFrame` clears the last frame's changes and applies the queue in order. It stops at an
 * event that the frame cannot take, such as a second change of the same button, and leaves it and
 * those behind it for the next frame. A press and release that arrive together are thus both seen.
 * A content check reports the names that the code asks for but nothing binds.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/content_check.h"
#include "engine/data/content_index.h"
#include "engine/data/schema.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <deque>
#include <set>

namespace sixfold {
namespace {

/// What a named button or axis is made of: `input Name:` in the content.
struct InputBinding {
    static constexpr std::string_view kKind = "input";
    static void Describe(Schema<InputBinding>& schema) {
        schema.Field("keys", &InputBinding::keys)
            .Field("pad", &InputBinding::pad)
            .Field("mouse", &InputBinding::mouse)
            .Field("triggers", &InputBinding::triggers)
            .Field("negativeKeys", &InputBinding::negativeKeys)
            .Field("negativePad", &InputBinding::negativePad)
            .Field("axes", &InputBinding::axes)
            .Field("wheel", &InputBinding::wheel)
            .Field("mouseMotion", &InputBinding::mouseMotion);
    }

    // The button; as an axis these count +1.
    std::vector<Key> keys;
    std::vector<PadButton> pad;
    std::vector<MouseButton> mouse;
    std::vector<PadAxis> triggers; ///< Held while pulled more than half way.
    // Also the button; these count -1.
    std::vector<Key> negativeKeys;
    std::vector<PadButton> negativePad;
    // These count their value times a factor.
    std::map<PadAxis, float> axes;
    float wheel = 0;
    Vec2 mouseMotion;
};

const RegisterAssets<InputBinding> registeredAssets;

constexpr float kDeadZone = 0.2F;
constexpr float kTriggerPoint = 0.5F;

template <class Enum, class Value> class PerEnumerator {
public:
    // The enumerator's value is the index, so the values have to run from 0 without gaps, one for
    // each name. `at` throws for any other.
    Value& operator[](Enum enumerator) { return values_.at(static_cast<std::size_t>(enumerator)); }
    auto begin() { return values_.begin(); }
    auto end() { return values_.end(); }

private:
    std::array<Value, EnumNames<Enum>().size()> values_{};
};

/// False when the button has already changed in this frame, so that the event must wait for the next.
bool Change(ButtonState& button, bool down) {
    // A repeat of the present state is accepted without effect, so the repeated downs of a held
    // key do not hold up the queue.
    if (button.held == down) return true;
    // When a down and an up are queued together, the down is taken and the up refused, which gives
    // one frame with `pressed` and the next with `released`.
    if (button.pressed || button.released) return false;
    button = {down, down, !down};
    return true;
}

struct State {
    std::deque<InputEvent> queue;
    std::vector<InputEvent> events;
    PerEnumerator<Key, ButtonState> keys;
    PerEnumerator<MouseButton, ButtonState> mouse;
    PerEnumerator<PadButton, ButtonState> pad;
    PerEnumerator<PadAxis, ButtonState> triggers;
    PerEnumerator<PadAxis, float> axes;
    std::vector<Touch> touches;
    Vec2 mousePosition{-1, -1};
    Vec2 mouseDelta;
    float wheel = 0;
    bool typing = false;

    template <class Visit> void ForEachButton(const Visit& visit) {
        std::ranges::for_each(keys, visit);
        std::ranges::for_each(mouse, visit);
        std::ranges::for_each(pad, visit);
        std::ranges::for_each(triggers, visit);
    }

    void BeginFrame() {
        // Looks at the last frame's events, so it has to come before they are cleared. Without
        // any, no button can have a change to clear.
        if (!events.empty()) ForEachButton([](ButtonState& button) { button = {button.held}; });
        // Ended touches go first, or the next line would bring them back as stationary.
        std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
        for (Touch& touch : touches) touch = {touch.finger, TouchPhase::Stationary, touch.position};
        events.clear();
        mouseDelta = {};
        wheel = 0;
        // The condition itself applies the event; only one that was accepted moves on to `events`.
        // Stopping at the first refusal keeps the order.
        while (!queue.empty() && std::visit([this](const auto& event) { return Take(event); }, queue.front())) {
            events.push_back(std::move(queue.front()));
            queue.pop_front();
        }
    }

    // Each `Take` applies an event, or returns false to leave it and all after it for the next frame.
    bool Take(const KeyEvent& event) { return Change(keys[event.key], event.down); }
    bool Take(const TextEvent& /*event*/) { return true; }
    bool Take(const PadButtonEvent& event) { return Change(pad[event.button], event.down); }

    bool Take(const WheelEvent& event) {
        wheel += event.notches;
        return true;
    }

    bool Take(const PadAxisEvent& event) {
        // A refused event is tried again in the next frame, so the step that can refuse comes
        // before anything is changed. Every axis has a button state here, whether or not a binding
        // uses it as a trigger.
        if (!Change(triggers[event.axis], event.value > kTriggerPoint)) return false;
        // What lies between the dead zone and full deflection is spread over the whole range: 0.6
        // gives 0.5, and -0.6 gives -0.5.
        axes[event.axis] = std::copysign(InverseLerp(kDeadZone, 1, std::abs(event.value)), event.value);
        return true;
    }

    bool Take(const MouseMoveEvent& event) {
        // The mouse acts as a finger while its left button is down. With no such touch in the list
        // the call accepts the move and does nothing. It goes first, so that a refused move adds
        // nothing to the delta.
        if (!Take(FingerEvent{FingerEvent::Change::Move, Touch::kMouseFinger, event.position})) return false;
        mouseDelta += event.position - mousePosition;
        mousePosition = event.position;
        return true;
    }

    bool Take(const MouseButtonEvent& event) {
        if (!Change(mouse[event.button], event.down)) return false;
        const auto change = event.down ? FingerEvent::Change::Down : FingerEvent::Change::Up;
        // The result can be dropped, because `Change` has already refused a second change of the
        // button within one frame.
        if (event.button == MouseButton::Left) Take(FingerEvent{change, Touch::kMouseFinger, mousePosition});
        return true;
    }

    bool Take(const FingerEvent& event) {
        const auto touch = std::ranges::find(touches, event.finger, &Touch::finger);
        // A move or lift of an unknown finger is accepted and ignored, for example one that
        // arrives after `ReleaseAllEvent` has ended the touch. Refusing it would block the queue
        // for good.
        if (touch == touches.end()) {
            if (event.change == FingerEvent::Change::Down) {
                touches.push_back({event.finger, TouchPhase::Began, event.position});
            }
            return true;
        }
        // A new touch shows as `Began` for a whole frame before it moves or lifts. After an end,
        // the same finger has to wait until `BeginFrame` has removed the old touch.
        if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended) return false;
        // Adds up, as several moves can be applied in one frame.
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        if (event.change == FingerEvent::Change::Up) touch->phase = TouchPhase::Ended;
        else if (touch->delta != Vec2{}) touch->phase = TouchPhase::Moved;
        return true;
    }

    bool Take(const ReleaseAllEvent& /*event*/) {
        // Waits to be the first event of its frame. No button has changed by then, so each
        // `Change` below succeeds and its result need not be checked.
        if (!events.empty()) return false;
        ForEachButton([](ButtonState& button) { Change(button, false); });
        std::ranges::fill(axes, 0.0F);
        for (Touch& touch : touches) touch.phase = TouchPhase::Ended;
        return true;
    }
};

State state;
const FrameSystem inputSystem(Phase::Input, "input", [] { state.BeginFrame(); });
const RestartHook resetInput([] { state = {}; });

std::vector<std::string_view>& DeclaredNames() {
    // Made on the first call, so it is there for an `InputName` constructed during static
    // initialisation, in whatever order the source files have their turn.
    static std::vector<std::string_view> names;
    return names;
}

/// Every name that the code asks for is bound. The bindings sit together, so one that is missing is told where they
/// are; without any at all there is one line, not one for each name.
void CheckBindings(Problems& problems) {
    const std::vector<std::string> bound = Assets<InputBinding>::Names();
    // A set, so that a name asked for in several places is reported once.
    std::set<std::string_view> unbound;
    for (const std::string_view name : InputName::All()) {
        if (!Contains(bound, name)) unbound.insert(name);
    }
    if (unbound.empty()) return;
    if (bound.empty()) {
        problems.Add(fmt::format("there is no input entry at all, and the game asks for {}: {}", unbound.size(),
                                 fmt::join(unbound, ", ")));
        return;
    }
    const std::string where = ContentIndex::Current().Where(InputBinding::kKind, bound.front());
    for (const std::string_view name : unbound) {
        problems.lines.push_back(fmt::format("{}: the game asks for the input '{}', which is not bound", where, name));
    }
}

const ContentCheck bindings("inputs", CheckBindings);

const InputBinding& BindingOf(std::string_view name) {
    // Static because a reference to it is returned. With nothing bound, a button reads as up and
    // an axis as 0.
    static const InputBinding kUnbound;
    if (const auto binding = Assets<InputBinding>::Find(name)) return *binding;
    Log::Fault("there is no input '" + std::string(name) + "'");
    return kUnbound;
}

void Join(ButtonState& joined, ButtonState one) {
    // Each flag is joined by itself. With two keys bound, pressing the second while the first is
    // held gives `pressed` again, and letting go of one gives `released` while `held` stays true.
    joined = {joined.held || one.held, joined.pressed || one.pressed, joined.released || one.released};
}

template <class Control> ButtonState AnyOf(const std::vector<Control>& controls) {
    ButtonState joined;
    // Goes through `Input::Of`, so that typing silences the keys of named inputs too.
    for (const Control control : controls) Join(joined, Input::Of(control));
    return joined;
}

ButtonState NegativeSide(const InputBinding& binding) {
    ButtonState joined = AnyOf(binding.negativeKeys);
    Join(joined, AnyOf(binding.negativePad));
    return joined;
}

ButtonState PositiveSide(const InputBinding& binding) {
    ButtonState joined = AnyOf(binding.keys);
    Join(joined, AnyOf(binding.pad));
    Join(joined, AnyOf(binding.mouse));
    // Read from the state directly, as `Input::Of` gives an axis's value and not its button.
    for (const PadAxis trigger : binding.triggers) Join(joined, state.triggers[trigger]);
    return joined;
}

} // namespace

// The list keeps only a view, so the characters have to last as long as the program asks for
// names, as those of a literal do.
InputName::InputName(std::string_view name) : name_(name) { DeclaredNames().push_back(name); }

const std::vector<std::string_view>& InputName::All() { return DeclaredNames(); }

bool Input::IsBound(std::string_view name) { return static_cast<bool>(Assets<InputBinding>::Find(name)); }

void Input::Post(InputEvent event) { state.queue.push_back(std::move(event)); }

// Can still be true right after `BeginFrame`, when an event had to wait.
bool Input::HasPendingEvents() { return !state.queue.empty(); }

const std::vector<InputEvent>& Input::Events() { return state.events; }

const std::vector<Touch>& Input::Touches() { return state.touches; }

Vec2 Input::MousePosition() { return state.mousePosition; }

Vec2 Input::MouseDelta() { return state.mouseDelta; }

float Input::Wheel() { return state.wheel; }

// The state itself is kept up to date during typing, so a key that is still down afterwards reads
// correctly. Mouse and pad are not silenced.
ButtonState Input::Of(Key key) { return state.typing ? ButtonState{} : state.keys[key]; }

ButtonState Input::Of(MouseButton button) { return state.mouse[button]; }

ButtonState Input::Of(PadButton button) { return state.pad[button]; }

float Input::Of(PadAxis axis) { return state.axes[axis]; }

bool Input::AnyPressed() {
    bool pressed = std::ranges::count(state.touches, TouchPhase::Began, &Touch::phase) > 0;
    // Looks at the state and not through `Of`, so a key counts even during typing.
    state.ForEachButton([&pressed](const ButtonState& button) { pressed = pressed || button.pressed; });
    return pressed;
}

ButtonState Input::Button(std::string_view name) {
    const InputBinding& binding = BindingOf(name);
    ButtonState joined = PositiveSide(binding);
    Join(joined, NegativeSide(binding));
    return joined;
}

float Input::Axis(std::string_view name) {
    const InputBinding& binding = BindingOf(name);
    float value = PositiveSide(binding).held ? 1 : 0;
    if (NegativeSide(binding).held) value -= 1;
    for (const auto& [axis, factor] : binding.axes) value += Of(axis) * factor;
    // Buttons and sticks share the range of -1 to 1: a held key and a stick at 0.5 with factor 1
    // make 1.5, which is cut to 1. Wheel and mouse motion are amounts per frame and are added
    // after that, so the result can go beyond 1: three notches with factor 0.5 add 1.5.
    return Clamp(value, -1.0F, 1.0F) + state.wheel * binding.wheel + Dot(state.mouseDelta, binding.mouseMotion);
}

void Input::SetTyping(bool typing) { state.typing = typing; }

bool Input::IsTyping() { return state.typing; }

} // namespace sixfold
