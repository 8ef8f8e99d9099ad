// The command `campaign`: a whole game, from the start screen to an ending.
#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/campaign/progress_manager.h"
#include "game/campaign/slot_keys.h"
#include "game/grid/level_info.h"
#include "game/inventory/shop_manager.h"
#include "playtest/battle_bot.h"
#include "playtest/battle_commands.h"
#include "playtest/controls.h"
#include "playtest/outfitter.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

constexpr int kBattlesBetweenShopping = 3;
/// After this many defeats running the party falls back to camp, and trains before it tries again.
constexpr int kDefeatsBeforeTraining = 2;
/// In one story battle.
constexpr int kMostDefeats = 16;

/// The names that the two campaigns differ in.
struct Campaign {
    std::string_view newGame;
    std::string_view camp;
    std::string_view sideBattle;
};

constexpr Campaign kLongMuster{"Long Muster New Game", "CampSite", "Patrol"};
constexpr Campaign kAshenRoad{"Ashen Road New Game", "QV-CampSite", "Quick Battle"};
constexpr std::string_view kBook = "QV-StoryBook";
constexpr std::string_view kLongMusterEnding = "TempEnding";
constexpr std::string_view kPickedClasses[] = {"Bastion", "Sniper", "Grenadier", "Nano Surgeon", "Officer", "Tactical"};

// The mean of the saved levels. The sum is made a float before the division, so six heroes whose
// levels add up to 19 give 3.17 rather than 3.
float PartyLevel() {
    int sum = 0;
    for (int hero = 0; hero < kPartySize; ++hero) sum += Prefs().GetInt(HeroStatKey(hero, " LevelNum"));
    return static_cast<float>(sum) / kPartySize;
}

class CampaignBot {
public:
    CampaignBot(Player& player, const Campaign& campaign, bool firstChoices, Report& report)
        : player_(player), campaign_(campaign), firstChoices_(firstChoices), report_(report) {}

    void Play();

private:
    void Click(std::string_view control) { ClickControl(player_, control); }
    /// Waits for one of the controls, and clicks it. The first that is usable wins.
    std::string_view ClickAny(std::initializer_list<std::string_view> controls);
    /// Until a scene other than a loading screen has taken the place of the one that `root` belongs to.
    void WaitToLeave(Ref<Object> root);

    void StartNewGame();
    void MakeParty();
    void PlayScene();
    void Rest();
    void ReadBook();
    void ReadStory();
    void Fight();
    void Celebrate();
    void Retreat(bool sideBattle);
    void Tally();

    Player& player_;
    // Told apart by address, not by content, so this must be bound to kLongMuster or kAshenRoad
    // itself. With a copy, StartNewGame would skip MakeParty and Rest would never take the "Story"
    // button.
    const Campaign& campaign_;
    const bool firstChoices_;
    Report& report_;

    bool finished_ = false;
    int won_ = 0;
    int lost_ = 0;
    int defeatsInThisBattle_ = 0;
    // Starts at the threshold, so the first visit to camp goes to the shop before any quest.
    int battlesSinceShopping_ = kBattlesBetweenShopping;
    bool needsTraining_ = false;
};

// The order of the arguments is the order of preference when several are usable at once. The
// result views the caller's characters, not a copy, so these must outlive the call, as literals
// and the campaign constants do.
std::string_view CampaignBot::ClickAny(std::initializer_list<std::string_view> controls) {
    auto usable = controls.end();
    const auto isOffered = [&] {
        usable = std::ranges::find_if(controls, [](std::string_view name) { return bool(FindUsableControl(name)); });
        if (usable == controls.end()) player_.Step(4);
        return usable != controls.end();
    };
    if (!player_.WaitUntil(isOffered))
        throw PlayFailure(fmt::format("none of {} is offered", fmt::join(controls, ", ")));
    // Waits once more, this time for the control to come to rest, and throws if it is gone by
    // then.
    Click(*usable);
    return *usable;
}

