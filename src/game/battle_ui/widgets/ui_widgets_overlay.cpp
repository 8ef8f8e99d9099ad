/*
 * Draws what floats above the battlefield: a bar and icon overlay for units, cover shields, and
 * short rising texts. Overlays are cloned from a template one frame after the battle starts, or
 * when a unit appears later, and are kept in unitOverlays until their unit is destroyed. Every
 * late frame moves them to their units and refreshes the bars. Selecting a unit marks the cover of
 * its enemies, and deselecting clears it. Each effect event runs its own routine, and these share
 * lastText_ so that texts over one spot stay apart.
 */
#include "game/battle_ui/widgets/ui_widgets_overlay.h"

#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/widgets_item_codec.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/effect_overlay.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsOverlay> registered;

// A floating text pops up, settles, rises a world unit a second and fades.
constexpr float kTextScatter = 0.3F;
constexpr float kTextSpacing = 0.5F;
constexpr float kTextPopScale = 1.2F;
constexpr float kTextPopTime = 0.2F;
constexpr float kTextSettleTime = 0.1F;
constexpr float kTextFadeStart = 0.8F;
constexpr float kTextLife = 2;

constexpr Color kPlayerColor{0.45F, 0.85F, 0.35F, 1};
constexpr Color kAllyColor{0.35F, 0.85F, 0.85F, 1};
constexpr Color kHostileColor{0.95F, 0.3F, 0.24F, 1};

/// The registry makes up colours for a scene that chose none; the side says more at a glance.
Color ColorOfFaction(int factionID) {
    // Colours set up for the scene win; the fixed three serve only when that list is empty.
    if (!UnitControl::instance->factionColors.empty()) return UnitControl::GetFactionColor(factionID);
    if (GameControlQN::IsPlayerFaction(factionID)) return kPlayerColor;
    return factionID == kAllyFactionID ? kAllyColor : kHostileColor;
}

// Grows from 0 to 1.2 in 0.2 s, then settles to 1 by 0.3 s: age 0.1 gives 0.6 and age 0.25 gives
// 1.1. Later ages pass Lerp a factor above 1, so resting at 1 relies on Lerp clamping it.
float TextScaleAt(float age) {
    if (age < kTextPopTime) return kTextPopScale * age / kTextPopTime;
    return Lerp(kTextPopScale, 1, (age - kTextPopTime) / kTextSettleTime);
}

template <class Part> Ref<Part> FindPart(Ref<Object> root, std::string_view name) {
    Ref<Part> found;
    // Inactive parts are searched too, so hidden ones are found. The loop does not stop at a
    // match: if several parts share the name, the last one is taken.
    for (const Ref<Part> part : root->GetAllInTree<Part>(Include::Inactive)) {
        if (part->object().name == name) found = part;
    }
    return found;
}

/// Half cover is of no use to a unit with an enemy at its side.
const SpriteNameInCode kFullShield("Shield_Full");
const SpriteNameInCode kHalfShield("Shield_Half");

// Returns null for no shield, otherwise a pointer to one of the constants above, which stays
// valid. The unit must stand on a tile. Half cover with one enemy within distance 1 gives null,
// while full cover keeps its shield.
const SpriteNameInCode* ShieldOf(UnitQN& unit, Vec3 attackerPosition) {
    const CoverType cover = unit.occupiedTile->GetCoverType(attackerPosition);
    if (cover == CoverType::BlockFull) return &kFullShield;
    return cover == CoverType::BlockHalf && unit.EnemiesNearby(1) == 0 ? &kHalfShield : nullptr;
}

} // namespace

UnitOverlay::UnitOverlay(Ref<Object> object, Ref<UnitQN> un) {
    rootObj = object;
    // The template is hidden in OnStart, so a clone is switched on explicitly; AddOverlay
    // afterwards applies the current setting.
    rootObj->SetActive(true);
    Init(un);
}

void UnitOverlay::Init(Ref<UnitQN> un) {
    unit = un;
    // The names must match the parts of the template. A part that is not found stays null, and the
    // methods below use the parts without a test.
    spIcon = FindPart<Sprite>(rootObj, "Icon");
    spCover = FindPart<Sprite>(rootObj, "Cover");
    hpBar = FindPart<Slider>(rootObj, "BarHP");
    apBar = FindPart<Slider>(rootObj, "BarAP");
    lb = FindPart<Label>(rootObj, "LabelHP");
}

