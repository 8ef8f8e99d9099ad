// Save files that were cut short, overwritten or filled with nonsense, and a player who goes on with them as usual.
#include "build_info.h"
#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/save_file.h"
#include "game/battle/game_control_qn.h"
#include "game/campaign/slot_keys.h"
#include "game/grid/level_loader.h"
#include "playtest/battle_bot.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"
#include "playtest/player.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <utility>

namespace sixfold {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBattle = "QV-C1A";
/// The damaged slot is the first of the Ashen Road; the others must come through untouched.
constexpr int kDamagedSlot = 0;
constexpr int kOtherSlots[] = {1, 3};

bool IsOfSlot(const std::string& key, int slot) {
    const std::string prefix = "Slot " + std::to_string(slot);
    return key.starts_with(prefix) && (key.size() == prefix.size() || !std::isdigit(key[prefix.size()]));
}

/// Every key of the slot in both stores.
std::map<std::string, PrefStore::Value> KeysOf(int slot) {
    std::map<std::string, PrefStore::Value> keys;
    for (PrefStore* store : {&Prefs(), &FilePrefs()}) {
        const std::string tag = store == &Prefs() ? "" : "file: ";
        for (const auto& [key, value] : store->All()) {
            if (IsOfSlot(key, slot)) keys.emplace(tag + key, value);
        }
    }
    return keys;
}

/// What a player has after a while: three parties, one of them in the middle of a battle.
class SavesOfAPlayer {
public:
    SavesOfAPlayer() {
        Player player{{.contentDir = std::string(kSourceDir) + "/content", .dataDir = folder_.Path()}};
        for (const int slot : kOtherSlots) {
            SetActiveSlot(slot);
            WriteFitParty(slot + 1);
        }
        SetActiveSlot(kDamagedSlot);
        WriteFitParty(PartyLevelOf(kBattle));
        // Leaving the shop writes every key of the inventory, even those of empty places.
        player.LoadScene("QV-Shop");
        ClickControl(player, "Show Me");
        ClickControl(player, "Leave Without Buying");
        if (!player.WaitUntil([] { return Scenes::ActiveName() == "QV-CampSite"; }))
            throw PlayFailure("stuck in the shop");
        player.LoadScene(kBattle);
        PlayTurns(player, 1); // The computer's turn leaves a snapshot behind.
        if (!IsBattleInProgress()) throw PlayFailure("no battle was saved");
        player.Restart();
        for (const int slot : kOtherSlots) others_[slot] = KeysOf(slot);
    }

    /// Beside it lies the backup that its last start took.
    std::string File() const { return folder_.Path() + "/" + SaveFile::kFileName; }
    const std::map<std::string, PrefStore::Value>& KeysOfOther(int slot) const { return others_.at(slot); }

private:
    TempFolder folder_;
    std::map<int, std::map<std::string, PrefStore::Value>> others_;
};

class DamagedSavesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { saves = new SavesOfAPlayer(); }
    static void TearDownTestSuite() { delete std::exchange(saves, nullptr); }

    DamagedSavesTest() { PutBackTheSaves(); }

    /// The player's saves as they were, and the backup that their last start took.
    void PutBackTheSaves() {
        player.reset();
        for (const char* ending : {"", ".backup"}) {
            fs::copy_file(saves->File() + ending, File() + ending, fs::copy_options::overwrite_existing);
        }
    }

    std::string File() const { return folder.Path() + "/" + SaveFile::kFileName; }

    Player& Start() {
        player.emplace(PlayOptions{.contentDir = std::string(kSourceDir) + "/content", .dataDir = folder.Path()});
        return *player;
    }

    /// Clicks the control if it shows up within a moment.
    void ClickIfShown(std::string_view name) {
        if (player->WaitUntil([&] { return FindUsableControl(name).has_value(); }, 2)) ClickControl(*player, name);
    }

