#include "game/frontend/save_notices.h"

#include "engine/core/engine.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/touch_area.h"
#include "game/frontend/window_kit.h"

#include <deque>

namespace sixfold {
namespace {

const RegisterComponents<SaveNoticeWindow> registered;

/// Told by the saves, not yet read by the player.
std::deque<std::string> unread;
const RestartHook forgetNotices([] { unread.clear(); });

} // namespace

void SaveNoticeWindow::Describe(Schema<SaveNoticeWindow>& schema) {
    schema.Field("window", &SaveNoticeWindow::window)
        .Field("messageLbl", &SaveNoticeWindow::messageLbl)
        .Field("veil", &SaveNoticeWindow::veil)
        .Handler("OnRead", &SaveNoticeWindow::OnRead);
}

void SaveNoticeWindow::OnWake() { instance = this; }

void SaveNoticeWindow::OnFrame() {
    for (std::string& notice : TakeSaveNotices()) unread.push_back(std::move(notice));
    if (instance != this || unread.empty() || window->IsOpen()) return;
    // The next waits until the one before has gone.
    if (window->object().IsActive()) return;
    messageLbl->text = unread.front();
    veil->SetEnabled(true);
    window->OpenUI();
}

void SaveNoticeWindow::OnRead() {
    if (!window->IsOpen()) return;
    if (!unread.empty()) unread.pop_front();
    // The screen behind takes the very next press, while the window is still fading out.
    veil->SetEnabled(false);
    window->DisableUI();
    window->CloseUI();
}

} // namespace sixfold
