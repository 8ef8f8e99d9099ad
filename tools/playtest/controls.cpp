/*
 * Finds what can be pressed on the screen and presses it by name. Each query builds a fresh Sight,
 * a snapshot of the placed objects, which works out for every matching control a point where
 * nothing lies on top. AwaitControl repeats the query as the game runs, scrolling where needed,
 * until the control holds still, and ClickControl presses the point that it found. A
 * VisibleControl describes one moment only, so it has to be looked up again once the game has
 * moved on.
 */
#include "playtest/controls.h"

#include "engine/core/screen.h"
#include "engine/immediate/gui.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_list.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

/// The middle first, then around it.
constexpr Vec2 kAimingSpots[] = {{0.5F, 0.5F}, {0.2F, 0.5F}, {0.8F, 0.5F}, {0.5F, 0.2F}, {0.5F, 0.8F}};

Rect ScreenBounds() { return {0, 0, Screen::Size().x, Screen::Size().y}; }

/// Tells a control from a frame that only keeps presses off the board.
bool DoesSomething(const TouchArea& area) {
    const auto isBound = [](const Actions* actions) { return !actions->IsEmpty(); };
    const std::array lists{&area.onClick,     &area.onPress,       &area.onPressChange,
                           &area.onHoverOver, &area.onHoverChange, &area.onDrop};
    // The typeid test compares the dynamic type: a class derived from TouchArea counts as a
    // control even with nothing bound to its actions.
    return typeid(area) != typeid(TouchArea) || !area.tooltip.empty() || std::ranges::any_of(lists, isBound);
}

/// One layout pass, and the questions that are asked of it.
class Sight {
public:
    Sight() : objects_(VisibleObjects()) {
        for (const PlacedObject& placed : objects_) {
            if (!TouchAreasOf(*placed.object).empty()) touchable_.push_back(&placed);
        }
    }

    /// Those for which `wanted` holds; it sees them before their point is worked out.
    template <class Test> std::vector<VisibleControl> Controls(Test wanted) const {
        std::vector<VisibleControl> controls;
        for (const GuiControl& drawn : Gui::Controls()) {
            VisibleControl control{.texts = {drawn.name}, .enabled = true, .area = drawn.area, .view = drawn.view};
            if (!wanted(control)) continue;
            const Vec2 point = drawn.area.Center();
            // Only the centre is tried here. Any touchable object at that point counts as covering
            // the control.
            if (drawn.view.value_or(ScreenBounds()).Contains(point) && !TopmostAt(point)) control.point = point;
            controls.push_back(std::move(control));
        }
        for (const PlacedObject* placed : touchable_) {
            const std::vector<Ref<TouchArea>> areas = TouchAreasOf(*placed->object);
            // Such frames are left out of the result but stay in touchable_, so TopmostAt still
            // finds them covering what lies behind.
            if (std::ranges::none_of(areas, [](Ref<TouchArea> area) { return DoesSomething(*area); })) continue;
            VisibleControl control{placed->object};
            CollectTexts(*placed->object, control.texts);
            // At this stage a widget's control has only its object and texts; enabled, area and
            // view are still at their defaults, so a test must not rely on them.
            if (!wanted(control)) continue;
            control.enabled = areas.front()->TakesInput();
            control.point = PointOn(*placed);
            control.area = placed->placement.Bounds();
            if (const Ref<ScrollList> list = placed->object->GetInParents<ScrollList>())
                control.view = Canvas::ScreenRect(list->object());
            controls.push_back(std::move(control));
        }
        return controls;
    }

private:
    // Stops at children with a touch area of their own, as their labels name those controls and
    // not this one.
    static void CollectTexts(const Object& object, std::vector<std::string>& texts) {
        if (const Ref<Label> label = object.Get<Label>(); label && !label->text.empty()) {
            texts.push_back(label->PlainText());
        }
        for (const Ref<Object> child : object.Children()) {
            if (child->IsActiveSelf() && !child->Get<TouchArea>()) CollectTexts(*child, texts);
        }
    }

    // Searches from the end, because later objects are drawn in front.
    const PlacedObject* TopmostAt(Vec2 point) const {
        const auto isThere = [point](const PlacedObject* placed) { return placed->placement.Contains(point); };
        const auto topmost = std::find_if(touchable_.rbegin(), touchable_.rend(), isThere);
        return topmost == touchable_.rend() ? nullptr : *topmost;
    }

    std::optional<Vec2> PointOn(const PlacedObject& target) const {
        for (const Vec2 spot : kAimingSpots) {
            // The spots are fractions of the size: on a control of 100 by 40, {0.2, 0.5} is (20,
            // 20) in its own frame. The basis then carries it to the screen, which also holds for
            // one that is turned or scaled.
            const Vec2 point = target.placement.basis.Point(target.placement.size * spot);
            if (ScreenBounds().Contains(point) && TopmostAt(point) == &target) return point;
        }
        return std::nullopt;
    }

    std::vector<PlacedObject> objects_;
    // Pointers into objects_, in the same back-to-front order. They allow the comparison by
    // address in PointOn, and they mean that objects_ must not change after construction and that
    // a Sight must not be copied.
    std::vector<const PlacedObject*> touchable_;
};

// Matches from the end. For "Quit Dialog/Accept" the object must be named "Accept", and then "Quit
// Dialog" is tried on each ancestor in turn, which is how levels in between may be skipped.
bool HasPath(Ref<Object> object, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return object->name == path;
    if (object->name != path.substr(slash + 1)) return false;
    for (Ref<Object> above = object->Parent(); above; above = above->Parent()) {
        if (HasPath(above, path.substr(0, slash))) return true;
    }
    return false;
}

