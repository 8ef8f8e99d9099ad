/*
 * Shows the heroes on offer as figures and animates the one chosen. `CastCharacters` must come
 * first, since it fills the list that the other two methods index. A figure's `SelectionAnimator`
 * then plays its clips, or passes the choice to an animator that has its own states.
 */
#include "game/party/character_viewer.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/animation/figure.h"
#include "engine/animation/figure_design.h"
#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<SelectionAnimator, CharacterViewer> registered;

} // namespace

void SelectionAnimator::Describe(Schema<SelectionAnimator>& schema) {
    schema.Field("modelAnimator", &SelectionAnimator::modelAnimator)
        .Field("aniBody", &SelectionAnimator::aniBody)
        .Field("idleClip", &SelectionAnimator::idleClip)
        .Field("selectClip", &SelectionAnimator::selectClip)
        .Handler("PlaySelectionAnimation", &SelectionAnimator::PlaySelectionAnimation);
}

// Runs again whenever the figure is shown, so `SwitchCharacter` also sets it idling.
void SelectionAnimator::OnEnable() {
    if (!modelAnimator && idleClip) aniBody->PlayQueued(idleClip->name);
}

void SelectionAnimator::PlaySelectionAnimation() {
    if (modelAnimator) {
        modelAnimator->SetTrigger("Selected");
        return;
    }
    if (selectClip) aniBody->Play(selectClip->name);
    // Queued behind the selection clip, so the figure falls back to idling once that ends.
    if (idleClip) aniBody->PlayQueued(idleClip->name);
}

void CharacterViewer::Describe(Schema<CharacterViewer>& schema) {
    schema.Field("characterTemplate", &CharacterViewer::characterTemplate)
        .Field("switchEffect", &CharacterViewer::switchEffect);
}

// Adds to the figures already there, so a second call continues the numbering instead of replacing
// them.
void CharacterViewer::CastCharacters(const UnitList& units) {
    for (const Ref<UnitQN> unit : units) {
        const Ref<Object> character = characters.emplace_back(Instantiate(characterTemplate, object()));
        character->name = unit->unitName;
        // The unit's figure is looked up among inactive objects too. The copy is hidden only after
        // its own lookup, which does not ask for inactive ones.
        character->GetInTree<Figure>()->Show(unit->object().GetInTree<Figure>(Include::Inactive)->figure);
        character->SetActive(false);
    }
}

void CharacterViewer::SwitchCharacter(int charNum) {
    // A wrong position keeps the present figure on show and makes no effect.
    if (!HasIndex(characters, charNum)) return;
    for (int i = 0; i < Count(characters); ++i) characters[i]->SetActive(i == charNum);
    if (switchEffect) Instantiate(switchEffect, object().Position());
}

// Does not bring the figure into view; that takes `SwitchCharacter` with the same position.
void CharacterViewer::PlaySelectionAnimation(int charNum) const {
    if (HasIndex(characters, charNum)) characters[charNum]->GetInTree<SelectionAnimator>()->PlaySelectionAnimation();
}

} // namespace sixfold
