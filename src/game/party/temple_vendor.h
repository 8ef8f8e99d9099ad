/*
 * Declares a component that sells favour for gold, with its prices and widgets as public fields
 * and the purchase itself behind OnBuyButton.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/asset.h"

namespace sixfold {

class Animator;
class AudioSource;
class Label;
class TweenPlayer;
struct AudioClip;

/// Trades gold for favour, which battles spend on command perks.
class TempleVendor final : public Component {
public:
    static void Describe(Schema<TempleVendor>& schema);

    void OnBuyButton();
    void DisplayMessage(const std::string& text);

    // Working copies of the slot's balances, filled in OnStart and written back by a purchase,
    // which overwrites whatever the slot held by then.
    int playerGold = 0;
    int playerFavour = 0;
    int costToBuyFavour = 0;
    int favourPerDonation = 0;

    Ref<Animator> priestessAnimationObj;
    Ref<Label> favourAmtLbl, playerGoldLbl, explanationLbl, messagelbl;
    Ref<TweenPlayer> messageTweenPlayer;
    Ref<AudioSource> buySoundASource;
    // One clip is picked per answer; an empty list means silence.
    std::vector<Asset<AudioClip>> transactionCompleteClip, notEnoughGoldClip;

private:
    void OnStart() override;
    void ShowPurse() const;
    void Answer(const std::string& text, const std::vector<Asset<AudioClip>>& clips);
};

} // namespace sixfold
