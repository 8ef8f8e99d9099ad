// Runs the immediate-mode screens once a frame, and hands what they drew to the overlay.

#include "engine/immediate/gui_pass.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/render/overlay.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/painter.h"

namespace sixfold {
namespace {

const RegisterAssets<GuiSkin> registeredAssets;

/// Canvas units in one of ours: the screens are drawn small, and would not be fit for a finger at the canvas's scale.
constexpr float kMagnification = 1.125F;
/// Under the widgets, whose fades and controller pointer lie over everything.
constexpr int kPaintOrder = -1;
constexpr float kShortestFrame = 1e-4F;
constexpr float kScrollbarWidth = 12;

using Context = std::unique_ptr<ImGuiContext, decltype(&ImGui::DestroyContext)>;

Context context(nullptr, &ImGui::DestroyContext);
int contextScene = 0;
GuiPass pass;

/// Rounded up, so that what fills the screen leaves no seam, but not for a mere rounding error.
int UnitsAcross(float pixels) {
    constexpr float kSlack = 0.01F;
    return int(std::ceil(pixels / GuiPass::Scale() - kSlack));
}

void ForgetEverything() {
    pass = {};
    context.reset();
}

const RestartHook forgetOnRestart(&ForgetEverything);

void ApplyStyle(ImGuiStyle& style) {
    // The library's own shapes are plain triangles, so that they need no texture.
    style.AntiAliasedLines = false;
    style.AntiAliasedFill = false;
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.ScrollbarSize = kScrollbarWidth;

    const Color accent = GuiSkin::Current().accent;
    style.Colors[ImGuiCol_ScrollbarBg] = {0, 0, 0, 0};
    style.Colors[ImGuiCol_ScrollbarGrab] = {accent.r, accent.g, accent.b, 0.7F};
    style.Colors[ImGuiCol_ScrollbarGrabHovered] = {accent.r, accent.g, accent.b, 1};
    style.Colors[ImGuiCol_ScrollbarGrabActive] = {accent.r, accent.g, accent.b, 1};
}

/// One for each scene, so that no press or scroll position outlives its screen.
void CreateContext() {
    context.reset(ImGui::CreateContext());
    contextScene = Scenes::EnteredCount();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The library insists on a font, though none of its letters is ever shown.
    io.Fonts->Build();
    ApplyStyle(ImGui::GetStyle());
}

void FeedInput(ImGuiIO& io) {
    io.DisplaySize = {float(Gui::Width()), float(Gui::Height())};
    io.DeltaTime = std::max(Clock::RealDeltaTime(), kShortestFrame);
    io.MouseDown[ImGuiMouseButton_Left] = Cursor::IsHeld();
    io.MouseWheel = Cursor::ScrollNotches();

    // A finger is gone in the frame it lifts, but has to be seen letting go of its button.
    const bool isThere = (Cursor::IsPresent() || Cursor::WasReleased()) && !Cursor::HoveredObject();
    const auto letsGo = [](const InputEvent& event) { return std::holds_alternative<ReleaseAllEvent>(event); };
    const Vec2 point = Gui::FromScreenPoint(Cursor::ScreenPoint());
    const bool isNowhere = !isThere || std::ranges::any_of(Input::Events(), letsGo);
    io.MousePos = isNowhere ? ImVec2{-FLT_MAX, -FLT_MAX} : ImVec2{point.x, point.y};
}

void RunPass() {
    pass = {};
    if (GuiScreen::Running().empty() || contextScene != Scenes::EnteredCount()) context.reset();
    if (GuiScreen::Running().empty()) return;
    if (!context) CreateContext();

    // A copy: screens switch each other on and off as they run.
    std::vector<Ref<GuiScreen>> screens(GuiScreen::Running().begin(), GuiScreen::Running().end());
    std::ranges::stable_sort(screens, {}, [](Ref<GuiScreen> screen) { return screen->Depth(); });

    FeedInput(ImGui::GetIO());
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("Screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse);
    for (const Ref<GuiScreen> screen : screens) {
        if (screen && screen->IsRunning()) Guarded("an immediate-mode screen", [screen] { screen->OnGui(); });
    }
    ImGui::End();
    ImGui::Render();
    pass.drawData = ImGui::GetDrawData();
}

const FrameSystem passSystem(Phase::Layout, "immediate", RunPass);

void PaintMark(Overlay& overlay, const GuiMark& mark) {
    const float scale = GuiPass::Scale();
    const Placement placement{.basis = {{scale, 0}, {0, scale}, GuiPass::ToScreen(mark.area).Min()},
                              .size = mark.area.Size()};
    Painter painter(overlay, placement);
    mark.paint(painter, placement.size);
}

void PaintTriangles(Overlay& overlay, const ImDrawList& list, const ImDrawCmd& command) {
    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (unsigned i = 0; i < command.ElemCount; ++i) {
        const ImDrawVert& vertex = list.VtxBuffer[list.IdxBuffer[int(command.IdxOffset + i)]];
        const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
        const Vec2 position = GuiPass::ToScreen({vertex.pos.x, vertex.pos.y, 0, 0}).Min();
        vertices.push_back({position, {}, Pack({color.x, color.y, color.z, color.w})});
        indices.push_back(i);
    }
    if (!indices.empty()) overlay.Triangles(vertices, indices, nullptr);
}

void Paint(Overlay& overlay) {
    if (!pass.drawData) return;
    for (const ImDrawList* list : std::span(pass.drawData->CmdLists, std::size_t(pass.drawData->CmdListsCount))) {
        for (const ImDrawCmd& command : list->CmdBuffer) {
            const ImVec4 clip = command.ClipRect;
            overlay.SetClip(GuiPass::ToScreen({clip.x, clip.y, clip.z - clip.x, clip.w - clip.y}));
            if (command.UserCallback) PaintMark(overlay, *static_cast<const GuiMark*>(command.UserCallbackData));
            else PaintTriangles(overlay, *list, command);
        }
    }
    overlay.SetClip(std::nullopt);
}

const OverlayPainter guiPainter(kPaintOrder, Paint);

} // namespace

void GuiSkin::Describe(Schema<GuiSkin>& schema) {
    schema.Field("window", &GuiSkin::window)
        .Field("inset", &GuiSkin::inset)
        .Field("note", &GuiSkin::note)
        .Field("rule", &GuiSkin::rule)
        .Field("button", &GuiSkin::button)
        .Field("chosenButton", &GuiSkin::chosenButton)
        .Field("hover", &GuiSkin::hover)
        .Field("chosenRim", &GuiSkin::chosenRim)
        .Field("track", &GuiSkin::track)
        .Field("fill", &GuiSkin::fill)
        .Field("thumb", &GuiSkin::thumb)
        .Field("accent", &GuiSkin::accent)
        .Field("veil", &GuiSkin::veil)
        .Field("clickSound", &GuiSkin::clickSound)
        .Field("hoverSound", &GuiSkin::hoverSound);
}

const GuiSkin& GuiSkin::Current() { return *Assets<GuiSkin>::Find("Immediate"); }

GuiPass& GuiPass::Current() { return pass; }

float GuiPass::Scale() { return Canvas::Scale() * kMagnification; }

Rect GuiPass::ToScreen(Rect area) {
    const float scale = Scale();
    return {area.x * scale, Screen::Size().y - area.Max().y * scale, area.width * scale, area.height * scale};
}

int Gui::Width() { return UnitsAcross(Screen::Size().x); }

int Gui::Height() { return UnitsAcross(Screen::Size().y); }

Vec2 Gui::FromScreenPoint(Vec2 screenPoint) {
    return Vec2{screenPoint.x, Screen::Size().y - screenPoint.y} / GuiPass::Scale();
}

bool Gui::Covers(Vec2 screenPoint) {
    return std::ranges::any_of(pass.covered, [screenPoint](Rect area) { return area.Contains(screenPoint); });
}

const std::vector<GuiControl>& Gui::Controls() { return pass.controls; }

const std::vector<std::string>& Gui::Texts() { return pass.texts; }

const std::string& Gui::Tooltip() { return pass.tooltip; }

} // namespace sixfold
