/*
 * Drives the menu as a cycle of tweens. `UIController` calls `OpenUI` on start, which prepares the
 * menu once, then sends panels and camera to their open positions while the window fades in; the
 * end of the fade runs `InitUI`, which starts the ticker. `CloseUI` makes the same moves towards
 * the closed positions and ends in `ResetUI`, which deactivates the object. `opening_` marks the
 * stretch that a press or a key may cut short through `Land`. The ticker keeps itself going
 * through tween callbacks, and `GUILoader` opens its windows after a delay of its own.
 */
#include "game/frontend/main_menu.h"

#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/label.h"
#include "game/frontend/sample_data.h"

namespace sixfold {
namespace {

constexpr float kSlideTime = 0.5F;
constexpr float kMenuFadeTime = 1.2F;
constexpr float kPanelFlightTime = 0.8F;
constexpr float kMinimiseTime = 0.5F;
constexpr float kPanelMinimiseTime = 0.2F;
constexpr float kMinimisedAlpha = 0.5F;

const RegisterComponents<UINewsTicker, UIMainMenu, UIController, GUILoader> registered;

/// The input of the scene's first frames was given before its first picture was shown, while it loaded and while
/// that picture was drawn: a click or a key meant for the splash.
constexpr int kUnseenFrames = 2;

// A key's release does not count, and `get_if` gives null for events of other kinds.
bool AnyKeyWentDown() {
    return std::ranges::any_of(Input::Events(), [](const InputEvent& event) {
        const auto* key = std::get_if<KeyEvent>(&event);
        return key && key->down;
    });
}

void Arrive(Ref<Object> object) {
    if (const Ref<TweenPosition> flight = object->Get<TweenPosition>()) flight->Arrive();
}

} // namespace

void UINewsTicker::Describe(Schema<UINewsTicker>& schema) {
    schema.Field("tickerLabel", &UINewsTicker::tickerLabel)
        .Field("tickerPanel", &UINewsTicker::tickerPanel)
        .Field("posPause", &UINewsTicker::posPause)
        .Field("posEnd", &UINewsTicker::posEnd)
        .Field("waitTime", &UINewsTicker::waitTime)
        .Field("pauseTime", &UINewsTicker::pauseTime);
}

// A ticker without its label stays silent.
void UINewsTicker::OnWake() {
    if (tickerLabel) posStart_ = tickerLabel->object().LocalPosition();
}

void UINewsTicker::ResetTicker() const { tickerLabel->object().SetLocalPosition(posStart_); }

void UINewsTicker::StartBroadcast() {
    if (!tickerLabel) return;
    ResetTicker();
    timerActive_ = true;
    tickerLabel->alpha = 1;
}

void UINewsTicker::StopBroadcast() {
    if (!tickerLabel) return;
    // Stopped before the reset, or a slide under way could carry the label off its start again.
    if (const Ref<TweenPosition> slide = tickerLabel->Get<TweenPosition>()) slide->Stop();
    ResetTicker();
    timerActive_ = false;
    tickerLabel->alpha = 0;
}

void UINewsTicker::OnFrame() {
    if (!timerActive_) return;
    timer_ += Clock::DeltaTime();
    if (timer_ < waitTime) return;
    timer_ = 0;
    // Disarmed while the message is on its way; `PerishMessage` leads to `NextBroadcast`, which
    // arms it again. With no messages it stays off until the next `StartBroadcast`.
    timerActive_ = false;
    if (!tickerData.empty()) BroadcastMessage();
}

// Reached only through the timer, which `StartBroadcast` arms after checking for the label;
// `OnFrame` has ruled out an empty list, so the modulo has a divisor. `currentMessage_` starts at
// -1, so three messages play as 0, 1, 2, 0.
void UINewsTicker::BroadcastMessage() {
    currentMessage_ = (currentMessage_ + 1) % Count(tickerData);
    SyncLabelWidth();
    tickerLabel->text = tickerData[currentMessage_];
    TweenPosition::Start(tickerLabel->object(), kSlideTime, posPause, Ease::Out, waitTime)
        ->Then(this, &UINewsTicker::PerishMessage);
}

void UINewsTicker::SyncLabelWidth() const {
    if (tickerPanel) tickerLabel->size.x = tickerPanel->Width();
}

void UINewsTicker::PerishMessage() {
    TweenPosition::Start(tickerLabel->object(), kSlideTime, posEnd, Ease::In, pauseTime)
        ->Then(this, &UINewsTicker::NextBroadcast);
}

void UIMainMenu::Mover::Describe(Schema<Mover>& schema) {
    schema.Field("object", &Mover::object)
        .Field("open", &Mover::open)
        .Field("closed", &Mover::closed)
        .Field("minimised", &Mover::minimised);
}

void UIMainMenu::Describe(Schema<UIMainMenu>& schema) {
    schema.Inherit<UIManager>()
        .Field("newsTicker", &UIMainMenu::newsTicker)
        .Field("sampleData", &UIMainMenu::sampleData)
        .Field("containers", &UIMainMenu::containers)
        .Field("interfaceCamera", &UIMainMenu::interfaceCamera)
        .Handler("OpenUI", &UIMainMenu::OpenUI)
        .Handler("CloseUI", &UIMainMenu::CloseUI)
        .Handler("MinimiseUI", &UIMainMenu::MinimiseUI)
        .Handler("StartTicker", &UIMainMenu::StartTicker);
}

void UIMainMenu::OnWake() {
    // The loops below and in other methods use `container.object` unchecked, so entries without
    // one must go first.
    std::erase_if(containers, [](const Mover& container) { return !container.object; });
    // Must be read before `ResetUI` moves the panels to their closed positions. It replaces an
    // `open` value from the data, while the camera keeps its own.
    for (Mover& container : containers) container.open = container.object->LocalPosition();
}

void UIMainMenu::OnStart() {
    Prepare();
    // A player who knows the menu need not watch it come: a press where its buttons will be, or any key, brings it
    // in at once and then goes to what it meant.
    Cursor::PressOverNothing().Subscribe(this, &UIMainMenu::Land);
}

void UIMainMenu::OnFrame() {
    // The count goes up after this check: the first two runs see 0 and 1, so `Land` ignores their
    // keys; the third sees 2 and may land.
    if (AnyKeyWentDown()) Land();
    ++framesRun_;
}

void UIMainMenu::Land() {
    // Without the `opening_` test, a key pressed while the menu closes or minimises would cut
    // those moves short too.
    if (!opening_ || framesRun_ < kUnseenFrames) return;
    for (const Mover& container : containers) Arrive(container.object);
    if (interfaceCamera.object) Arrive(interfaceCamera.object);
    if (const Ref<TweenAlpha> fade = object().Get<TweenAlpha>()) fade->Arrive();
}

// Once, at the start or the first opening, whichever comes first: a later reset would hide the open menu again.
void UIMainMenu::Prepare() {
    if (std::exchange(prepared_, true)) return;
    // The messages are appended to the ticker's list, so a second run would put each of them in
    // twice.
    InitSampleData();
    ResetUI();
}

void UIMainMenu::InitSampleData() const {
    if (!newsTicker || !sampleData) return;
    for (const std::string& message : sampleData->tickerData) newsTicker->AddMessage(message);
}

void UIMainMenu::ResetUI() {
    opening_ = false;
    DisableUI();
    SetWindowAlpha(0);
    if (interfaceCamera.object) interfaceCamera.object->SetLocalPosition(interfaceCamera.closed);
    for (const Mover& container : containers) container.object->SetLocalPosition(container.closed);
    object().SetActive(false);
}

// `to` picks which of a mover's positions is the target, so one call sends camera and panels to
// the same state, each with its own time and ease.
void UIMainMenu::Move(Vec3 Mover::*to, float cameraTime, Ease cameraEase, float panelTime, Ease panelEase) const {
    if (interfaceCamera.object)
        TweenPosition::Start(interfaceCamera.object, cameraTime, interfaceCamera.*to, cameraEase);
    for (const Mover& container : containers)
        TweenPosition::Start(container.object, panelTime, container.*to, panelEase);
}

void UIMainMenu::OpenUI() {
    // Must come first: on the first opening its `ResetUI` disables, hides and deactivates the menu
    // and clears `opening_`, which the steps below then set the other way.
    Prepare();
    object().SetActive(true);
    // The buttons answer while they fly in, where they are at the time.
    EnableUI();
    opening_ = true;
    // The fade and the camera take 1.2, the panels 0.8, so the panels are due in place before
    // `InitUI` starts the ticker.
    TweenAlpha::Start(object(), kMenuFadeTime, 1)->Then(this, &UIMainMenu::InitUI);
    Move(&Mover::open, kMenuFadeTime, Ease::InOut, kPanelFlightTime, Ease::Out);
}

void UIMainMenu::InitUI() {
    opening_ = false;
    StartTicker();
    EnableUI();
}

void UIMainMenu::StartTicker() const {
    if (newsTicker) newsTicker->StartBroadcast();
}

void UIMainMenu::StopTicker() const {
    if (newsTicker) newsTicker->StopBroadcast();
}

void UIMainMenu::CloseUI() {
    opening_ = false;
    StopTicker();
    DisableUI();
    TweenAlpha::Start(object(), kMenuFadeTime, 0)->Then(this, &UIMainMenu::ResetUI);
    Move(&Mover::closed, kMenuFadeTime, Ease::InOut, kPanelFlightTime, Ease::In);
}

void UIMainMenu::MinimiseUI() {
    opening_ = false;
    StopTicker();
    DisableUI();
    // No `ResetUI` follows this fade: the object stays active at half alpha with its controls
    // disabled.
    TweenAlpha::Start(object(), kMinimiseTime, kMinimisedAlpha);
    Move(&Mover::minimised, kMinimiseTime, Ease::Linear, kPanelMinimiseTime, Ease::Out);
}

void UIController::Describe(Schema<UIController>& schema) { schema.Field("mainMenu", &UIController::mainMenu); }

void GUILoader::Describe(Schema<GUILoader>& schema) {
    schema.Field("startDelay", &GUILoader::startDelay)
        .Field("dialogGO", &GUILoader::dialogGO)
        .Field("dialogMenu", &GUILoader::dialogMenu)
        .Field("saveMenu", &GUILoader::saveMenu)
        .Field("messageWindow", &GUILoader::messageWindow)
        .Field("messageWindow2", &GUILoader::messageWindow2)
        .Field("statWindow", &GUILoader::statWindow);
}

Routine GUILoader::StartMenuAfterDelay(float delay) {
    // The references are read after the wait, so a window assigned in the meantime is opened too.
    co_await Seconds(delay);
    if (dialogGO) dialogGO->SetActive(true);
    for (const Ref<KitWindow> window : {dialogMenu, saveMenu, messageWindow, messageWindow2, statWindow}) {
        if (window) window->OpenUI();
    }
}

} // namespace sixfold
