/*
 * Shows the result of a battle, with the points earned where they apply, and offers the ways
 * onward. Show must come first, as it stores the texts that OnGui draws on each pass. Empty point
 * texts are the sign for the smaller box without points.
 */
#include "game/battle_ui/immediate/ui_game_over.h"

#include <fmt/format.h>

#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle_ui/immediate/screen_parts.h"
#include "game/battle_ui/immediate/ui.h"
#include "game/battle_ui/widgets/screen_support.h"

namespace sixfold {
namespace {

const RegisterComponents<UIGameOver> registered;

/// What the lines of points take up in the box.
constexpr float kPointsHeight = 120;

} // namespace

void UIGameOver::Show(int vicID) {
    vicFactionID = vicID;
    // With no player in the battle nobody has won or lost, so the text names the faction and no
    // points follow.
    if (!GameControlQN::playerFactionExisted) {
        outcomeTxt = fmt::format("Faction {} Won!!", vicID);
        return;
    }
    const bool won = GameControlQN::IsPlayerFaction(vicID);
    outcomeTxt = won ? "VICTORIOUS" : "DEFEATED";
    // Points are shown only outside hot seat and with persistent data. Returning here leaves both
    // texts empty.
    if (GameControlQN::IsHotSeatMode() || GameControlQN::LoadMode() != LoadMode::UsePersistantData) return;

    statsTxt = PointsBreakdown(vicID);
    pointTxt = std::to_string(GlobalStatsQN::playerPoint);
}

void UIGameOver::OnGui() {
    const bool hasPoints = !statsTxt.empty() && !pointTxt.empty();
    // Without points the box closes up, from above and below alike.
    const float spare = hasPoints ? 0 : kPointsHeight / 2;
    Gui::Veil();
    // With points the box runs from -155 to 155, without them from -95 to 95, still around the
    // middle.
    Gui::Window(FromCenter(-110, -155 + spare, 220, 310 - 2 * spare));
    Gui::Text(FromCenter(-90, -138 + spare, 180, 30), outcomeTxt, Title());
    Gui::Rule(FromCenter(-90, -110 + spare, 180, 10));
    if (hasPoints) {
        // The captions are fixed, so the lines of statsTxt must come in this same order.
        DrawColumns(FromCenter(-90, -85, 180, 100), "Kill Bonus:\nWin Bonus:\nInitial:", statsTxt, Plain(14));
        Gui::Rule(FromCenter(-90, -35, 180, 10));
        DrawColumns(FromCenter(-90, -25, 180, 30), "Total:", pointTxt, Plain(14));
    }

    // The buttons move up by the amount the title moves down: the last one starts at 105, or at 45
    // without points, and stays 20 above the lower edge either way.
    const auto button = [spare](float y, const char* text) {
        return Gui::Button(FromCenter(-90, y - spare, 180, 30), text, UI::buttonStyleAlt);
    };
    if (button(35, "Next")) Scenes::LoadInBackground(GameControlQN::instance->nextScene);
    if (button(70, "Restart")) UI::ReloadScene();
    if (button(105, "Main Menu")) GameControlQN::LoadMainMenu();
}

} // namespace sixfold