// A label has to match in full, unlike in IsTextShown, which accepts a part of it.
std::vector<VisibleControl> ControlsNamed(std::string_view name) {
    return Sight().Controls([name](const VisibleControl& control) {
        return std::ranges::find(control.texts, name) != control.texts.end() ||
               (control.object && HasPath(control.object, name));
    });
}

/// Turns the wheel over the list that hides the control, if one does.
void ScrollTowards(Player& player, const VisibleControl& control) {
    if (!control.view) return;
    const Rect view = *control.view;
    const Vec2 center = control.area.Center();
    if (view.Contains(center)) return;
    player.MoveMouse(view.Center());
    // One notch per call; AwaitControl calls again on each look until the centre is inside the
    // view.
    player.Send(WheelEvent{center.y > view.Center().y ? 1.0F : -1.0F});
}

// Looks again after the wait has failed, at the frontmost control of that name. The order of the
// tests matters: one that is enabled and has a point can only have failed by not coming to rest.
std::string WhyUnusable(std::string_view name) {
    const std::vector<VisibleControl> named = ControlsNamed(name);
    if (named.empty()) return fmt::format("no control '{}' is visible", name);
    const VisibleControl& control = named.back();
    if (!control.enabled) return fmt::format("'{}' is disabled", name);
    if (control.point) return fmt::format("'{}' keeps moving", name);
    const Ref<Object> cover = Canvas::ObjectAt(control.area.Center());
    if (!cover || cover == control.object) return fmt::format("'{}' is out of view", name);
    return fmt::format("'{}' is covered by {}", name, cover->Path());
}

} // namespace

std::vector<VisibleControl> VisibleControls() {
    return Sight().Controls([](const VisibleControl&) { return true; });
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts = Gui::Texts();
    for (const auto& [object, widget, placement] : VisibleObjects()) {
        const auto* label = dynamic_cast<const Label*>(widget);
        if (!label || !label->IsEnabled() || label->text.empty() || label->color.a < kInvisibleAlpha) continue;
        const Rect bounds = placement.Bounds();
        const Rect view = placement.clip.value_or(ScreenBounds());
        // The label must overlap its clip area, or the screen if it has none. Merely touching an
        // edge does not count: bounds that end at y 20 are outside a view that starts there.
        const bool inView =
            bounds.Max().x > view.x && bounds.x < view.Max().x && bounds.Max().y > view.y && bounds.y < view.Max().y;
        if (inView) texts.push_back(label->PlainText());
    }
    return texts;
}

std::optional<Rect> LabelArea(std::string_view text) {
    std::optional<Rect> area;
    for (const auto& [object, widget, placement] : VisibleObjects()) {
        const auto* label = dynamic_cast<const Label*>(widget);
        if (!label || !label->IsEnabled() || label->color.a < kInvisibleAlpha) continue;
        // Goes on after a match, so that a later label, which is drawn in front, replaces an
        // earlier one.
        if (label->PlainText().find(text) != std::string::npos) area = placement.Bounds();
    }
    return area;
}

bool IsLoadingScene(std::string_view scene) {
    return scene.find("Loading") != std::string_view::npos || scene.starts_with("loading");
}

bool IsTextShown(std::string_view text) {
    return std::ranges::any_of(VisibleTexts(),
                               [text](const std::string& shown) { return shown.find(text) != std::string::npos; });
}

std::optional<VisibleControl> FindUsableControl(std::string_view name) {
    std::optional<VisibleControl> frontmost;
    for (const VisibleControl& control : ControlsNamed(name)) {
        if (control.enabled && control.point) frontmost = control;
    }
    return frontmost;
}

std::optional<VisibleControl> AwaitControl(Player& player, std::string_view name, float seconds) {
    constexpr float kRestingDistance = 1;
    std::optional<VisibleControl> last;
    const auto isAtRest = [&] {
        // Keeps the previous look beside the new one. When the control is not usable, last becomes
        // empty, so rest has to be shown again by two looks in a row.
        const std::optional<VisibleControl> before = std::exchange(last, FindUsableControl(name));
        // The whole of it, as well as the part that shows: a control sliding in over the edge of the screen shows
        // a sliver that hardly moves while the rest of it is still on its way.
        if (last) {
            return before && DistanceBetween(*before->point, *last->point) < kRestingDistance &&
                   DistanceBetween(before->area.Center(), last->area.Center()) < kRestingDistance;
        }
        if (const auto named = ControlsNamed(name); !named.empty()) ScrollTowards(player, named.back());
        return false;
    };
    // Rest takes two looks to establish, so even a wait of zero seconds is given two frames.
    if (!player.WaitUntil(isAtRest, std::max(seconds, 2 * Player::kFrameTime))) return std::nullopt;
    return last;
}

VisibleControl WaitForControl(Player& player, std::string_view name, float seconds) {
    if (std::optional<VisibleControl> control = AwaitControl(player, name, seconds)) return *control;
    throw PlayFailure(WhyUnusable(name));
}

void ClickControl(Player& player, std::string_view name, float seconds) {
    // The point can be read without a test, because WaitForControl returns only controls that have
    // one.
    player.Click(*WaitForControl(player, name, seconds).point);
}

} // namespace sixfold