    /// What the game tells of the save comes over the screen, and is read first.
    void ReadNotices() {
        while (player->WaitUntil([] { return FindUsableControl("Understood").has_value(); }, 1)) {
            ClickControl(*player, "Understood");
            player->Wait(1); // Until it has faded out.
        }
    }

    /// The ways a player takes with a slot: the menu, the slot's summary and load, the battle that it goes on with,
    /// and the camp, the shop and the tavern of each campaign.
    void WalkTheRoads() {
        Player& game = *player;
        game.LoadScene("Main Menu");
        ClickControl(game, "Ashen Road Load Game");
        ClickControl(game, "Slot " + std::to_string(kDamagedSlot + 1));
        ClickIfShown("Load"); // Unless the slot reads as empty.
        const auto isLoading = [] { return Scenes::ActiveName().find("Load") != std::string::npos; };
        const auto isAsked = [] { return Scenes::ActiveName().ends_with("ChooseSaveToLoad"); };
        const bool isEmpty = IsTextShown("Selected slot is empty.");
        ASSERT_TRUE(isEmpty || game.WaitUntil([&] { return !isLoading() || isAsked(); }));
        if (isAsked()) {
            ReadNotices();
            ClickControl(game, "Continue Battle");
        }
        ASSERT_TRUE(isEmpty || game.WaitUntil([&] { return !isLoading(); })) << game.Whereabouts();
        if (isEmpty) game.LoadScene(kBattle); // As a player would, from the camp.
        ReadNotices();
        if (GameControlQN::instance && !GameControlQN::battleEnded) PlayTurns(game, 1);
        for (const char* camp : {"QV-CampSite", "CampSite"}) {
            game.LoadScene(camp);
            game.Wait(1);
        }
        game.LoadScene("QV-Shop");
        ClickIfShown("Show Me");
        ClickIfShown("Leave Without Buying");
        game.LoadScene("Tavern");
        game.Wait(1);
        game.Press(Key::Escape);
        game.Wait(1);
        EXPECT_EQ(game.Faults(), 0) << game.Whereabouts();
    }

    /// Each other slot keeps all that it had, and loads to its camp.
    void ExpectOtherSlotsWhole() {
        game().Restart();
        for (const int slot : kOtherSlots) {
            const auto keys = KeysOf(slot);
            for (const auto& [key, value] : saves->KeysOfOther(slot)) {
                const auto found = keys.find(key);
                EXPECT_TRUE(found != keys.end() && found->second == value) << key;
            }
        }
        game().LoadScene("QV-LoadMenu");
        ClickControl(game(), "Slot " + std::to_string(kOtherSlots[0] + 1));
        ClickControl(game(), "Load");
        EXPECT_TRUE(game().WaitUntil([] { return Scenes::ActiveName() == "QV-CampSite"; })) << game().Whereabouts();
        EXPECT_EQ(game().Faults(), 0) << game().Whereabouts();
    }

    Player& game() { return *player; }

    static SavesOfAPlayer* saves;
    TempFolder folder;
    std::optional<Player> player;
};

SavesOfAPlayer* DamagedSavesTest::saves = nullptr;

TEST_F(DamagedSavesTest, AFileCutShortOrOverwrittenComesBackFromTheBackup) {
    const auto size = static_cast<std::ptrdiff_t>(fs::file_size(File()));
    const std::function<void(std::fstream&)> damages[] = {
        [&](std::fstream&) { fs::resize_file(File(), 100); },
        [&](std::fstream&) { fs::resize_file(File(), size / 3); },
        [&](std::fstream&) { fs::resize_file(File(), size - 1); },
        [&](std::fstream& file) { // Noise over a page in the middle.
            std::mt19937 noise(5);
            file.seekp(size / 2);
            for (int i = 0; i < 4096; ++i) file.put(static_cast<char>(noise()));
        },
        [&](std::fstream& file) { // Noise over all of it.
            std::mt19937 noise(6);
            file.seekp(0);
            for (std::ptrdiff_t i = 0; i < size; ++i) file.put(static_cast<char>(noise()));
        },
    };
    for (const auto& damage : damages) {
        PutBackTheSaves();
        {
            std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
            damage(file);
        }
        Start();
        // A cut through pages that held nothing leaves a file that reads whole.
        EXPECT_THAT(TakeSaveNotices(), testing::Each(testing::HasSubstr("backup has been restored")));
        WalkTheRoads();
        ExpectOtherSlotsWhole();
    }
}