// Watches the root object rather than the scene's name, because a battle that is tried again can
// be followed by a scene of the same name. Loading scenes are waited out, so that PlayScene does
// not take one for a story.
void CampaignBot::WaitToLeave(Ref<Object> root) {
    const auto hasArrived = [&] { return !root && !IsLoadingScene(Scenes::ActiveName()); };
    if (!player_.WaitUntil(hasArrived)) throw PlayFailure("the game does not go on from here");
    player_.Step();
}

void CampaignBot::StartNewGame() {
    player_.LoadScene("Start Screen");
    Click(campaign_.newGame);
    Click("Skip");
    Click("Slot 1");
    // The Ashen Road begins with its six already chosen.
    if (&campaign_ == &kLongMuster) MakeParty();
    Click("To Camp");
    // Compares with the camp's name, so whatever scenes lead there are passed over without being
    // played.
    if (!player_.WaitUntil([&] { return Scenes::ActiveName() == campaign_.camp; })) {
        throw PlayFailure("the new party does not reach its camp");
    }
}

// Either takes the heroes one by one as they are offered, each confirmed with its own "Select", or
// names the classes in kPickedClasses. The offered buttons are numbered from 1, unlike the hero
// indices in the saved keys.
void CampaignBot::MakeParty() {
    if (firstChoices_) {
        Click("Meet Them");
        for (int hero = 1; hero <= kPartySize; ++hero) {
            Click(fmt::format("Offered/ButtonUnit{}", hero));
            Click("Select");
        }
    } else {
        Click("Pick by Class");
        Click("Understood");
        for (const std::string_view heroClass : kPickedClasses) Click(heroClass);
    }
}

void CampaignBot::Play() {
    // Puts the three keys in the report before anything can throw. The later calls come after a
    // scene has been left, so a failure within a scene reports the counts from before it.
    Tally();
    StartNewGame();
    while (!finished_) {
        // Has to be fetched before the scene is played, since afterwards the front root may
        // already belong to the next scene.
        const Ref<Object> root = SceneRoots().front();
        PlayScene();
        if (!finished_) WaitToLeave(root);
        Tally();
    }
}

// Battles and shops are recognised by the objects in them, so those tests come before the ones by
// name. Whatever matches nothing is read as a story, which needs a "Next" button.
void CampaignBot::PlayScene() {
    // Kept from the start, because ReadStory returns only when its scene is gone, and the
    // comparison with the ending comes after that.
    const std::string scene = Scenes::ActiveName();
    player_.Note("in " + scene);
    if (LevelInfo::instance) {
        Fight();
    } else if (FindFirst<ShopManager>()) {
        GoShopping(player_);
        battlesSinceShopping_ = 0;
    } else if (scene == campaign_.camp) {
        Rest();
    } else if (scene == kBook) {
        ReadBook();
    } else {
        ReadStory();
        finished_ = scene == kLongMusterEnding;
    }
}

// Does one errand per visit: shopping first, then training, then the next step of the campaign.
// The training flag is cleared only when its branch is reached, so a visit spent on shopping
// leaves it set for the next one.
void CampaignBot::Rest() {
    WaitForControl(player_, "Shop");
    if (FindUsableControl("Understood")) Click("Understood");
    if (battlesSinceShopping_ >= kBattlesBetweenShopping) {
        Click("Shop");
    } else if (std::exchange(needsTraining_, false)) {
        Click("Quests");
        ClickAny({"Veteran Battle", campaign_.sideBattle});
    } else if (&campaign_ == &kAshenRoad) {
        Click("Story");
    } else {
        Click("Quests");
        Click("Next Quest");
    }
}

void CampaignBot::ReadBook() {
    const std::string_view choice = firstChoices_ ? "First Choice" : "Second Choice";
    // The buttons fade in after the page.
    player_.Wait(2);
    // Has to be tested before the click, as the last page would otherwise be waited on for a
    // button. Elsewhere the fork's choice is preferred, and "Way On" serves the pages without one.
    finished_ = IsTextShown("The End");
    if (!finished_) ClickAny({choice, "Way On"});
}

