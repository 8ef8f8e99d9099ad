// How what happens to a unit looks and sounds. Nothing here decides anything.

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/render/particle_system.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/audio_manager.h"
#include "game/grid/tile.h"
#include "game/units/effect_overlay.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"
#include "game/units/unit_qn_audio.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr Vec3 kTextOffset{0, 0.5F, 0};
constexpr Color kStatusColor{0.6F, 1, 0, 1};
constexpr Color kAllyRing{0, 0, 1, 1};
constexpr Color kEnemyRing{0.9F, 0, 0, 0.8F};
constexpr Color kPanicRing{1, 0.92F, 0.016F, 0.8F};
constexpr float kEffectLifetime = 10;
constexpr float kFadeTime = 0.25F;

/// Resisted abilities that pass without a word.
constexpr std::string_view kSilentlyResisted[] = {"Divine Punishment", "Miscast", "Power Overload"};

// A missing effect is skipped, but `place` must exist. The copy is scheduled for removal as it is
// made, so callers have nothing to clean up.
void ShowAt(Ref<Object> effect, Ref<Object> place) {
    if (effect) Destroy(Instantiate(effect, place->Position(), place->Rotation()), kEffectLifetime);
}

} // namespace

void UnitQN::AssignUnitIndicatorColour() {
    if (!unitIndicator) return;
    // A reference into the particle system, so the assignments below recolour the ring directly.
    Color& ring = unitIndicator->startColor;
    // Panic outranks faction, but a destroyed unit falls through to its faction colour.
    if (!IsDestroyed() && CheckIfSuppressed()) ring = kPanicRing;
    else if (factionID == 0) ring = kWhite;
    else ring = factionID == kAllyFactionID ? kAllyRing : kEnemyRing;
}

// Does not ask about the fog of war; a caller that cares must check `IsHidden` first, as
// `ShowUnitStatusMessage` does. Constructing the overlay is what shows the text, so the local is
// not used again.
void UnitQN::ShowMessageOverUnit(const std::string& textToShow, Color textColor) const {
    const EffectOverlay shown(object().Position() + kTextOffset, textToShow, textColor);
}

void UnitQN::ShowUnitStatusMessage(const std::string& msgText) const {
    if (!IsHidden()) ShowMessageOverUnit(msgText, kStatusColor);
}

void UnitQN::ShowPlainText(const std::string& text) const {
    if (IsHidden()) return;
    const EffectOverlay shown(object().Position() + kTextOffset, text);
}

// Falls back to the unit's own object, so callers can use the result without a null check.
Ref<Object> UnitQN::GetTargetT() const { return targetPointT ? targetPointT : Ref<Object>(object()); }

// Runs on the unit that was attacked, after the damage has been taken off, since `IsDestroyed`
// reads the current HP. `attack.srcUnit` must be set, even for a miss.
void UnitQN::ShowAttackReaction(const AttackInstance& attack) {
    UnitQNAudio& attackerAudio = *attack.srcUnit->audioQN;
    if (IsDestroyed()) {
        ShowDeathVissually();
    } else if (!attack.missed) {
        ShowDamageVisually();
        // Ability hits stop here, without the attacker's weapon impact sound.
        if (attack.unitAbility) return;
        if (attack.IsMelee()) attackerAudio.PlayMeleeAttackImpact();
        else attackerAudio.PlayRangeAttackImpact();
    } else if (attack.IsMelee()) {
        // A missed blow sounds from the attacker while this unit plays its defence; a missed shot
        // sounds from this unit and moves nobody.
        attackerAudio.PlayMissedMelee();
        animationQN->PlayDefend();
    } else {
        audioQN->PlayMissedRange();
    }
}

void UnitQN::ShowDamageVisually() {
    audioQN->PlayDamage();
    ShowEffectReaction();
}

// Also the second half of `ShowDamageVisually`. A unit with no HP left goes to the death display
// and skips the hit sound and animation.
void UnitQN::ShowEffectReaction() {
    if (IsDestroyed()) {
        ShowDeathVissually();
        return;
    }
    audioQN->PlayHit();
    animationQN->PlayHit();
    ShowImpact();
    hud::RefreshTargetBox(this);
}

// May run more than once for the same unit: `ShowFall` acts only the first time, while the impact
// and the target box are renewed on each call.
void UnitQN::ShowDeathVissually() {
    ShowFall();
    ShowImpact();
    hud::RefreshTargetBox(this);
}

void UnitQN::ShowFall() {
    // Reads and sets the flag in one step, so the sound, the animation, the obstacle's removal and
    // the effect happen once.
    if (std::exchange(beenKilled, true)) return;
    audioQN->PlayDestroy();
    killedTime = animationQN->PlayDestroyed();
    RemoveObstacle();
    ShowAt(destroyedEffect, GetTargetT());
}

