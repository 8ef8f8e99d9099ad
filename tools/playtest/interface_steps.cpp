// The script steps that look at the interface and work its controls.
#include "engine/core/screen.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/slider.h"
#include "game/grid/layer_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "playtest/controls.h"
#include "playtest/script.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

using Args = const StepArguments&;

// WaitForControl has to return a control with a point, because the result is dereferenced
// unchecked; a control that is out of reach has none.
Vec2 PointOf(Player& player, const std::string& name) { return *WaitForControl(player, name).point; }

// The start is located before the step waits for the target, so the dragged control has to stay
// where it was while that wait lasts.
void DragOnto(Player& player, Args args) {
    const Vec2 from = PointOf(player, args.Text(0));
    player.Drag(from, PointOf(player, args.Text(1)));
}

// The two numbers are in canvas units and are turned into screen pixels by the scale. At a scale
// of 2, "push X 10 5" drags by 20 pixels to the right and 10 up.
void DragBy(Player& player, Args args) {
    const Vec2 from = PointOf(player, args.Text(0));
    player.Drag(from, from + Vec2{args.Float(1), args.Float(2)} * Canvas::Scale());
}

// Drags from the point where the control can be gripped to a place along its track, given as a
// fraction of the track's length. The value is not clamped, so anything outside 0 to 1 aims beyond
// the ends.
void Slide(Player& player, Args args) {
    const VisibleControl control = WaitForControl(player, args.Text(0));
    // A control may come without an object. It is then taken for a horizontal slider, and its area
    // for the track; only an object that lacks a Slider is refused.
    const Ref<Slider> slider = control.object ? control.object->Get<Slider>() : nullptr;
    if (control.object && !slider) throw PlayFailure("that is no slider");
    const Rect track = control.area;
    const int axis = slider && slider->vertical ? 1 : 0;
    Vec2 target = track.Center();
    // Only the coordinate along the track changes, while the other stays at the centre. With a
    // track that starts at 100 and is 200 long, a value of 0.25 gives 100 + 200 * 0.25 = 150.
    target[axis] = track.Min()[axis] + track.Size()[axis] * args.Float(1);
    player.Drag(*control.point, target);
}

// Gives the control a second to appear and then looks once. Its absence is no failure, which suits
// screens that show up in some runs only.
void ClickIfOffered(Player& player, Args args) {
    constexpr float kTimeToAppear = 1;
    player.Wait(kTimeToAppear);
    if (FindUsableControl(args.Text(0))) ClickControl(player, args.Text(0));
}

/// Steers the controller's pointer onto a control with the left stick.
void PointAt(Player& player, Args args) {
    // The stick's tilt has this length whatever the distance: an offset of 30,40 is normalized to
    // 0.6,0.8 and sent as 0.48,0.64.
    constexpr float kTilt = 0.8F;
    const Ref<Object> control = WaitForControl(player, args.Text(0)).object;
    const auto tilt = [&player](Vec2 way) {
        player.Send(PadAxisEvent{PadAxis::LeftX, way.x});
        player.Send(PadAxisEvent{PadAxis::LeftY, way.y});
    };
    // Each check gives the stick one nudge and lets it go again, so the direction is worked out
    // anew from where the pointer has got to, and the stick is centred when the wait ends. Success
    // means that the control is the hovered object; being over its centre is not enough if
    // something else takes the hover.
    const bool arrived = player.WaitUntil([&] {
        tilt((Canvas::ScreenRect(control).Center() - Cursor::ScreenPoint()).Normalized() * kTilt);
        tilt({});
        return Cursor::HoveredObject() == control;
    });
    if (!arrived) throw PlayFailure("the pointer does not get there");
}

// The failure lists the texts on show once the wait has run out, which tells a misspelt
// expectation from a wrong screen.
void ExpectText(Player& player, Args args) {
    if (player.WaitUntil([&] { return IsTextShown(args.Text(0)); })) return;
    throw PlayFailure(fmt::format("the screen reads: {}", fmt::join(VisibleTexts(), " | ")));
}

// Passes at the first check that does not find the text, so one that has yet to appear does not
// count against it.
void ExpectNoText(Player& player, Args args) {
    if (!player.WaitUntil([&] { return !IsTextShown(args.Text(0)); })) throw PlayFailure("it is still shown");
}

// Asks the same question as "click if offered": a control may still be in sight, as long as it is
// not usable.
void ExpectNoControl(Player& player, Args args) {
    if (!player.WaitUntil([&] { return !FindUsableControl(args.Text(0)); })) throw PlayFailure("it can be clicked");
}