/// Writes a value into every key of the damaged slot, in both stores, that `choose` gives one for.
void Overwrite(
    const std::function<std::optional<PrefStore::Value>(const std::string&, const PrefStore::Value&)>& choose) {
    for (PrefStore* store : {&Prefs(), &FilePrefs()}) {
        std::vector<std::pair<std::string, PrefStore::Value>> changes;
        for (const auto& [key, value] : store->All()) {
            if (!IsOfSlot(key, kDamagedSlot)) continue;
            if (auto chosen = choose(key, value)) changes.emplace_back(key, std::move(*chosen));
        }
        for (auto& [key, value] : changes) store->Set(key, std::move(value));
    }
}

/// The keys that lead a load into the saved battle, so that its snapshot is read with everything else absurd.
bool LeadsIntoTheBattle(const std::string& key) {
    constexpr std::string_view kGates[] = {" Is Battle in Progress",
                                           " Battle Level in Progress",
                                           " Snapshot Scene",
                                           " Snapshot Tile Count",
                                           " Occupied Status",
                                           " Unit Faction ID",
                                           " Unit Name",
                                           " Unit Num",
                                           " Occupy Status",
                                           "Class"};
    return std::ranges::any_of(kGates, [&](std::string_view gate) { return key.ends_with(gate); });
}

using Choice = std::function<std::optional<PrefStore::Value>(const std::string&, const PrefStore::Value&)>;

/// The same kind of value, or any kind, for every key but those that lead into the battle.
Choice Numbers(int whole, float fraction) {
    return [=](const std::string& key, const PrefStore::Value& value) -> std::optional<PrefStore::Value> {
        if (LeadsIntoTheBattle(key)) return std::nullopt;
        if (std::holds_alternative<int>(value)) return whole;
        if (std::holds_alternative<float>(value)) return fraction;
        return std::nullopt;
    };
}

Choice Texts(const std::string& text) {
    return [=](const std::string& key, const PrefStore::Value& value) -> std::optional<PrefStore::Value> {
        if (LeadsIntoTheBattle(key) || !std::holds_alternative<std::string>(value)) return std::nullopt;
        return text;
    };
}

/// Strings where numbers were, and numbers where strings were.
Choice WrongTypes() {
    return [](const std::string& key, const PrefStore::Value& value) -> std::optional<PrefStore::Value> {
        if (LeadsIntoTheBattle(key)) return std::nullopt;
        if (std::holds_alternative<std::string>(value)) return 7;
        if (std::holds_alternative<int>(value)) return std::string("12");
        return std::string("x");
    };
}

Choice Everywhere(const PrefStore::Value& absurd) {
    return [=](const std::string& /*key*/, const PrefStore::Value& /*value*/) { return absurd; };
}

struct AbsurdSlot {
    const char* what;
    Choice choose;
};

const AbsurdSlot kAbsurdSlots[] = {
    {"every number at its largest", Numbers(INT_MAX, 3.0e38F)},
    {"every number at its smallest", Numbers(INT_MIN, -3.0e38F)},
    {"every number -1", Numbers(-1, -1)},
    {"every number not a number", Numbers(-999, std::nanf(""))},
    {"every text a path", Texts("../x")},
    {"every text unknown", Texts("Nothing Of The Kind")},
    {"every text empty", Texts("")},
    {"every text huge", Texts(std::string(100000, 'W'))},
    {"every key of the wrong type", WrongTypes()},
    {"every key, even the gates, a path", Everywhere(std::string("../x"))},
    {"every key, even the gates, 1", Everywhere(1)},
};

