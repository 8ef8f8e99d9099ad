// What the hub tells the player in words: passing messages, the battle log and the arrival banner.

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/battle_ui/widgets/floating_messages.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

constexpr float kDialogTime = 2;
constexpr float kMessageReadingTime = 3.25F;

} // namespace

void UIWidgets::DisplayMessage(const std::string& msg) {
    if (instance) instance->DoDisplayMessage(msg);
}

// Prefers the dialog, which needs both its window and its label; if either is missing, the text
// floats from lbGlobalMessage instead.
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
    StartRoutine(FloatMessage(&msgList, lbGlobalMessage->object(), msg, kMessageReadingTime));
}

Routine UIWidgets::CloseMessageDialog() {
    co_await Seconds(kDialogTime);
    globalMessageUI->CloseUI();
}

void UIWidgets::AddLogMessage(const std::string& msg) {
    // Raised before the hub is looked for, so subscribers receive the message even when no hub
    // exists.
    onLogMessageE.Raise(msg);
    if (!instance) return;
    std::string incoming = msg;
    for (int line = 0; line < Count(instance->activityLogLbl); ++line) {
        std::string& text = instance->activityLogLbl[line]->text;
        // Each line takes the text carried in and hands its old one to the next. With lines "B",
        // "A" and "", adding "C" gives "C", "B", "A"; whatever the last line held is dropped.
        text.swap(incoming);
        // There may be fewer bullets than lines, and an empty line shows none.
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
