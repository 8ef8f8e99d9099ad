/*
 * Runs a credits window that shows one entry at a time, driven by tweens that call the next step
 * when they end. OpenUI resets the window and animates it in, InitUI publishes the first entry,
 * and each entry flies in, is suppressed and makes way for the next in NextCredit. CloseUI
 * animates the window out and ends in ResetUI, so opening and closing share one resting state:
 * hidden, disabled and back at the first credit.
 */
#include "game/frontend/credits.h"

#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/frontend/sample_data.h"

namespace sixfold {
namespace {

constexpr float kOpenTime = 1;
constexpr float kCloseTime = 0.5F;
constexpr float kEntryFadeTime = 1;
constexpr float kEntryFlightTime = 5;

const RegisterComponents<UICreditsEntry, UICredits> registered;

Ref<Button> ButtonOf(Ref<Object> object) { return object ? object->Get<Button>() : nullptr; }

} // namespace

void UICreditsEntry::Describe(Schema<UICreditsEntry>& schema) {
    schema.Field("titleLabel", &UICreditsEntry::titleLabel).Field("nameLabel", &UICreditsEntry::nameLabel);
}

void UICreditsEntry::UpdateEntry(const std::string& title, const std::string& name) const {
    if (titleLabel) titleLabel->text = title;
    if (nameLabel) nameLabel->text = name;
}

void UICredits::Describe(Schema<UICredits>& schema) {
    schema.Inherit<UIManager>()
        .Field("dataSource", &UICredits::dataSource)
        .Field("creditsContainer", &UICredits::creditsContainer)
        .Field("entryPrefab", &UICredits::entryPrefab)
        .Field("creditPosStart", &UICredits::creditPosStart)
        .Field("creditPosEnd", &UICredits::creditPosEnd)
        .Field("buttonBar", &UICredits::buttonBar)
        .Field("barPointClosed", &UICredits::barPointClosed)
        .Field("onClosing", &UICredits::onClosing)
        .Handler("OpenUI", &UICredits::OpenUI)
        .Handler("CloseUI", &UICredits::CloseUI)
        .Handler("StartCrawl", &UICredits::StartCrawl);
}

void UICredits::OnStart() {
    // OpenUI may have reset and shown the window before this runs; a second reset would hide it
    // again.
    if (!wasReset_) ResetUI();
}

void UICredits::ResetUI() {
    wasReset_ = true;
    currentCredit_ = 0;
    DestroyCredit();
    DisableUI();
    SetWindowAlpha(0);
    if (buttonBar) buttonBar->SetLocalPosition(barPointClosed);
    object().SetActive(false);
}

void UICredits::OpenUI() {
    ResetUI(); // Also when it was still closing, so that the crawl begins at the top and only once.
    object().SetActive(true);
    const Ref<Tween> fade = TweenAlpha::Start(object(), kOpenTime, 1);
    // Both animations last kOpenTime and just one of them calls InitUI, so the crawl is started
    // once, after the window is in place.
    if (buttonBar) TweenPosition::Start(buttonBar, kOpenTime, barPointOpen_, Ease::Out)->Then(this, &UICredits::InitUI);
    else fade->Then(this, &UICredits::InitUI);
}

void UICredits::InitUI() {
    EnableUI();
    PublishCredit();
}

void UICredits::CloseUI() {
    // An entry that starts to fade here needs 1 second but the window 0.5, so ResetUI removes it
    // midway.
    SuppressCredit();
    DisableUI();
    const Ref<Tween> fade = TweenAlpha::Start(object(), kCloseTime, 0);
    if (buttonBar)
        TweenPosition::Start(buttonBar, kCloseTime, barPointClosed, Ease::In)->Then(this, &UICredits::ResetUI);
    else fade->Then(this, &UICredits::ResetUI);
    // Listeners are told as the closing begins, not after the fade.
    onClosing.Run(object());
}

bool UICredits::HasCreditLeft() const {
    return dataSource && entryPrefab && creditsContainer && HasIndex(dataSource->creditsData, currentCredit_);
}

void UICredits::PublishCredit() {
    if (!HasCreditLeft()) return;
    // From here on currentCredit_ is the index of the credit to show next: while credit 0 is on
    // screen, it holds 1.
    const CreditEntry& credit = dataSource->creditsData[currentCredit_++];
    const Ref<UICreditsEntry> entry = Instantiate(entryPrefab, creditsContainer);
    entry->UpdateEntry(credit.CreditTitle, credit.CreditName);

    currentEntry_ = entry->object();
    WidgetOf(currentEntry_)->alpha = 0;
    currentEntry_->SetLocalPose({creditPosStart});
    TweenAlpha::Start(currentEntry_, kEntryFadeTime, 1);
    // The flight ends at the container's origin after 5 seconds and the way out takes 1 more, so
    // ten credits run for about 60 seconds.
    TweenPosition::Start(currentEntry_, kEntryFlightTime, {}, Ease::Out)->Then(this, &UICredits::SuppressCredit);
}

void UICredits::SuppressCredit() {
    if (!currentEntry_) return;
    TweenAlpha::Start(currentEntry_, kEntryFadeTime, 0)->Then(this, &UICredits::NextCredit);
    TweenPosition::Start(currentEntry_, kEntryFadeTime, creditPosEnd, Ease::In);
}

void UICredits::DestroyCredit() {
    if (currentEntry_) currentEntry_->SetActive(false);
    // Emptying the member means that a later SuppressCredit finds no entry to animate. Without an
    // entry, Destroy receives null.
    Destroy(std::exchange(currentEntry_, nullptr));
}

void UICredits::NextCredit() {
    DestroyCredit();
    // With no credit left and no button to click, the window stays open.
    if (HasCreditLeft()) PublishCredit();
    else if (const Ref<Button> first = interfaceButtons.empty() ? nullptr : ButtonOf(interfaceButtons.front())) {
        first->ButtonClick();
    }
}

} // namespace sixfold
