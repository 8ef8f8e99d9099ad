// The boxes, texts and controls of the immediate-mode interface.

#include "engine/immediate/gui_pass.h"

#include <imgui_internal.h>

#include "engine/widgets/painter.h"
#include "engine/widgets/picture.h"
#include "engine/widgets/text_layout.h"
#include "engine/widgets/touch_area.h"

namespace sixfold {
namespace {

/// The text face has small letters for its size, so it is set larger on lines of the usual distance.
constexpr float kTextFaceScale = 1.15F;
constexpr Color kPressedTint{0.75F, 0.75F, 0.75F, 1};
/// What a note lies over can still be pressed, so it has to show through.
constexpr Color kNoteTint{1, 1, 1, 0.86F};
constexpr float kButtonTextMargin = 4;
// A share of the button's width, taken off at every edge: a button 100 wide leaves 7 on each side
// and an icon 86 wide.
constexpr float kIconMarginShare = 0.07F;
constexpr float kTrackHeight = 9;
constexpr float kThumbSize = 20;
/// A press in a scroll view that moves less is still a click.
constexpr float kDragThreshold = 10;

Rect Inside(Rect area, float margin) {
    return {area.x + margin, area.y + margin, area.width - 2 * margin, area.height - 2 * margin};
}

// Callers give areas as if nothing were scrolled. An area at y 300 in a view scrolled by 120 is
// shown at 180.
Rect Scrolled(Rect area) {
    area.y -= ImGui::GetScrollY();
    return area;
}

ImRect BoundsOf(Rect area) {
    const Rect shown = Scrolled(area);
    return {shown.x, shown.y, shown.Max().x, shown.Max().y};
}

// Takes the area unscrolled, so it suits what lies outside scroll views. Controls inside one are
// not covered singly, because the view covers its whole area.
void Cover(Rect area) { GuiPass::Current().covered.push_back(GuiPass::ToScreen(area)); }

/// False when it is scrolled or placed out of view.
bool AddMark(Rect area, std::function<void(Painter&, Vec2)> paint) {
    const ImRect bounds = BoundsOf(area);
    if (!ImGui::IsRectVisible(bounds.Min, bounds.Max)) return false;
    // The callback gives the mark its place among the library's own shapes, so all are painted in
    // the order in which they were drawn.
    GuiMark& mark = GuiPass::Current().marks.emplace_back(GuiMark{Scrolled(area), std::move(paint)});
    // The painter knows a mark by the presence of a callback; it never calls it.
    ImGui::GetWindowDrawList()->AddCallback([](const ImDrawList*, const ImDrawCmd*) {}, &mark);
    return true;
}

TextBlock SetText(const std::string& text, const GuiTextStyle& style, Vec2 room) {
    // At size 14 the text face is set at 16.1, and the factor 1 / 1.15 brings the line distance
    // back to that of 14. The title face is left alone.
    const float scale = style.font == Font::Title ? 1 : kTextFaceScale;
    return {text, {style.font, style.size * scale, room, style.wrap, 1 / scale}};
}

/// Makes the area a control. None while it is out of view.
std::optional<ImGuiID> AddControl(Rect area, std::string name) {
    GuiPass& pass = GuiPass::Current();
    std::ranges::replace(name, '\n', ' ');
    // The first control named "OK" gets 0 and the second 1. The counts start afresh in each pass,
    // so IDs hold from frame to frame as long as namesakes are drawn in the same order.
    ImGui::PushID(pass.nameUses[name]++);
    const ImGuiID id = ImGui::GetID(name.c_str());
    ImGui::PopID();

    // Recorded before the test for visibility, so a control that is scrolled away is still listed.
    // The name is moved from here, after its last use for the ID.
    pass.controls.push_back({std::move(name), GuiPass::ToScreen(Scrolled(area)), pass.view});
    if (!pass.view) Cover(area);
    // `ItemAdd` also makes this the library's last item, which is the one that `Hint` then asks
    // about with `IsItemHovered`.
    return ImGui::ItemAdd(BoundsOf(area), id) ? std::optional(id) : std::nullopt;
}

struct Touched {
    bool clicked = false;
    bool hovered = false;
    bool held = false;
};

/// The behaviour and the face that all buttons share.
Touched BlankButton(Rect area, const std::string& name, const std::string& picture) {
    Touched touched;
    const std::optional<ImGuiID> id = AddControl(area, name);
    if (!id) return touched;
    touched.clicked = ImGui::ButtonBehavior(BoundsOf(area), *id, &touched.hovered, &touched.held);

    const GuiSkin& skin = GuiSkin::Current();
    // The hover sound is for the frame in which the pointer arrives; after that the previous
    // frame's ID is the same one. A click takes precedence over it.
    if (touched.clicked) PlayInterfaceSound(skin.clickSound);
    else if (touched.hovered && GImGui->HoveredIdPreviousFrame != *id) PlayInterfaceSound(skin.hoverSound);

    Gui::Picture(area, picture, touched.held ? kPressedTint : kWhite);
    if (touched.hovered && !touched.held) Gui::Picture(area, skin.hover);
    return touched;
}

/// For fingers, which have no wheel. A drag takes the press away from the button that it began on.
void ScrollByDrag() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImGuiIO& io = ImGui::GetIO();
    // Where the press began decides, not where the pointer is now: a drag that leaves the view
    // goes on scrolling, and one that enters from outside does nothing.
    const bool beganInside = window->InnerRect.Contains(io.MouseClickedPos[ImGuiMouseButton_Left]);
    if (!beganInside || window->ScrollMax.y <= 0 || !ImGui::IsMouseDragging(ImGuiMouseButton_Left, kDragThreshold))
        return;
    // The pressed button is the library's active item. Once it is cleared, letting go no longer
    // counts as a click.
    ImGui::ClearActiveID();
    // The content follows the finger: moving down by 8 takes a scroll position of 50 to 42.
    ImGui::SetScrollY(window->Scroll.y - io.MouseDelta.y);
}

/// Ends its view even when the content throws.
class OpenView {
public:
    OpenView(Rect area, const std::string& name, float contentHeight) {
        ImGui::SetCursorScreenPos({area.x, area.y});
        // Controls are placed by their areas and do not advance the library's cursor, so it has to
        // be told the height to know how far it can scroll.
        ImGui::SetNextWindowContentSize({0, contentHeight});
        ImGui::BeginChild(name.c_str(), {area.width, area.height}, false, ImGuiWindowFlags_NoBackground);
        GuiPass::Current().view = GuiPass::ToScreen(area);
    }
    ~OpenView() {
        GuiPass::Current().view.reset();
        // Due whatever `BeginChild` returned, which is why that result is not looked at.
        ImGui::EndChild();
    }
    OpenView(const OpenView&) = delete;
    OpenView& operator=(const OpenView&) = delete;
};

} // namespace

