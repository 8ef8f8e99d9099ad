#pragma once

#include "engine/core/actions.h"
#include "game/frontend/window_kit.h"

namespace sixfold {

class Label;
class UISampleData;

class UICreditsEntry final : public Component {
public:
    static void Describe(Schema<UICreditsEntry>& schema);

    void UpdateEntry(const std::string& title, const std::string& name) const;

    Ref<Label> titleLabel, nameLabel;
};

/// Shows the credits one after another, then clicks its own first button.
class UICredits final : public UIManager {
public:
    static void Describe(Schema<UICredits>& schema);

    void ResetUI();
    void OpenUI();
    void CloseUI();
    void StartCrawl() { PublishCredit(); }

    Ref<UISampleData> dataSource;
    Ref<Object> creditsContainer;
    Ref<UICreditsEntry> entryPrefab;
    Vec3 creditPosStart{0, 0, 2000};
    Vec3 creditPosEnd{0, 0, -2000};
    /// It is open where the scene puts it.
    Ref<Object> buttonBar;
    Vec3 barPointClosed{0, -1050, 0};
    /// Runs however the window is closed: by its button, the back key or the end of the crawl.
    Actions onClosing;

private:
    void OnWake() override {
        if (buttonBar) barPointOpen_ = buttonBar->LocalPosition();
    }
    void OnStart() override;
    void InitUI();
    /// Without a source, a template or a place for them there are none.
    bool HasCreditLeft() const;
    void PublishCredit();
    void SuppressCredit();
    void NextCredit();
    void DestroyCredit();

    Vec3 barPointOpen_;
    Ref<Object> currentEntry_;
    int currentCredit_ = 0;
    bool wasReset_ = false;
};

} // namespace sixfold
