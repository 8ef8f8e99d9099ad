#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/data/asset.h"
#include "game/campaign/slot_keys.h"

namespace sixfold {

class AudioSource;
class Label;
class Sprite;
class TextInput;
class TweenPlayer;
struct AudioClip;

/// Shows the party and its gold, and sells mercenary contracts, in the tavern or in a camp.
class TavernVendor final : public Component {
public:
    static void Describe(Schema<TavernVendor>& schema);
    void Check(Problems& problems) const override;

    /// Pays for a contract of so many battles and leaves for the choice of the mercenary. One runs at a time.
    void PurchaseMerc(int contractLength);
    void Pay(int gold);
    void DisplayMessage(const std::string& text);
    /// Starts the clip unless the source is playing already.
    void PlaySound(Asset<AudioClip> aClip);

    int goldAmt = 0;
    int mercRatePerBattle = 0;
    /// A camp has its own selection scene and its own words for a running contract.
    std::string mercSelectorLevelName;
    std::string MercEmployedText;

    std::array<Ref<Sprite>, kPartySize> heroPortraits;
    std::array<Ref<Label>, kPartySize> heroNameLbls;
    std::array<Ref<TextInput>, kPartySize> heroNameInputs;
    Ref<Label> goldAmtLbl, messagelbl;
    Ref<TweenPlayer> messageTweenPlayer;
    Ref<Object> fadeOutScreen;
    Ref<AudioSource> audioSrc;
    Asset<AudioClip> moneyClip;

private:
    void OnStart() override;
};

/// One contract on offer.
class MercHireButton final : public Component {
public:
    static void Describe(Schema<MercHireButton>& schema);

    void OnPressThis();

    Ref<TavernVendor> tVendor;
    int contractTerm = 0;
};

/// Pays for one hero to be replaced by one of another class, who keeps the level and the backpack.
class CharacterSwitchButton final : public Component {
public:
    static void Describe(Schema<CharacterSwitchButton>& schema);
    void Check(Problems& problems) const override;

    void OnClickCharButton();
    /// Empties the hero's saved hands into its saved backpack. False, with nothing moved, when there is no room.
    bool MoveWeaponToBackPack() const;
    /// Lets the coins ring out, and leaves for the choice of the new hero `time` seconds after that.
    void WaitSomeTimeAndLoadLevel(float time) const;

    int charNum = 0;
    int switchCost = 0;
    bool isQV = false;
    Ref<TavernVendor> tavVendor;
    Ref<Object> fadeOutScreen;
};

} // namespace sixfold