void Gui::Window(Rect area) {
    Picture(area, GuiSkin::Current().window);
    Cover(area);
}

void Gui::Inset(Rect area) { Picture(area, GuiSkin::Current().inset); }

void Gui::Note(Rect area) { Picture(area, GuiSkin::Current().note, kNoteTint); }

void Gui::Rule(Rect area) { Picture(area, GuiSkin::Current().rule); }

void Gui::Veil() {
    const Rect screen{0, 0, float(Width()), float(Height())};
    const Color veil = GuiSkin::Current().veil;
    // This rectangle goes into the same draw list as the marks, so it darkens those added before
    // it and none added after.
    ImGui::GetWindowDrawList()->AddRectFilled({0, 0}, {screen.width, screen.height},
                                              ImColor(veil.r, veil.g, veil.b, veil.a));
    Cover(screen);
}

void Gui::Picture(Rect area, const std::string& name, Color tint) {
    // Everything is captured by value, as the painting happens after `OnGui` has returned.
    AddMark(area, [name, tint](Painter& painter, Vec2 size) { PaintPicture(painter, name, size, tint); });
}

void Gui::Text(Rect area, const std::string& text, const GuiTextStyle& style) {
    if (text.empty()) return;
    const bool isShown = AddMark(area, [text, style](Painter& painter, Vec2 room) {
        const TextInk ink{.color = style.color, .align = style.align, .effect = style.effect};
        PaintText(painter, SetText(text, style, room), room, ink);
    });
    if (isShown) GuiPass::Current().texts.push_back(text);
}

