#pragma once

#include <array>

#include "engine/core/component.h"

namespace sixfold {

class Label;
class Slider;
class Sprite;
struct LevelGains;

/// One hero's column of the result screen: portrait, level, experience bar and what a level-up gave.
class HeroXPCard final : public Component {
public:
    static void Describe(Schema<HeroXPCard>& schema);

    /// Shows the portrait, name and level that the slot holds for this party position, or nothing for an empty one.
    void ShowHero(int hero);
    void ShowLevel(int level);
    void ShowGains(const LevelGains& gains);
    float Bar() const;
    void SetBar(float fraction);
    /// The bar is full, or its label says so: the bar fills in steps that can stop a hair short of the end.
    bool ShowsLevelComplete() const;

    Ref<Sprite> unitPortrait;
    Ref<Slider> sliderXP;
    Ref<Label> nameLbl, labelXP, levelNumLbl, apGainLbl, lifeGainLbl, damageGainLbl;
    std::array<Ref<Label>, 3> statBoosts;
};

} // namespace sixfold