void UnitQN::ShowImpact() const {
    if (!IsVisibleToPlayer()) return;
    // Without the battle widgets there is no impact list, so a stock template stands in.
    if (!UIWidgets::instance) {
        ShowAt(Templates::Find(isBleeder ? "Effects/Blood" : "Effects/Sparks"), GetTargetT());
        return;
    }
    // The first impact is for what does not bleed, the others for what does.
    const std::vector<Ref<Object>>& impacts = UIWidgets::instance->hitImpactEffets;
    if (impacts.empty()) return;
    // With three impacts, a bleeder gets a random one past index 0 and anything else gets index 0.
    // A single impact has to serve both.
    ShowAt(impacts.at(isBleeder && Count(impacts) > 1 ? Decor::Range(1, Count(impacts)) : 0), GetTargetT());
}

void UnitQN::ShowCharacterVariant(bool variant) {
    for (const Ref<Object> body : baseCharacters) body->SetActive(!variant);
    for (const Ref<Object> body : variantCharacters) body->SetActive(variant);
    // The transform effect accompanies only the return to the base shape, and only on a tile.
    if (!variant && occupiedTile) StartRoutine(SpawnAbilityEffect(transformEffect, 0, occupiedTile->pos));
}

// Matches by name, because the ability passed in may be another copy than the one in the list.
// Returns the list's size when no name matches.
int UnitQN::AbilitySlot(const UnitAbility& ability) const {
    const auto found =
        std::ranges::find_if(unitAbilityList, [&](const AbilityPtr& own) { return own->name == ability.name; });
    return static_cast<int>(found - unitAbilityList.begin());
}

void UnitQN::ShowAbilityAnimation(const UnitAbility& ability) {
    if (!animationQN->usesAnimator) {
        const Ref<ClipAnimation> clips = animationQN->idleAnimation;
        // The clip is looked up under the ability's name. An idle clip is queued only if the fade
        // began, so the unit settles back into idling afterwards.
        if (clips && clips->CrossFade(ability.name, kFadeTime) && !animationQN->idleAniClip.empty()) {
            clips->PlayQueued(Decor::Pick(animationQN->idleAniClip)->name, kFadeTime);
        }
        return;
    }
    Log::Debug("Getting to play item ability animation");
    // Positions below `kAbilitySlots` play the animator slot of the same number. `playNoAnimation`
    // is consulted only beyond them, where a random item animation is used.
    if (const int slot = AbilitySlot(ability); slot < kAbilitySlots) animationQN->PlayAnimatorAbility(slot);
    else if (!ability.playNoAnimation) animationQN->PlayAnimatorItemAbility(Decor::Range(0, kItemAnimations));
}

void UnitQN::ShowAbilityUse(const UnitAbility& ability) {
    if (!ability.playNoSound) PlayUseSound(ability);
    ShowUseEffect(ability);
}

void UnitQN::PlayUseSound(const UnitAbility& ability) {
    // The ability's own sound plays even when the player cannot see the unit; the unit's general
    // ability sound does not.
    if (ability.soundUse) AudioManager::PlaySound(ability.soundUse);
    else if (IsVisibleToPlayer()) audioQN->PlayAbilitySound();
}

void UnitQN::ShowUseEffect(const UnitAbility& ability) {
    if (ability.effectUse && IsVisibleToPlayer() && occupiedTile) {
        // The position is copied now, so a delayed effect appears where the ability was used even
        // if the unit has moved on.
        StartRoutine(SpawnAbilityEffect(ability.effectUse, ability.effectUseDelay, occupiedTile->pos));
    }
}

// The hit sound plays once per tile in the list, whether or not the effect was shown there.
void UnitQN::ShowAbilityHits(const UnitAbility& ability, const TileList& tiles) {
    for (const Ref<Tile> tile : tiles) {
        ShowTargetEffect(ability, tile);
        if (ability.soundHit) AudioManager::PlaySound(ability.soundHit);
    }
}

void UnitQN::ShowTargetEffect(const UnitAbility& ability, Ref<Tile> tile) {
    // Visibility is that of the unit using the ability, not of the target tile.
    if (ability.effectTarget && tile && IsVisibleToPlayer()) {
        StartRoutine(SpawnAbilityEffect(ability.effectTarget, ability.effectTargetDelay, tile->pos));
    }
}

// Takes its arguments by value because it outlives the call that started it; references could
// dangle during the wait.
Routine UnitQN::SpawnAbilityEffect(Ref<Object> effect, float delay, Vec3 pos) {
    co_await Seconds(delay);
    PlaceEffect(effect, pos);
}

// A resistible ability reports resistance in place of failure and plays no failure sound; those in
// `kSilentlyResisted` show nothing at all.
void UnitQN::ShowAbilityFailure(const UnitAbility& ability) {
    if (!IsResistible(ability.name)) {
        ShowUnitStatusMessage("Failed");
        PlayFailureSound();
    } else if (!Contains(kSilentlyResisted, ability.name)) {
        ShowUnitStatusMessage("Demon Resisted");
    }
}

void UnitQN::PlayFailureSound() {
    // The draw lies between 0.1 and 1, so a frequency below 0.1 keeps the unit silent and 0.55
    // lets it speak about half the time.
    if (audioQN->failedSound && GameControlQN::instance->playerSpeakFrequency > Decor::Range(0.1F, 1.0F)) {
        AudioManager::PlaySound(audioQN->failedSound, object());
    }
}

} // namespace sixfold