float Gui::TextWidth(const std::string& text, const GuiTextStyle& style) { return SetText(text, style, {}).size.x; }

bool Gui::Button(Rect area, const std::string& text, const GuiButtonStyle& style, bool isChosen) {
    const GuiSkin& skin = GuiSkin::Current();
    // The text is also the control's name, so a text that changes while the button is held gives
    // it another ID and the press is lost.
    const Touched touched = BlankButton(area, text, isChosen ? skin.chosenButton : skin.button);
    GuiTextStyle lettering = style.text;
    if (touched.hovered || isChosen) lettering.color = style.hoverColor;
    Text(Inside(area, kButtonTextMargin), text, lettering);
    return touched.clicked;
}

bool Gui::IconButton(Rect area, const GuiIconButton& button) {
    const GuiSkin& skin = GuiSkin::Current();
    const Touched touched = BlankButton(area, button.name, skin.button);
    Picture(Inside(area, area.width * kIconMarginShare), button.icon,
            touched.held ? button.tint * kPressedTint : button.tint);
    if (button.isChosen) Picture(area, skin.chosenRim, skin.accent);
    if (touched.hovered) GuiPass::Current().tooltip = button.tooltip;
    return touched.clicked;
}

void Gui::Hint(Rect area, const std::string& name, const std::string& tooltip) {
    if (AddControl(area, name) && ImGui::IsItemHovered()) GuiPass::Current().tooltip = tooltip;
}

bool Gui::Slider(Rect area, const std::string& name, float& value) {
    const std::optional<ImGuiID> id = AddControl(area, name);
    if (!id) return false;
    Touched touched;
    const ImRect bounds = BoundsOf(area);
    ImGui::ButtonBehavior(bounds, *id, &touched.hovered, &touched.held);
    const float before = value;
    // With the area at x 100 and 200 wide, a pointer at 150 gives 0.25, and one beyond either end
    // gives 0 or 1. While the pointer is nowhere the value stays.
    if (touched.held && ImGui::IsMousePosValid()) value = Clamp01((ImGui::GetMousePos().x - area.x) / area.width);

    const GuiSkin& skin = GuiSkin::Current();
    const Rect track{area.x, area.Center().y - kTrackHeight / 2, area.width, kTrackHeight};
    Rect filled = Inside(track, 2);
    filled.width *= value;
    Picture(track, skin.track);
    Picture(filled, skin.fill, skin.accent);
    // The thumb is centred on the value, so at 0 and 1 half of it, 10 units, sticks out of the
    // area.
    const Vec2 corner = Vec2{area.x + area.width * value, area.Center().y} - Vec2{kThumbSize, kThumbSize} / 2;
    Picture({corner.x, corner.y, kThumbSize, kThumbSize}, skin.thumb, touched.held ? kPressedTint : kWhite);
    return value != before;
}

void Gui::ScrollView(Rect area, const std::string& name, float contentHeight, const std::function<void()>& content) {
    Cover(area);
    const OpenView view(area, name, contentHeight);
    // Comes before the content, so that its buttons already find the press taken away, and after
    // the view is opened, since it works on the current window.
    ScrollByDrag();
    content();
}

} // namespace sixfold
