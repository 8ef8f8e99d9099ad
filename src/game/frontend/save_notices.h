#pragma once

#include "engine/core/component.h"

namespace sixfold {

class Label;
class TouchArea;
class UIConfirmDialog;

/// Tells the player, over whatever screen is up, what became of the save file: that it was damaged and restored or
/// lost, or that it cannot be written. One notice at a time, each until the player has read it; one that is still
/// unread when the screen changes comes up again on the next.
class SaveNoticeWindow final : public Component {
public:
    static void Describe(Schema<SaveNoticeWindow>& schema);

    /// The one that shows the notices in the running scene.
    static inline Ref<SaveNoticeWindow> instance;

    /// The player has read the notice on show.
    void OnRead();

    Ref<UIConfirmDialog> window;
    Ref<Label> messageLbl;
    /// Keeps presses from the screen behind, and no longer than the notice is up.
    Ref<TouchArea> veil;

private:
    void OnWake() override;
    void OnFrame() override;
};

} // namespace sixfold
