/*
 * Collects stateless helpers that look up the battle, the camera and the hub through their global
 * instances on each call, so they hold no reference that a scene change could leave behind. Both
 * pinning functions rest on one projection, which picks the camera and rejects points that it
 * cannot see in front of it. On the way out of a battle, Retreat has the save slot updated before
 * it asks for the next scene, whereas ReloadBattle leaves the slot as it is.
 */
#include "game/battle_ui/widgets/screen_support.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/camera_control.h"
#include "game/inventory/inventory_manager.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

// Without a battle the answer is yes; only a running battle can opt out.
bool UsesSaveSlot() { return !GameControlQN::instance || GameControlQN::instance->usesSaveSlot; }

} // namespace

void SetShown(Ref<Object> object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(Ref<Label> label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetNumber(Ref<Label> label, int number) { SetText(label, std::to_string(number)); }

void SetPicture(Ref<Sprite> sprite, const std::string& name) {
    if (sprite) sprite->spriteName = name;
}

void SetBar(Ref<Slider> bar, float fraction) {
    if (bar) bar->SetValue(fraction);
}

void PlayTween(Ref<Tween> tween, bool forward) {
    if (tween) tween->Play(forward);
}

void LightPips(const std::vector<Ref<Sprite>>& pips, int count) {
    // With five pips and a count of 3, the first three light up. A count past the end lights them
    // all, and zero or less lights none.
    for (int i = 0; i < Count(pips); ++i) pips[i]->SetEnabled(i < count);
}

// The result has no upper limit: 12 of 10 gives 1.2.
float Fraction(int part, int full) { return full > 0 ? static_cast<float>(part) / static_cast<float>(full) : 0; }

std::string PointsBreakdown(int vicFactionID) {
    const GameControlQN& battle = *GameControlQN::instance;
    const bool won = GameControlQN::IsPlayerFaction(vicFactionID);
    const int winBonus = won ? battle.winPointReward : 0;
    // Only a victory has added the battle's points to the total.
    const int initial = won ? GlobalStatsQN::playerPoint - battle.pointGain : GlobalStatsQN::playerPoint;
    // On a victory pointGain includes the bonus, so it is taken out of the first line. With a gain
    // of 50, a reward of 20 and a total of 150, a win shows 30, 20 and 100; a defeat shows 50, 0
    // and 150.
    return fmt::format("{}\n{}\n{}", battle.pointGain - winBonus, winBonus, initial);
}

// The result refers to a string inside the unit, so copy it if it has to outlive the unit.
const std::string& ShownName(const UnitQN& unit) {
    if (!unit.heroName.empty()) return unit.heroName;
    return unit.trimmedUnitName.empty() ? unit.unitName : unit.trimmedUnitName;
}

namespace {

std::optional<Vec2> SeenAt(Vec3 point) {
    const Ref<Camera> camera = CameraControl::instance ? CameraControl::GetActiveCamera() : Camera::Main();
    if (!camera) return std::nullopt;
    const Vec3 seen = camera->WorldToScreenPoint(point);
    // A point behind the camera still projects to screen coordinates, which would put the object
    // in a place that means nothing.
    if (seen.z <= 0) return std::nullopt;
    return Vec2{seen.x, seen.y};
}

Anchor AnchorWith(Vec2 share) {
    for (const Anchor anchor : {Anchor::Left, Anchor::Right, Anchor::Top, Anchor::Bottom, Anchor::TopLeft,
                                Anchor::TopRight, Anchor::BottomLeft, Anchor::BottomRight}) {
        // The exact comparison works because PinTowardsMiddle passes on only 0, 0.5 or 1 for each
        // axis. Anything unmatched ends up as Center.
        if (AnchorPoint(anchor) == share) return anchor;
    }
    return Anchor::Center;
}

} // namespace

bool PinToWorld(Ref<Object> object, Vec3 point, Vec2 offset) {
    const std::optional<Vec2> seen = SeenAt(point);
    // An unseen point leaves the object where it was, so the caller should use the result to hide
    // it.
    if (seen) Canvas::MoveTo(object, *seen, offset);
    return seen.has_value();
}

bool PinTowardsMiddle(Ref<Object> object, Vec3 point, Vec2 offset) {
    const std::optional<Vec2> seen = SeenAt(point);
    if (!seen) return false;
    const Vec2 towardsMiddle = Screen::Size() / 2 - *seen;
    const Ref<Widget> widget = object->Get<Widget>();
    Vec2 pivot = widget ? widget->Pivot() : Vec2{};
    for (const int axis : {kAxisX, kAxisY}) {
        // Opposite signs mean that the offset leads away from the middle. On a screen 1920 wide, a
        // point at x 1800 has -840 to go, so an offset of 60 becomes -60, and a pivot of 0 on that
        // axis becomes 1.
        if (offset[axis] * towardsMiddle[axis] < 0) offset[axis] = -offset[axis];
        // A box held by a corner is held by the one that faces the point.
        if (pivot[axis] != 0.5F) pivot[axis] = offset[axis] > 0 ? 0 : 1;
    }
    if (widget) widget->pivot = AnchorWith(pivot);
    Canvas::MoveTo(object, *seen, offset);
    return true;
}

void AllowCameraGestures(bool allowed) {
    const Ref<CameraControl> camera = CameraControl::instance;
    if (!camera) return;
    camera->enableTouchPan = allowed;
    camera->enableTouchRotate = allowed;
    camera->enableTouchZoom = allowed;
}

void SetMenuState(BattleMenuSelectState state) {
    if (GameControlQN::instance) GameControlQN::SetBattleMenuState(state);
}

std::string UpperCase(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& letter : text) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

void SaveInventory(std::string_view complaint) {
    if (UIWidgets::instance && UIWidgets::instance->invManager) UIWidgets::instance->invManager->SaveInventoryOnExit();
    else Log::Info(complaint);
}

std::string CampOfThisCampaign() {
    return Scenes::ActiveName().find("QV-") == std::string::npos ? "CampSite" : "QV-CampSite";
}

void Retreat(Ref<Object> fadeScreen) {
    // The camp's name is derived from the active scene, so it has to be worked out while the
    // battle is still that scene.
    ForgetBattle(CampOfThisCampaign());
    Log::Debug("Got to load level bit without crash");
    ChangeScene({UsesSaveSlot() ? CampOfThisCampaign() : kMainMenuScene, fadeScreen, LoadingScene::QVStartMusic});
}

void ReloadBattle(Ref<Object> fadeScreen) {
    ChangeScene({Scenes::ActiveName(), fadeScreen, fadeScreen ? LoadingScene::QVStartMusic : LoadingScene::Ordinary});
}

void ForgetBattle(const std::string& camp) {
    // A battle that is not tied to a slot must not overwrite the progress stored there.
    if (!UsesSaveSlot()) return;
    ClearBattleInProgress();
    Prefs().SetString(SlotKey(" Battle Level in Progress"), camp);
}

} // namespace sixfold
