/*
 * Sells mercenary contracts and hero swaps for the gold in the save slot, then leaves for the
 * scene where the choice is made. TavernVendor reads the gold once at the start and keeps it in
 * goldAmt, which both kinds of button compare with their price and Pay writes back. What was
 * bought travels to the next scene through slot keys, so those are written before ChangeScene. A
 * hero swap first has to clear the hero's hands into the backpack.
 */
#include "game/party/tavern_vendor.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/text_input.h"
#include "engine/widgets/tween.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/inventory/item_keys.h"
#include "game/party/hero_classes.h"
#include "game/party/merc_manager.h"

namespace sixfold {
namespace {

const RegisterComponents<TavernVendor, MercHireButton, CharacterSwitchButton> registered;

constexpr int kBackpackCells = 15;
/// The wait after the coins have stopped ringing.
constexpr float kSwapDelay = 1.5F;

// The match is on part of the name and heeds case: "QV-CampSite" is a camp, "Tavern" is not.
bool IsCamp(const std::string& scene) { return scene.find("Camp") != std::string::npos; }

// Both Check and PurchaseMerc ask here, so the link that is checked is the one that is taken.
std::string MercSelectorFrom(const std::string& scene, const TavernVendor& vendor) {
    return IsCamp(scene) ? vendor.mercSelectorLevelName : "MercSelector";
}

const char* Reselector(bool isQV) { return isQV ? "QV-TeamReselector" : "TeamReselector"; }

std::vector<int> FreeCells(const HeroItemKeys& keys) {
    std::vector<int> cells;
    // The saved quantity limits the search as well as the cell count: a quantity of 3 looks at
    // cells 0 to 2, one of 20 at cells 0 to 14. The free cells come back in rising order, which
    // MoveWeaponToBackPack relies on.
    for (int cell = 0; cell < std::min(keys.SavedQuantity(), kBackpackCells); ++cell) {
        if (keys.Cell(cell).IsMarkedEmpty()) cells.push_back(cell);
    }
    return cells;
}

} // namespace

void TavernVendor::Describe(Schema<TavernVendor>& schema) {
    schema.Field("mercRatePerBattle", &TavernVendor::mercRatePerBattle)
        .Field("mercSelectorLevelName", &TavernVendor::mercSelectorLevelName)
        .Field("MercEmployedText", &TavernVendor::MercEmployedText)
        .Field("heroPortraits", &TavernVendor::heroPortraits)
        .Field("heroNameLbls", &TavernVendor::heroNameLbls)
        .Field("heroNameInputs", &TavernVendor::heroNameInputs)
        .Field("goldAmtLbl", &TavernVendor::goldAmtLbl)
        .Field("messagelbl", &TavernVendor::messagelbl)
        .Field("messageTweenPlayer", &TavernVendor::messageTweenPlayer)
        .Field("fadeOutScreen", &TavernVendor::fadeOutScreen)
        .Field("audioSrc", &TavernVendor::audioSrc)
        .Field("moneyClip", &TavernVendor::moneyClip);
}

void TavernVendor::OnStart() {
    // Later payments start from this copy, so gold changed in the slot by other means while the
    // scene runs would be overwritten by the next Pay.
    goldAmt = SlotGold();
    goldAmtLbl->text = std::to_string(goldAmt);
    for (int hero = 0; hero < kPartySize; ++hero) {
        const std::string heroClass = Prefs().GetString(HeroKey(hero, " Class"));
        heroPortraits[hero]->spriteName = heroClass;
        // Despite its name, this label shows the class; the hero's own name goes into the input
        // field below.
        heroNameLbls[hero]->text = WithoutGenderWord(heroClass);
        heroNameInputs[hero]->SetValue(SavedHeroName(hero));
    }
}

void TavernVendor::DisplayMessage(const std::string& text) {
    messagelbl->text = text;
    messageTweenPlayer->PlayForward();
}

void TavernVendor::PlaySound(Asset<AudioClip> aClip) {
    audioSrc->clip = aClip;
    // While the source is busy the clip is set but not started.
    if (!audioSrc->IsPlaying()) audioSrc->Play();
}

// Takes the sum without a check of its own, so callers compare the price with goldAmt first.
void TavernVendor::Pay(int gold) {
    goldAmt -= gold;
    goldAmtLbl->text = std::to_string(goldAmt);
    SetSlotGold(goldAmt);
}

void TavernVendor::Check(Problems& problems) const {
    // Uses the name of the scene being checked, as the active scene may be another one.
    CheckSceneLink(problems, MercSelectorFrom(problems.scene, *this));
}

void TavernVendor::PurchaseMerc(int contractLength) {
    if (IsLeavingScene()) return;
    if (Prefs().GetFlag(SlotKey(kMercEmployedKey))) {
        DisplayMessage(IsCamp(Scenes::ActiveName()) ? MercEmployedText : "Mercenary Already Employed");
        return;
    }
    const int cost = contractLength * mercRatePerBattle;
    // Gold equal to the price is enough: 3 battles at a rate of 50 cost 150, so 149 is refused and
    // 150 leaves 0.
    if (goldAmt < cost) {
        DisplayMessage("Insufficient Gold for Contract");
        return;
    }

    Pay(cost);
    Prefs().SetInt(SlotKey(kMercBattlesLeftKey), contractLength);
    Prefs().SetFlag(SlotKey(kMercEmployedKey), true);
    // Id 0 holds the place until TeamSaver, on the selection screen, saves the mercenary that the
    // player picks.
    Prefs().SetInt(SlotKey(kMercIDKey), 0);
    ChangeScene({.target = MercSelectorFrom(Scenes::ActiveName(), *this), .fadeScreen = fadeOutScreen});
}

void MercHireButton::Describe(Schema<MercHireButton>& schema) {
    schema.Field("tVendor", &MercHireButton::tVendor)
        .Field("contractTerm", &MercHireButton::contractTerm)
        .Handler("OnPressThis", &MercHireButton::OnPressThis);
}

void MercHireButton::OnPressThis() {
    if (tVendor) tVendor->PurchaseMerc(contractTerm);
}

void CharacterSwitchButton::Describe(Schema<CharacterSwitchButton>& schema) {
    schema.Field("charNum", &CharacterSwitchButton::charNum)
        .Field("switchCost", &CharacterSwitchButton::switchCost)
        .Field("isQV", &CharacterSwitchButton::isQV)
        .Field("tavVendor", &CharacterSwitchButton::tavVendor)
        .Field("fadeOutScreen", &CharacterSwitchButton::fadeOutScreen)
        .Handler("OnClickCharButton", &CharacterSwitchButton::OnClickCharButton);
}

void CharacterSwitchButton::Check(Problems& problems) const { CheckSceneLink(problems, Reselector(isQV)); }

void CharacterSwitchButton::OnClickCharButton() {
    // A second click while the scene is being left would otherwise charge for the swap again.
    if (IsLeavingScene()) return;
    if (!MoveWeaponToBackPack()) {
        tavVendor->DisplayMessage("Move Hand Items to Backback First");
        return;
    }
    if (tavVendor->goldAmt < switchCost) {
        tavVendor->DisplayMessage("Insufficient Gold");
        return;
    }

    tavVendor->Pay(switchCost);
    // TeamSaver reads this number on the next screen to know which party position the new hero
    // takes.
    Prefs().SetInt(SlotKey(kHeroToSwapKey), charNum);
    WaitSomeTimeAndLoadLevel(kSwapDelay);
}

void CharacterSwitchButton::WaitSomeTimeAndLoadLevel(float time) const {
    const Asset<AudioClip> coins = tavVendor->moneyClip;
    if (coins) tavVendor->PlaySound(coins);
    // The fade covers the whole wait: a clip of 2 seconds gives 1.5 + 2 = 3.5, and without a clip
    // it is 1.5.
    ChangeScene(
        {.target = Reselector(isQV), .fadeScreen = fadeOutScreen, .fadeTime = time + (coins ? coins->Length() : 0)});
}

bool CharacterSwitchButton::MoveWeaponToBackPack() const {
    const HeroItemKeys keys = HeroItemKeys::InActiveSlot(charNum);
    std::vector<ItemKeys> hands{keys.Gear(GearSlot::Shield), keys.Gear(GearSlot::Weapon)};
    // Only filled hands remain, shield before weapon, so one or two entries follow, or none and
    // there is nothing to move.
    std::erase_if(hands, [](const ItemKeys& hand) { return hand.IsMarkedEmpty(); });
    if (hands.empty()) return true;

    Log::Debug("Backpack quantity:" + std::to_string(Prefs().GetInt(keys.Quantity())));
    // A two-handed weapon is saved in both hands and needs one cell.
    const bool holdsOneItem = Prefs().GetString(hands.front().baseItem) == Prefs().GetString(hands.back().baseItem);
    // With a single filled hand, front and back are the same entry, so the count is 1 there too.
    const std::size_t itemCount = holdsOneItem ? 1 : 2;
    const std::vector<int> cells = FreeCells(keys);
    // All refusals come before the first write, which is what keeps a failed move from leaving
    // half the items behind.
    if (cells.size() < itemCount) return false;
    // Two different items with one free cell were turned away above, so this concerns a two-handed
    // weapon: it is refused when cell 14, the last, is the only one free.
    if (hands.size() == 2 && cells.front() == kBackpackCells - 1) return false;

    for (std::size_t i = 0; i < itemCount; ++i) hands[i].CopyTo(keys.Cell(cells[i]));
    // Both hands are emptied, even when only one copy went into the backpack, or a two-handed
    // weapon would stay behind in the other hand.
    for (const ItemKeys& hand : hands) hand.Write(nullptr);
    return true;
}

} // namespace sixfold