UnitOverlay UnitOverlay::CloneItem(const std::string& name, Ref<UnitQN> un) const {
    return {CloneObject(name, {}), un};
}

void UnitOverlay::ShowFaction() {
    const std::string icon = UnitControl::GetFactionIcon(unit->factionID);
    const Color color = ColorOfFaction(unit->factionID);
    // A faction with an icon is told by its picture, and one without by tinting the existing
    // sprite; the health bar takes the colour either way.
    if (!icon.empty()) spIcon->spriteName = icon;
    else spIcon->color = color;
    hpBar->fill->color = color;
}

void UnitOverlay::ShowPoints() {
    hpBar->SetValue(Fraction(unit->HP, unit->GetFullHP()));
    apBar->SetValue(Fraction(unit->AP, unit->GetFullAP()));
    // The exchange stores the new value and returns the old, so the label is rewritten only when
    // the health has changed, though this runs every frame.
    if (std::exchange(shownHP_, unit->HP) != unit->HP) SetNumber(lb, unit->HP);
}

void UIWidgetsOverlay::Describe(Schema<UIWidgetsOverlay>& schema) {
    schema.Field("showUnitOverlay", &UIWidgetsOverlay::showUnitOverlay)
        .Field("overlayTemplate", &UIWidgetsOverlay::overlayTemplate)
        .Field("uoOffset", &UIWidgetsOverlay::uoOffset)
        .Field("dmgOverlayObject", &UIWidgetsOverlay::dmgOverlayObject)
        .Field("targetBoxTween", &UIWidgetsOverlay::targetBoxTween)
        .Field("targetHPLbl", &UIWidgetsOverlay::targetHPLbl)
        .Field("targetAPlbl", &UIWidgetsOverlay::targetAPlbl)
        .Field("targetName", &UIWidgetsOverlay::targetName)
        .Field("targetHPFill", &UIWidgetsOverlay::targetHPFill)
        .Field("targetAPFill", &UIWidgetsOverlay::targetAPFill)
        .Field("targetPortrait", &UIWidgetsOverlay::targetPortrait)
        .Field("infoBoxObject", &UIWidgetsOverlay::infoBoxObject)
        .Field("lbAction", &UIWidgetsOverlay::lbAction)
        .Field("lbDesp1", &UIWidgetsOverlay::lbDesp1)
        .Field("lbDesp2", &UIWidgetsOverlay::lbDesp2)
        .Field("lbCost", &UIWidgetsOverlay::lbCost)
        .Field("hoverObject", &UIWidgetsOverlay::hoverObject)
        .Field("lbHover", &UIWidgetsOverlay::lbHover)
        .Field("lbHoverAttacks", &UIWidgetsOverlay::lbHoverAttacks)
        .Field("hoverBG", &UIWidgetsOverlay::hoverBG)
        .Handler("ShowTargetStats", &UIWidgetsOverlay::ShowTargetStats);
}

void UIWidgetsOverlay::OnStart() {
    PlayTween(targetBoxTween, false);
    for (const Ref<Object> part : {hoverObject, dmgOverlayObject, overlayTemplate.rootObj}) SetShown(part, false);
}

void UIWidgetsOverlay::OnEnable() {
    // Each subscription needs its counterpart in OnDisable, or the event would go on calling a
    // disabled component.
    GameControlQN::onBattleStartE.Subscribe(this, &UIWidgetsOverlay::OnBattleStart);
    UnitQN::onUnitSelectedE.Subscribe(this, &UIWidgetsOverlay::OnUnitSelected);
    UnitQN::onUnitDeselectedE.Subscribe(this, &UIWidgetsOverlay::OnUnitDeselected);
    UnitQN::onUnitDestroyedE.Subscribe(this, &UIWidgetsOverlay::OnUnitDestroyed);
    GridManager::onHoverTileEnterE.Subscribe(this, &UIWidgetsOverlay::OnHoverTileEnter);
    GridManager::onHoverTileExitE.Subscribe(this, &UIWidgetsOverlay::OnHoverTileExit);
    UnitControl::onNewUnitInRuntimeE.Subscribe(this, &UIWidgetsOverlay::OnNewUnit);
    UnitControl::onUnitFactionChangedE.Subscribe(this, &UIWidgetsOverlay::OnUnitFactionChanged);
    EffectOverlay::onEffectOverlayE.Subscribe(this, &UIWidgetsOverlay::OnEffectOverlay);
}

