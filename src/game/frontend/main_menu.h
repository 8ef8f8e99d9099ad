#pragma once

#include "engine/widgets/tween.h"
#include "game/frontend/window_kit.h"

namespace sixfold {

class Label;
class UISampleData;

/// A line of messages that slide in, rest and slide out, one after another.
class UINewsTicker final : public Component {
public:
    static void Describe(Schema<UINewsTicker>& schema);

    void AddMessage(const std::string& message) { tickerData.push_back(message); }
    void StartBroadcast();
    void StopBroadcast();

    Ref<Label> tickerLabel;
    /// The label takes its width.
    Ref<Widget> tickerPanel;
    Vec3 posPause;
    Vec3 posEnd{-1270, 0, 0};
    float waitTime = 0;
    float pauseTime = 2;
    std::vector<std::string> tickerData;

private:
    void OnWake() override;
    void OnFrame() override;
    void BroadcastMessage();
    void PerishMessage();
    void NextBroadcast() { StartBroadcast(); }
    void SyncLabelWidth() const;
    void ResetTicker() const;

    Vec3 posStart_;
    float timer_ = 0;
    bool timerActive_ = false;
    int currentMessage_ = -1;
};

/// The main menu, whose panels fly into place while the camera moves.
class UIMainMenu final : public UIManager {
public:
    /// An object with a local position for each state of the menu.
    struct Mover {
        static void Describe(Schema<Mover>& schema);
        Ref<Object> object;
        Vec3 open;
        Vec3 closed;
        Vec3 minimised;
    };

    static void Describe(Schema<UIMainMenu>& schema);

    void ResetUI();
    void OpenUI();
    void InitUI();
    void CloseUI();
    /// Only `OpenUI` brings the menu back.
    void MinimiseUI();
    void StartTicker() const;

    Ref<UINewsTicker> newsTicker;
    Ref<UISampleData> sampleData;
    /// Their open positions are where the scene puts them. One without its object is left out.
    std::vector<Mover> containers;
    Mover interfaceCamera;

private:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void Prepare();
    /// Whatever of the opening is still under way ends at once, as it would have.
    void Land();
    void InitSampleData() const;
    void StopTicker() const;
    void Move(Vec3 Mover::*to, float cameraTime, Ease cameraEase, float panelTime, Ease panelEase) const;

    bool prepared_ = false;
    bool opening_ = false;
    int framesRun_ = 0;
};

/// Opens the main menu when its scene starts.
class UIController final : public Component {
public:
    static void Describe(Schema<UIController>& schema);

    Ref<UIMainMenu> mainMenu;

private:
    void OnStart() override {
        if (mainMenu) mainMenu->OpenUI();
    }
};

/// Opens some windows a set time after its scene starts. Each is optional.
class GUILoader final : public Component {
public:
    static void Describe(Schema<GUILoader>& schema);

    float startDelay = 0;
    Ref<Object> dialogGO;
    Ref<KitWindow> dialogMenu, saveMenu, messageWindow, messageWindow2, statWindow;

private:
    void OnStart() override { StartRoutine(StartMenuAfterDelay(startDelay)); }
    Routine StartMenuAfterDelay(float delay);
};

} // namespace sixfold
