#pragma once

#include <string>
#include <vector>

#include "engine/widgets/button.h"

namespace sixfold {

class Label;

/// A button that drops a menu of `items`; a click anywhere else, Escape or the controller's B closes it.
class PopupList final : public Button {
public:
    static void Describe(Schema<PopupList>& schema);

    const std::string& Value() const { return value_; }
    /// The position of the value among the items, or -1.
    int Index() const;
    /// Reports to `onChange`, also when the value stays the same.
    void SetValue(const std::string& value);

    void Open();
    void Close();
    bool IsOpen() const { return bool(menu_); }

    std::vector<std::string> items;
    /// Shows the value.
    Ref<Label> label;
    /// Reports its first value in the frame after it starts, when its listeners have started too.
    bool reportAtStart = false;
    /// A touch area that covers the screen, with a child that has a `Table`.
    Ref<Object> menuTemplate;
    /// A button with a label.
    Ref<Object> itemTemplate;
    Actions onChange;

private:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnClick() override { Open(); }
    void AddItem(Ref<Object> list, const std::string& item);
    Routine ReportNextFrame();

    std::string value_;
    Ref<Object> menu_;
};

} // namespace sixfold