void CampaignBot::ReadStory() {
    constexpr int kMostPages = 20;
    constexpr float kReadingTime = 1.5F;
    const Ref<Object> root = SceneRoots().front();
    WaitForControl(player_, "Next");
    // Gives the story 20 rounds of 1.5 seconds, about 30 seconds, and stops early once the root is
    // gone. "Next" is looked for rather than waited for, since it may be absent between pages or
    // while the scene is leaving, and ClickControl would throw then.
    for (int page = 0; root && page < kMostPages; ++page) {
        if (const auto next = FindUsableControl("Next")) player_.Click(*next->point);
        player_.Wait(kReadingTime);
    }
    if (root) throw PlayFailure("the story does not end");
}

// Level, gold and the kind of battle are read before PlayBattle, so the printed line shows what
// the party went in with.
void CampaignBot::Fight() {
    const std::string scene = Scenes::ActiveName();
    const bool sideBattle = ProgressManager::Find()->isRandomEncounter;
    const float level = PartyLevel();
    const int gold = SlotGold();
    const BattleOutcome outcome = PlayBattle(player_);
    fmt::print("{:<15} for level {:>2}: level {:4.1f}, {:>5} gold, gear worth {:>6}, {} in {} rounds\n", scene,
               LevelInfo::instance->partyLevel, level, gold, WornGearValue(), outcome.won ? "won" : "lost",
               outcome.rounds);
    // Lets each line appear as its battle ends, even when the output goes to a pipe or a file.
    std::fflush(stdout);

    ++(outcome.won ? won_ : lost_);
    // Side battles leave this count alone, so losing one while training neither resets nor adds to
    // the defeats in the story battle. The sixteenth defeat in a row ends the run.
    if (!sideBattle) defeatsInThisBattle_ = outcome.won ? 0 : defeatsInThisBattle_ + 1;
    if (defeatsInThisBattle_ >= kMostDefeats) throw PlayFailure(scene + " cannot be won");
    if (outcome.won) Celebrate();
    else Retreat(sideBattle);
}

void CampaignBot::Celebrate() {
    // Goes on clicking until the click was on "Search Area". As that comes after "Level Up" in the
    // list, level-ups on offer are taken first.
    while (ClickAny({"Level Up", "Search Area", "Continue"}) != "Search Area") {
    }
    TakeSpoils(player_);
    Click("Leave");
    player_.Wait(1);
    // Only looked for after a moment's wait, because the question need not come up.
    if (FindUsableControl("Leave Items")) Click("Leave Items");
    ++battlesSinceShopping_;
}

/// The bot has watched an ally that fought on alone to the end of the battle.
void CampaignBot::Retreat(bool sideBattle) {
    // Every second defeat in a story battle sends the party to train: after the first it tries
    // again, after the second it goes back to camp, after the third it tries again. A lost side
    // battle also returns to camp but asks for no further training, so the story battle gets its
    // turn.
    needsTraining_ = !sideBattle && defeatsInThisBattle_ % kDefeatsBeforeTraining == 0;
    Click(sideBattle || needsTraining_ ? "Back to Camp" : "Try Again");
}

void CampaignBot::Tally() {
    report_.Set("finished", finished_);
    report_.Set("won", won_);
    report_.Set("lost", lost_);
}

void PlayCampaign(Player& player, const Command::Arguments& arguments, Report& report) {
    const std::string& number = arguments.at("NUMBER");
    const std::string& choices = arguments.at("--choices");
    if (number != "1" && number != "2") throw PlayFailure("a campaign is 1 or 2");
    if (choices != "first" && choices != "second") throw PlayFailure("the choices are first or second");
    SetRuleOptions(arguments);
    // Both operands are named constants of one type, so the choice refers to the constant itself
    // and the comparisons by address hold.
    CampaignBot(player, number == "1" ? kLongMuster : kAshenRoad, choices == "first", report).Play();
}

const Command campaign({"campaign",
                        "Let the bot play from a new slot to the ending",
                        {{"NUMBER", "1 for The Long Muster, 2 for The Ashen Road"},
                         {"--choices",
                          "first or second: the way taken at each fork of the story, or of making the party", "first"},
                         DifficultyOption(),
                         BattleModeOption()},
                        &PlayCampaign});

} // namespace
} // namespace sixfold
