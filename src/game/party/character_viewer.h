#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/data/asset.h"
#include "game/battle/battle_types.h"

namespace sixfold {

class Animator;
class ClipAnimation;
struct AnimationClip;

/// Makes a figure that stands on a selection screen answer being chosen.
class SelectionAnimator final : public Component {
public:
    static void Describe(Schema<SelectionAnimator>& schema);

    void PlaySelectionAnimation();

    /// Without one, the clip player is used.
    Ref<Animator> modelAnimator;
    Ref<ClipAnimation> aniBody;
    Asset<AnimationClip> idleClip, selectClip;

private:
    void OnEnable() override;
};

/// Shows one figure at a time of those on offer.
class CharacterViewer final : public Component {
public:
    static void Describe(Schema<CharacterViewer>& schema);

    /// Makes a hidden figure for each unit, standing on this object.
    void CastCharacters(const UnitList& units);
    /// Does nothing for a position without a figure.
    void SwitchCharacter(int charNum);
    void PlaySelectionAnimation(int charNum) const;

    /// Carries a `Figure` and a `SelectionAnimator`.
    Ref<Object> characterTemplate;
    std::vector<Ref<Object>> characters;
    Ref<Object> switchEffect;
};

} // namespace sixfold