TEST_F(DamagedSavesTest, AbsurdValuesInEveryKeyOfASlotLeaveTheGameAndTheOtherSlotsWhole) {
    for (const AbsurdSlot& absurd : kAbsurdSlots) {
        SCOPED_TRACE(absurd.what);
        Start();
        Overwrite(absurd.choose);
        game().Restart(); // Through the file.
        WalkTheRoads();
        ExpectOtherSlotsWhole();
        PutBackTheSaves();
    }
}

/// One absurd thing each, written through the stores into the keys where the game keeps it.
struct AbsurdValue {
    const char* what;
    std::function<void()> write;
};

void SetInSlot(std::string_view suffix, PrefStore::Value value) {
    Prefs().Set(SlotKey(suffix, kDamagedSlot), std::move(value));
}

/// The tiles of the snapshot with a unit on them, heroes first.
std::vector<std::string> OccupiedTiles(bool heroes) {
    std::vector<std::string> tiles;
    for (const auto& [key, value] : FilePrefs().All()) {
        if (!IsOfSlot(key, kDamagedSlot) || !key.ends_with(" Occupied Status") || value != PrefStore::Value(1))
            continue;
        const std::string tile = key.substr(0, key.size() - std::string_view(" Occupied Status").size());
        if ((FilePrefs().GetInt(tile + " Unit Faction ID") == 0) == heroes) tiles.push_back(tile);
    }
    return tiles;
}

const AbsurdValue kAbsurdValues[] = {
    {"unknown classes, an enemy among them",
     [] {
         SetInSlot(" Unit0 Class", "Warg");
         SetInSlot(" Unit1 Class", "../x");
         SetInSlot(" Unit2 Class", "");
         SetInSlot(" Unit3 Class", 12);
     }},
    {"no class at all",
     [] {
         for (int hero = 0; hero < kPartySize; ++hero) Prefs().SetString(HeroKey(hero, " Class", kDamagedSlot), "None");
     }},
    {"negative gold", [] { SetInSlot(" Gold Total", -500); }},
    {"unknown items",
     [] {
         SetInSlot(" u0WeaponSlotBaseItemID", "No Such Sword");
         SetInSlot(" u0ShieldSlotBaseItemID", "../x");
         SetInSlot(" u1BackPackItemQuantity", 1000000);
         SetInSlot(" u1BackPackItem_BaseItemID_0", "No Such Sword");
         SetInSlot(" u1BackPackItem_BaseItemID_1", "../../saves");
         SetInSlot(" u1BackPackItem_Quality_1", "Godlike");
         SetInSlot(" u2BackPackItemQuantity", -5);
         SetInSlot(" u3BackPackItemQuantity", INT_MAX);
     }},
    {"unknown scenes",
     [] {
         SetInSlot(" LevelInProgress", "No Such Scene");
         SetInSlot(" Battle Level in Progress", "../x");
         SetInSlot(" LastLevelCompleted", "No Such Scene");
         SetInSlot(" Override nextScene", "../x");
         SetInSlot(" ActiveQuestNum", "C9Q9");
     }},
    {"a snapshot of another board", [] { SetInSlot(" Battle Level in Progress", "QV-C2A"); }},
    {"a snapshot with another count of tiles",
     [] { FilePrefs().SetInt(SlotKey(" Snapshot Tile Count", kDamagedSlot), 3); }},
    {"units named like paths",
     [] {
         for (const std::string& tile : OccupiedTiles(false)) FilePrefs().SetString(tile + " Unit Name", "../x");
         const auto heroes = OccupiedTiles(true);
         for (std::size_t i = 1; i < heroes.size(); ++i) FilePrefs().SetString(heroes[i] + " Unit Name", "../../x");
     }},
    {"heroes as enemies and enemies as heroes",
     [] {
         for (const std::string& tile : OccupiedTiles(false)) FilePrefs().SetInt(tile + " Unit Num", 2);
         for (const std::string& tile : OccupiedTiles(true)) FilePrefs().SetString(tile + " Unit Name", "Warg");
         for (const std::string& tile : OccupiedTiles(true)) FilePrefs().SetInt(tile + " Unit Num", 77);
     }},
    {"levels, experience and quick abilities beyond all bounds",
     [] {
         for (int hero = 0; hero < kPartySize; ++hero) {
             Prefs().SetInt(HeroStatKey(hero, " LevelNum", kDamagedSlot), hero % 2 ? INT_MAX : -3);
             Prefs().SetInt(HeroStatKey(hero, " CurrentXP", kDamagedSlot), hero % 2 ? -1 : INT_MAX);
             Prefs().SetInt(HeroStatKey(hero, " Quick Ability Index", kDamagedSlot), hero % 2 ? 99 : -99);
         }
     }},
    {"a mercenary and a hero to change that do not exist",
     [] {
         SetInSlot(" Has Merc in Employ", "true");
         SetInSlot(" Merc ID in Employ", 4242);
         SetInSlot(" Merc Contract Duration", INT_MAX);
         SetInSlot(" Character to Change", 17);
     }},
};

