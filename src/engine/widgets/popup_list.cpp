/*
 * Keeps a chosen text and lets the user replace it from a menu that exists only while it is open.
 * `Open` builds the menu and one row for each item; a click on a row closes the menu and passes
 * its text to `SetValue`, which updates the label and then runs `onChange`.
 */
#include "engine/widgets/popup_list.h"

#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/widgets/arrangement.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"

namespace sixfold {
namespace {

const RegisterComponents<PopupList> registered;

} // namespace

void PopupList::Describe(Schema<PopupList>& schema) {
    schema.Inherit<Button>()
        .Field("value", &PopupList::value_)
        .Field("items", &PopupList::items)
        .Field("label", &PopupList::label)
        .Field("reportAtStart", &PopupList::reportAtStart)
        .Field("menuTemplate", &PopupList::menuTemplate)
        .Field("itemTemplate", &PopupList::itemTemplate)
        .Field("onChange", &PopupList::onChange);
}

// An empty value becomes the first item. This does not run `onChange`; only `reportAtStart` makes
// the initial value known.
void PopupList::OnWake() {
    if (value_.empty() && !items.empty()) value_ = items.front();
    if (label) label->text = value_;
}

void PopupList::OnStart() {
    if (reportAtStart) StartRoutine(ReportNextFrame());
}

Routine PopupList::ReportNextFrame() {
    co_await NextFrame();
    onChange.Run(object(), value_);
}

void PopupList::OnFrame() {
    if (!menu_) return;
    // The menu is no child of the list's window, and would outstay one that fades away.
    const bool dismissed = Input::Of(Key::Escape).pressed || Input::Of(PadButton::B).pressed;
    if (dismissed || !TakesInput()) Close();
}

void PopupList::OnDisable() {
    Button::OnDisable();
    Close();
}

// Compares texts, so of two equal items the first one's position is returned.
int PopupList::Index() const {
    const auto found = std::ranges::find(items, value_);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// The value is not checked against `items`; one that is not among them is kept and shown, and
// `Index` then gives -1.
void PopupList::SetValue(const std::string& value) {
    value_ = value;
    if (label) label->text = value_;
    onChange.Run(object(), value_);
}

void PopupList::Open() {
    if (menu_) return;
    menu_ = Instantiate(menuTemplate);
    menu_->Get<TouchArea>()->onClick.Add(this, [this] { Close(); });

    const Ref<Object> list = menu_->GetInTree<Table>()->object();
    const Rect button = Canvas::ScreenRect(object());
    // From screen pixels to canvas units: a button 300 pixels wide at a scale of 1.5 gives a list
    // 200 units wide.
    list->Get<Widget>()->size.x = button.width / Canvas::Scale();
    Canvas::MoveTo(list, {button.Center().x, button.y});
    for (const std::string& item : items) AddItem(list, item);
}

void PopupList::AddItem(Ref<Object> list, const std::string& item) {
    const Ref<Object> row = Instantiate(itemTemplate, list);
    row->name = item;
    const Ref<Label> caption = row->GetInTree<Label>();
    caption->text = item;
    if (item == value_) caption->font = Font::Bold;
    // The row keeps its own copy of the text, independent of later changes to `items`. Closing
    // comes first, so `IsOpen` is already false when the listeners of `onChange` run.
    row->Get<TouchArea>()->onClick.Add(this, [this, item] {
        Close();
        SetValue(item);
    });
}

void PopupList::Close() { Destroy(std::exchange(menu_, nullptr)); }

} // namespace sixfold
