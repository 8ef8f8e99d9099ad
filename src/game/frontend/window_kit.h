#pragma once

#include <vector>

#include "engine/core/actions.h"
#include "engine/core/math.h"

namespace sixfold {

class Sprite;
class TouchArea;
class UILeaderBoardListing;
class Widget;
struct PlayerScore;

/// The base of every window: it switches the window's controls on and off together.
class UIManager : public Component {
public:
    static void Describe(Schema<UIManager>& schema);

    bool ControlsEnabled() const { return controlsEnabled_; }
    void SetControlsEnabled(bool controlsEnabled);
    void EnableUI() { SetControlsEnabled(true); }
    void DisableUI() { SetControlsEnabled(false); }

    /// Objects that carry a `Button`.
    std::vector<Ref<Object>> interfaceButtons;
    std::vector<Ref<TouchArea>> interfaceColliders;

protected:
    /// The alpha of the panel on the window's object.
    void SetWindowAlpha(float alpha);

private:
    bool controlsEnabled_ = false;
};

/// A window that fades in while its body travels from `closePoint` to `openPoint`; its controls come on when the body
/// arrives. It resets itself once, when it starts or is first opened, whichever comes first.
class KitWindow : public UIManager {
public:
    /// How a kind of window opens and closes.
    struct Manner {
        float fadeInTime;
        float arrivalTime;
        /// Otherwise the closed window stays active and transparent.
        bool resetsWhenClosed;
    };

    static void Describe(Schema<KitWindow>& schema);

    void ResetUI();
    void OpenUI();
    void InitUI();
    void CloseUI();
    void DestroyTween();
    /// From `OpenUI` until `CloseUI` or a reset.
    bool IsOpen() const { return open_; }

    /// The body that travels; `mainDialog` of the confirm and framed windows.
    Ref<Object> dialogBox;
    Ref<Object> closePoint;
    Ref<Object> openPoint;
    /// Run as it begins to open, and as it begins to close.
    Actions onOpen;
    Actions onClose;

protected:
    explicit KitWindow(Manner manner) : manner_(manner) {}

    // What a kind of window adds to the common steps.
    virtual void ResetExtras() {}
    virtual void OpenExtras() {}
    virtual void CloseExtras() {}

    static constexpr Manner kPlain{.fadeInTime = 1, .arrivalTime = 0.8F, .resetsWhenClosed = false};
    static constexpr Manner kBrisk{.fadeInTime = 0.5F, .arrivalTime = 0.5F, .resetsWhenClosed = true};

private:
    void OnStart() override;

    Manner manner_;
    bool wasReset_ = false;
    bool open_ = false;
};

class UIMissions final : public KitWindow {
public:
    UIMissions() : KitWindow(kPlain) {}
    static void Describe(Schema<UIMissions>& schema);
};

class UIOptions final : public KitWindow {
public:
    UIOptions() : KitWindow(kPlain) {}
    static void Describe(Schema<UIOptions>& schema);
};

class UIAchievements final : public KitWindow {
public:
    UIAchievements() : KitWindow(kPlain) {}
    static void Describe(Schema<UIAchievements>& schema);
};

class UIConfirmDialog final : public KitWindow {
public:
    UIConfirmDialog() : KitWindow(kBrisk) {}
    static void Describe(Schema<UIConfirmDialog>& schema);
};

/// A plain window whose list appears once the body has arrived.
class UILeaderboards final : public KitWindow {
public:
    UILeaderboards() : KitWindow(kPlain) {}
    static void Describe(Schema<UILeaderboards>& schema);

    /// Adds a row for each score, and highlights the fifth if there is one.
    void PopulateLeaderBoard(const std::vector<PlayerScore>& scoreData);

    Ref<Object> theList;
    Ref<Object> entryPrefab;
    std::vector<Ref<UILeaderBoardListing>> entryList;

private:
    void OpenExtras() override;
};

/// A window with a frame that grows and two side panels that swing in once the body has arrived.
class FramedWindow : public KitWindow {
public:
    struct Swing {
        /// The left panel's yaw at reset; the right one mirrors it.
        float resetYaw;
        bool turnsAwayOnClose;
    };

    static void Describe(Schema<FramedWindow>& schema);

    Ref<Object> resizeFrame;
    /// The side panels: `listDialog` and `purchaseDialog` of `UIUpgrades`, `bundlesLeft` and `bundlesRight` of
    /// `UIStore`.
    Ref<Object> windowLeft;
    Ref<Object> windowRight;
    Vec2 frameScaleOpen{1, 1};
    Vec3 frameScaleClosed{0.5F, 1, 1};

protected:
    explicit FramedWindow(Swing swing) : KitWindow(kBrisk), swing_(swing) {}

private:
    void ResetExtras() override;
    void OpenExtras() override;
    void CloseExtras() override;

    Swing swing_;
};

class UIStatistics final : public FramedWindow {
public:
    UIStatistics() : FramedWindow({.resetYaw = 1, .turnsAwayOnClose = true}) {}
    static void Describe(Schema<UIStatistics>& schema);
};

class UIUpgrades final : public FramedWindow {
public:
    UIUpgrades() : FramedWindow({.resetYaw = -1, .turnsAwayOnClose = false}) {}
    static void Describe(Schema<UIUpgrades>& schema);
};

class UIStore final : public FramedWindow {
public:
    UIStore() : FramedWindow({.resetYaw = 1, .turnsAwayOnClose = false}) {}
    static void Describe(Schema<UIStore>& schema);
};

/// Two bars that close over the screen behind an open window, and keep touches from what they cover.
class UIFXShutters final : public Component {
public:
    static void Describe(Schema<UIFXShutters>& schema);

    /// Brings the bars in.
    void OpenShutters();
    /// Takes them away.
    void CloseShutters();

    Ref<Widget> topShutter;
    Ref<Widget> lowerShutter;
    Ref<TouchArea> screenCollider;
};

/// Fills the sprite on its object while fading it out, over and over.
class UIFXRadialUnderlay final : public Component {
public:
    static void Describe(Schema<UIFXRadialUnderlay>& schema);

    float timer = 0;
    float timerLimit = 20;
    bool timerActive = true;
    Ref<Sprite> textureFill;

private:
    void OnWake() override;
    void OnFrame() override;
};

} // namespace sixfold
