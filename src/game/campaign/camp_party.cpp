/*
 * Fills the camp once at start, one figure for each spot, from the class name saved under that
 * hero's key; a spot whose class finds no design stays empty. The gold label is written anew on
 * every frame, so a change of the slot's gold shows without any signal.
 */
#include "game/campaign/camp_party.h"

#include "engine/animation/figure.h"
#include "engine/animation/figure_design.h"
#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/campaign/slot_keys.h"

namespace sixfold {
namespace {

const RegisterComponents<CampParty> registered;

} // namespace

void CampParty::Describe(Schema<CampParty>& schema) {
    schema.Field("spots", &CampParty::spots)
        .Field("figureTemplate", &CampParty::figureTemplate)
        .Field("goldLbl", &CampParty::goldLbl);
}

void CampParty::OnStart() {
    for (int hero = 0; hero < Count(spots); ++hero) {
        const auto design = Assets<FigureDesign>::Find(Prefs().GetString(HeroKey(hero, " Class")));
        if (design) Instantiate(figureTemplate, spots[hero])->Get<Figure>()->Show(design);
    }
}

void CampParty::OnFrame() {
    if (goldLbl) goldLbl->text = std::to_string(SlotGold());
}

} // namespace sixfold
