/*
 * Fills one hero's column on the result screen, from the save slot and from the gains of a
 * level-up. ShowHero sets portrait, name and level, SetBar moves the bar and its label together,
 * and ShowsLevelComplete reads both back. The card keeps no progress of its own: the slider and
 * the label hold it.
 */
#include "game/party/hero_xp_card.h"

#include <fmt/format.h>

#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "game/campaign/slot_keys.h"
#include "game/party/hero_classes.h"
#include "game/party/hero_growth.h"

namespace sixfold {
namespace {

const RegisterComponents<HeroXPCard> registered;

constexpr std::string_view kFullBarText = "100%";

} // namespace

void HeroXPCard::Describe(Schema<HeroXPCard>& schema) {
    schema.Field("unitPortrait", &HeroXPCard::unitPortrait)
        .Field("sliderXP", &HeroXPCard::sliderXP)
        .Field("nameLbl", &HeroXPCard::nameLbl)
        .Field("labelXP", &HeroXPCard::labelXP)
        .Field("levelNumLbl", &HeroXPCard::levelNumLbl)
        .Field("apGainLbl", &HeroXPCard::apGainLbl)
        .Field("lifeGainLbl", &HeroXPCard::lifeGainLbl)
        .Field("damageGainLbl", &HeroXPCard::damageGainLbl)
        .Field("statBoosts", &HeroXPCard::statBoosts);
}

void HeroXPCard::ShowHero(int hero) {
    const std::string heroClass = Prefs().GetString(HeroKey(hero, " Class"));
    // A place without a hero leaves no empty column; its bar goes on counting unseen.
    object().SetActive(!heroClass.empty() && heroClass != kNoHeroClass);
    unitPortrait->spriteName = heroClass;
    nameLbl->text = SavedHeroName(hero);
    ShowLevel(SavedHeroLevel(hero));
}

void HeroXPCard::ShowLevel(int level) { levelNumLbl->text = std::to_string(level); }

void HeroXPCard::ShowGains(const LevelGains& gains) {
    apGainLbl->text = fmt::format("+{} Action", gains.actionPoints);
    lifeGainLbl->text = fmt::format("+{} Life", gains.life);
    damageGainLbl->text = "+1 Damage";
    // An empty boost clears its label, so a text from an earlier level does not stay.
    for (std::size_t i = 0; i < statBoosts.size(); ++i) statBoosts[i]->text = gains.boosts[i];
}

float HeroXPCard::Bar() const { return sliderXP->Value(); }

void HeroXPCard::SetBar(float fraction) {
    sliderXP->SetValue(fraction);
    // The label is worked out from what the slider holds after the change, not from the argument:
    // 0.996 gives 99.6 and reads 100%.
    labelXP->text = fmt::format("{}%", RoundToInt(Bar() * 100));
}

// At 0.996 the first test fails and the label decides, so kFullBarText must keep the form that
// SetBar writes.
bool HeroXPCard::ShowsLevelComplete() const { return Bar() >= 1 || labelXP->text == kFullBarText; }

} // namespace sixfold