void UIWidgetsOverlay::OnDisable() {
    GameControlQN::onBattleStartE.Unsubscribe(this);
    UnitQN::onUnitSelectedE.Unsubscribe(this);
    UnitQN::onUnitDeselectedE.Unsubscribe(this);
    UnitQN::onUnitDestroyedE.Unsubscribe(this);
    GridManager::onHoverTileEnterE.Unsubscribe(this);
    GridManager::onHoverTileExitE.Unsubscribe(this);
    UnitControl::onNewUnitInRuntimeE.Unsubscribe(this);
    UnitControl::onUnitFactionChangedE.Unsubscribe(this);
    EffectOverlay::onEffectOverlayE.Unsubscribe(this);
}

void UIWidgetsOverlay::OnLateFrame() {
    // While overlays are switched off, SetOverlaysShown has hidden them already, and this loop
    // must not switch them on again.
    if (!showUnitOverlay) return;
    for (UnitOverlay& overlay : unitOverlays) {
        const Ref<UnitQN> unit = overlay.unit;
        // The order matters: the unit is tested before it is used, and PinToWorld, which also
        // moves the overlay, runs last and only for a unit the player may see. Its result has a
        // say in whether the overlay is shown.
        const bool isSeen = unit && (!GameControlQN::EnableFogOfWar() || unit->IsVisibleToPlayer()) &&
                            PinToWorld(overlay.rootObj, unit->object().Position(), {uoOffset.x, uoOffset.y});
        overlay.rootObj->SetActive(isSeen);
        if (isSeen) overlay.ShowPoints();
    }
}

void UIWidgetsOverlay::OnBattleStart() { InitiateUnitOverlays(); }

void UIWidgetsOverlay::InitiateUnitOverlays() { StartRoutine(StartBattle()); }

Routine UIWidgetsOverlay::StartBattle() {
    // The unit list is read after this wait, so units added in the meantime are included; those
    // OnNewUnit has already served are skipped in AddOverlay.
    co_await NextFrame();
    InitUnitOverlay();
}

void UIWidgetsOverlay::InitUnitOverlay() {
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) {
        AddOverlay("UnitOverlay" + std::to_string(Count(unitOverlays) + 1), unit);
    }
}

void UIWidgetsOverlay::OnNewUnit(Ref<UnitQN> unit) { AddOverlay("UnitOverlayN", unit); }

void UIWidgetsOverlay::AddOverlay(const std::string& name, Ref<UnitQN> unit) {
    // Keeps the rule of one overlay per unit, whichever of the two paths asks first.
    if (!unit || OverlayOf(unit)) return;
    // The reference points into the vector and holds only until the next overlay is added.
    UnitOverlay& overlay = unitOverlays.emplace_back(overlayTemplate.CloneItem(name, unit));
    overlay.ShowFaction();
    overlay.spCover->SetEnabled(false);
    overlay.rootObj->SetActive(showUnitOverlay);
}

// The result points into unitOverlays, so adding or erasing an overlay invalidates it; use it at
// once and do not store it.
UnitOverlay* UIWidgetsOverlay::OverlayOf(Ref<UnitQN> unit) {
    const auto found = std::ranges::find(unitOverlays, unit, &UnitOverlay::unit);
    return found == unitOverlays.end() ? nullptr : &*found;
}

void UIWidgetsOverlay::RemoveUnitOverlay() {
    // Clearing the list drops only the references, so the scene objects have to be destroyed
    // first.
    for (const UnitOverlay& overlay : unitOverlays) Destroy(overlay.rootObj);
    unitOverlays.clear();
}

void UIWidgetsOverlay::SetOverlaysShown(bool shown) {
    showUnitOverlay = shown;
    // Showing switches on all overlays at once; the next OnLateFrame hides those whose unit is out
    // of sight.
    for (const UnitOverlay& overlay : unitOverlays) overlay.rootObj->SetActive(shown);
}

