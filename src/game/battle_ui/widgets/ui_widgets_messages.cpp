// What the hub tells the player in words: passing messages, the battle log and the arrival banner.

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

constexpr float kDialogTime = 2;
constexpr float kMessageSpacing = 20;
constexpr float kMessageRiseTime = 0.15F;
constexpr float kMessageReadingTime = 3.25F;
constexpr float kMessageShrinkTime = 0.5F;
constexpr float kMessageRemovalDelay = 0.75F;
constexpr float kShrunkScale = 0.01F;

} // namespace

void UIWidgets::DisplayMessage(const std::string& msg) {
    if (instance) instance->DoDisplayMessage(msg);
}

void UIWidgets::DoDisplayMessage(const std::string& msg) {
    if (globalMessageUI && globalMessageLbl) {
        globalMessageLbl->text = msg;
        globalMessageUI->OpenUI();
        StartRoutine(CloseMessageDialog());
        return;
    }
    if (!lbGlobalMessage) {
        Log::Info("Display Label is Null - ERROR");
        return;
    }
    Object& pattern = lbGlobalMessage->object();
    for (int k = 0; k < Count(msgList); ++k) {
        const float rise = kMessageSpacing * static_cast<float>(Count(msgList) - k);
        TweenPosition::Start(msgList[k], kMessageRiseTime, pattern.LocalPosition() + kUp * rise);
    }
    const Ref<Object> message = Instantiate(pattern, pattern.Parent());
    message->Get<Label>()->text = msg;
    message->SetActive(true);
    msgList.push_back(message);
    StartRoutine(RemoveFloatingMessage(message));
}

Routine UIWidgets::CloseMessageDialog() {
    co_await Seconds(kDialogTime);
    globalMessageUI->CloseUI();
}

Routine UIWidgets::RemoveFloatingMessage(Ref<Object> message) {
    co_await Seconds(kMessageReadingTime);
    TweenScale::Start(message, kMessageShrinkTime, kOne * kShrunkScale);
    co_await Seconds(kMessageRemovalDelay);
    RemoveFirst(msgList, message);
    Destroy(message);
}

void UIWidgets::AddLogMessage(const std::string& msg) {
    onLogMessageE.Raise(msg);
    if (!instance) return;
    std::string incoming = msg;
    for (int line = 0; line < Count(instance->activityLogLbl); ++line) {
        std::string& text = instance->activityLogLbl[line]->text;
        text.swap(incoming);
        if (HasIndex(instance->bulletMsg, line)) instance->bulletMsg[line]->SetActive(!text.empty());
    }
}

void UIWidgets::DisplayHUDMessage(const std::string& msg) {
    if (!unitArrivalLabel) return;
    unitArrivalLabel->object().SetActive(true);
    unitArrivalLabel->text = msg;
    unitArrivalTween->Replay();
}

} // namespace sixfold
