/*
 * Runs a shop counter that turns a campaign slot's gold into favour at a fixed rate. OnStart
 * copies both balances from the slot into the component, and a purchase works on those copies
 * before it writes both back. Accepted and refused purchases alike end in Answer, which shows the
 * message, triggers the priestess and plays a sound.
 */
#include "game/party/temple_vendor.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/units/perk_manager_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<TempleVendor> registered;

} // namespace

void TempleVendor::Describe(Schema<TempleVendor>& schema) {
    schema.Field("costToBuyFavour", &TempleVendor::costToBuyFavour)
        .Field("favourPerDonation", &TempleVendor::favourPerDonation)
        .Field("priestessAnimationObj", &TempleVendor::priestessAnimationObj)
        .Field("favourAmtLbl", &TempleVendor::favourAmtLbl)
        .Field("playerGoldLbl", &TempleVendor::playerGoldLbl)
        .Field("explanationLbl", &TempleVendor::explanationLbl)
        .Field("messagelbl", &TempleVendor::messagelbl)
        .Field("messageTweenPlayer", &TempleVendor::messageTweenPlayer)
        .Field("buySoundASource", &TempleVendor::buySoundASource)
        .Field("transactionCompleteClip", &TempleVendor::transactionCompleteClip)
        .Field("notEnoughGoldClip", &TempleVendor::notEnoughGoldClip)
        .Handler("OnBuyButton", &TempleVendor::OnBuyButton);
}

// The prices go into the explanation once, here, so a later change to them would not show: a cost
// of 50 for 10 favour reads "Donate 50 gold to the temple for 10 favour."
void TempleVendor::OnStart() {
    explanationLbl->text =
        fmt::format("Donate {} gold to the temple for {} favour.", costToBuyFavour, favourPerDonation);
    buySoundASource->volume = options::kSfx.Value();
    playerFavour = Prefs().GetInt(SlotKey(kFavourKey));
    playerGold = SlotGold();
    ShowPurse();
}

void TempleVendor::ShowPurse() const {
    favourAmtLbl->text = std::to_string(playerFavour);
    playerGoldLbl->text = std::to_string(playerGold);
}

void TempleVendor::OnBuyButton() {
    // A purse that just equals the cost is enough: 50 gold at a cost of 50 buys once and leaves 0.
    // A refusal returns before either balance changes.
    if (playerGold < costToBuyFavour) {
        Answer("Not Enough Gold", notEnoughGoldClip);
        return;
    }
    playerGold -= costToBuyFavour;
    playerFavour += favourPerDonation;
    // Both balances are written to the slot before the labels and the message report success.
    SetSlotGold(playerGold);
    Prefs().SetInt(SlotKey(kFavourKey), playerFavour);
    ShowPurse();
    Answer("Divine Blessing Received", transactionCompleteClip);
}

void TempleVendor::Answer(const std::string& text, const std::vector<Asset<AudioClip>>& clips) {
    DisplayMessage(text);
    priestessAnimationObj->SetTrigger("Selected");
    // Without clips the message and the animation still appear; the return merely skips the sound.
    if (clips.empty()) return;
    buySoundASource->clip = Decor::Pick(clips);
    buySoundASource->Play();
}

void TempleVendor::DisplayMessage(const std::string& text) {
    messagelbl->text = text;
    messageTweenPlayer->PlayForward();
}

} // namespace sixfold