void UIWidgetsOverlay::OnUnitFactionChanged(Ref<UnitQN> unit) {
    if (UnitOverlay* overlay = OverlayOf(unit)) overlay->ShowFaction();
}

void UIWidgetsOverlay::OnUnitDestroyed(Ref<UnitQN> unit) {
    // Must come before the erase, which removes the entry this pointer refers to.
    if (const UnitOverlay* overlay = OverlayOf(unit)) Destroy(overlay->rootObj);
    std::erase_if(unitOverlays, [unit](const UnitOverlay& overlay) { return overlay.unit.IsSame(unit); });
}

void UIWidgetsOverlay::OnUnitSelected(Ref<UnitQN> sUnit) {
    if (GameControlQN::EnableCover()) ShowCover(UnitControl::GetAllHostile(sUnit->factionID));
}

void UIWidgetsOverlay::OnUnitDeselected() {
    OnHoverTileExit();
    for (const UnitOverlay& overlay : unitOverlays) overlay.spCover->SetEnabled(false);
}

void UIWidgetsOverlay::ShowCover(std::vector<Ref<UnitQN>> units) { StartRoutine(DoShowCover(std::move(units))); }

// The list is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the wait.
Routine UIWidgetsOverlay::DoShowCover(std::vector<Ref<UnitQN>> units) {
    co_await NextFrame();
    // Read after the wait, so cover is judged from whoever is selected now; if the unit was
    // deselected in the meantime, nothing is marked.
    const Ref<UnitQN> attacker = UnitControl::selectedUnit;
    if (!attacker || !attacker->occupiedTile) co_return;
    for (const Ref<UnitQN> unit : units) {
        const UnitOverlay* overlay = unit && unit->occupiedTile ? OverlayOf(unit) : nullptr;
        const SpriteNameInCode* shield = overlay ? ShieldOf(*unit, attacker->occupiedTile->pos) : nullptr;
        if (!shield) continue;
        overlay->spCover->spriteName = *shield;
        overlay->spCover->SetEnabled(true);
    }
}

void UIWidgetsOverlay::OnEffectOverlay(const EffectOverlay& eff) {
    // An effect without a colour of its own takes that of the template's label.
    const Color color = eff.useColor ? eff.color : dmgOverlayObject->Get<Label>()->color;
    StartRoutine(DamageOverlayRoutine(eff.pos, eff.msg, color));
}

Vec3 UIWidgetsOverlay::PlaceText(Vec3 subject) {
    const auto scatter = [] { return Decor::Range(-kTextScatter, kTextScatter); };
    Vec3 start = subject + Vec3{scatter(), scatter(), scatter()};
    const auto risen = static_cast<float>(Clock::Time() - lastText_.time);
    // Keeps texts over the same spot half a unit apart. If the last one began 0.2 s ago it has
    // risen 0.2, so the new one starts 0.3 below the old start, a gap of 0.5. After 0.5 s the old
    // text is far enough up, and the random start is kept.
    if (subject == lastText_.subject && risen < kTextSpacing) start = lastText_.start + kUp * (risen - kTextSpacing);
    // Stores the adjusted start, so a third text in quick succession is placed below the second.
    lastText_ = {subject, start, Clock::Time()};
    return start;
}

Routine UIWidgetsOverlay::DamageOverlayRoutine(Vec3 pos, std::string msg, Color color) {
    pos = PlaceText(pos);
    const Ref<Object> text = Instantiate(dmgOverlayObject, dmgOverlayObject->Parent());
    const Ref<Label> label = text->Get<Label>();
    label->text = std::move(msg);
    label->color = color;
    for (float age = 0; age < kTextLife; age += Clock::DeltaTime()) {
        // The age in seconds serves as the height, one unit per second. A text that cannot be
        // pinned is hidden but keeps ageing, so it still ends on time.
        text->SetActive(PinToWorld(text, pos + kUp * age));
        text->SetLocalScale(kOne * TextScaleAt(age));
        // Opaque until 0.8 s, then fading evenly to 0 at 2 s: age 1.4 gives 0.5. Before 0.8 this
        // relies on InverseLerp clamping to 0.
        label->alpha = 1 - InverseLerp(kTextFadeStart, kTextLife, age);
        co_await NextFrame();
    }
    Destroy(text);
}

} // namespace sixfold