/// The label lies whole on the screen and over no control or panel, as a hint by the pointer should.
void ExpectClear(Player& player, Args args) {
    constexpr float kTimeToSettle = 1;
    // Every failed check overwrites this, so the message tells what was wrong at the last one.
    std::string problem;
    const auto isClear = [&] {
        const std::optional<Rect> area = LabelArea(args.Text(0));
        if (!area) {
            problem = "it is not shown";
            return false;
        }
        const Vec2 screen = Screen::Size();
        // There is no tolerance here, but touching the edge is allowed: on a screen 1920 wide, a
        // right edge at 1920 passes and one at 1921 does not.
        if (area->x < 0 || area->y < 0 || area->Max().x > screen.x || area->Max().y > screen.y) {
            problem = fmt::format("it runs off the screen: {:.0f},{:.0f} to {:.0f},{:.0f} on {:.0f}x{:.0f}", area->x,
                                  area->y, area->Max().x, area->Max().y, screen.x, screen.y);
            return false;
        }
        if (const Ref<Object> covered = Canvas::ObjectOverlapping(*area)) {
            problem = "it lies on " + covered->Path();
            return false;
        }
        return true;
    };
    if (!player.WaitUntil(isClear, kTimeToSettle)) throw PlayFailure(problem);
}

/// Every control that can be reached lies whole on the screen, but for those in a list that scrolls.
void ExpectAllOnScreen(Player& player, Args /*args*/) {
    constexpr float kTimeToSettle = 2;
    constexpr float kTolerance = 1;
    std::vector<std::string> cut;
    const auto isWhole = [&] {
        // Without this, names from earlier checks would pile up and a control that has since flown
        // in could never pass.
        cut.clear();
        const Vec2 screen = Screen::Size();
        for (const VisibleControl& control : VisibleControls()) {
            const Rect area = control.area;
            if (!control.point || control.view) continue;
            // A control that starts at -0.5 passes, and one that starts at -1.5 is reported.
            if (area.x < -kTolerance || area.y < -kTolerance || area.Max().x > screen.x + kTolerance ||
                area.Max().y > screen.y + kTolerance)
                cut.push_back(control.Name());
        }
        return cut.empty();
    };
    if (!player.WaitUntil(isWhole, kTimeToSettle))
        throw PlayFailure(fmt::format("partly off the screen: {}", fmt::join(cut, ", ")));
}

void Dump(Player& /*player*/, Args /*args*/) {
    for (const std::string& text : VisibleTexts()) fmt::print("label {:?}\n", text);
    for (const VisibleControl& control : VisibleControls()) {
        const std::string where =
            control.point ? fmt::format("at {:.0f} {:.0f}", control.point->x, control.point->y) : "out of reach";
        fmt::print("control {:?} [{}] {}{}\n", control.Name(), fmt::join(control.texts, " | "), where,
                   control.enabled ? "" : ", disabled");
    }
    // Units are found through the tiles they stand on, and those on the layer unitAIInv are left
    // out.
    for (const Ref<Tile> tile : FindAll<Tile>()) {
        const Ref<UnitQN> unit = tile->unit;
        if (!unit || unit->object().layer == LayerManager::unitAIInv) continue;
        fmt::print("unit {:?} at {} {}, faction {}, {} HP, {} AP\n", unit->unitName, tile->column, tile->row,
                   unit->factionID, unit->HP, unit->AP);
    }
}

// Words in capitals are arguments, counted from 0 in the order written: in "push CONTROL RIGHT UP"
// the control is Text(0) and the offsets are Float(1) and Float(2).
const ScriptStep steps[] = {
    {"click CONTROL", [](Player& player, Args args) { ClickControl(player, args.Text(0)); }},
    {"click if offered CONTROL", &ClickIfOffered},
    {"tap CONTROL", [](Player& player, Args args) { player.Tap(PointOf(player, args.Text(0))); }},
    {"hover CONTROL", [](Player& player, Args args) { player.MoveMouse(PointOf(player, args.Text(0))); }},
    {"point CONTROL", &PointAt},
    {"drag CONTROL TARGET", &DragOnto},
    {"push CONTROL RIGHT UP", &DragBy},
    {"slide SLIDER VALUE", &Slide},
    {"expect text TEXT", &ExpectText},
    {"expect no text TEXT", &ExpectNoText},
    {"expect control CONTROL", [](Player& player, Args args) { WaitForControl(player, args.Text(0)); }},
    {"expect no control CONTROL", &ExpectNoControl},
    {"expect clear TEXT", &ExpectClear},
    {"expect all on screen", &ExpectAllOnScreen},
    {"dump", &Dump},
};

} // namespace
} // namespace sixfold