TEST_F(DamagedSavesTest, AbsurdValuesInSingleKeysLeaveTheGameAndTheOtherSlotsWhole) {
    for (const AbsurdValue& absurd : kAbsurdValues) {
        SCOPED_TRACE(absurd.what);
        Start();
        absurd.write();
        game().Restart();
        WalkTheRoads();
        ExpectOtherSlotsWhole();
        PutBackTheSaves();
    }
}

TEST_F(DamagedSavesTest, APartyThatCannotBeReadIsToldAndItsBattleSetAside) {
    Start();
    for (int hero = 0; hero < kPartySize; ++hero) {
        Prefs().SetString(HeroKey(hero, " Class", kDamagedSlot), "\xc3\x28 Fighter"); // no text in any encoding
    }
    game().Restart();
    game().LoadScene("Main Menu");
    ClickControl(game(), "Ashen Road Load Game");
    ClickControl(game(), "Slot " + std::to_string(kDamagedSlot + 1));
    ClickIfShown("Load");
    // Read where the party is made again, which the load goes on to at once.
    ASSERT_TRUE(game().WaitUntil([] { return Scenes::ActiveName() == "QV-TeamSelectorFinal"; }))
        << game().Whereabouts();
    for (const char* told : {"\"Slot 0 Unit0 Class\" holds ?( Fighter", "the battle in progress could not be read"}) {
        EXPECT_TRUE(game().WaitUntil([&] { return IsTextShown(told); }, 5)) << told << " in " << game().Whereabouts();
        ClickIfShown("Understood");
        game().Wait(1);
    }
    EXPECT_FALSE(IsBattleInProgress());
    EXPECT_EQ(game().Faults(), 0) << game().Whereabouts();
}

/// The slot in use is one that no screen offers, or the practice battles' own.
TEST_F(DamagedSavesTest, ASlotThatDoesNotExistIsPlayedWithoutHarmToTheOthers) {
    for (const int slot : {7, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(slot);
        Start();
        for (const auto& [key, value] : KeysOf(kDamagedSlot)) {
            if (key.starts_with("file: ")) continue;
            Prefs().Set("Slot " + std::to_string(slot) + key.substr(std::string_view("Slot 0").size()), value);
        }
        Prefs().SetInt(SlotKey(" Gold Total", slot), -7);
        SetActiveSlot(slot);
        game().Restart();
        for (const char* scene : {"QV-CampSite", "CampSite", kBattle, "QV-Shop", "Tavern", "Main Menu"}) {
            game().LoadScene(scene);
            game().Wait(1);
        }
        EXPECT_EQ(game().Faults(), 0) << game().Whereabouts();
        ExpectOtherSlotsWhole();
        player.reset();
    }
}

} // namespace
} // namespace sixfold
