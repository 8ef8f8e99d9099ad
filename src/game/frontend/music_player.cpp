/*
 * Keeps one persistent piece of menu music alive from scene to scene. The first persistent player
 * to wake registers itself in `persistent_` and is kept across scenes, while one that wakes beside
 * it destroys itself. Each frame the survivor asks `PlaysOnIn` about the active scene and destroys
 * itself when the answer is no.
 */
#include "game/frontend/music_player.h"

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/option_keys.h"

namespace sixfold {
namespace {

constexpr std::string_view kSecondCampaignPrefix = "QV-";

constexpr std::string_view kScenesWithOwnMusic[] = {"Credits",           "Options", "QV-Credits",       "QV-Options",
                                                    "QV-LearnerBattleA", "QV-Shop", "QV-LearnerBattleB"};
// Matched anywhere in a scene's name, whereas the other lists hold whole names.
constexpr std::string_view kMarksOfBattles[] = {"QV-C", "QV-Bon", "RandomEncounter"};
// These contain "QV-C" and would otherwise be taken for battles.
constexpr std::string_view kMenusMarkedAsBattles[] = {"QV-CreateNewParty", "QV-ChooseSaveToLoad", "QV-CampSite"};
/// With or without the second campaign's prefix.
constexpr std::string_view kMenus[] = {"Loading Scene",
                                       "Main Menu",
                                       "CreateNewParty",
                                       "LoadMenu",
                                       "selectInitialPartyLowMem",
                                       "SaveMenu",
                                       "ChooseWarband",
                                       "selectInitialPartyLowMem1",
                                       "selectInitialPartyLowMem 2",
                                       "selectInitialPartyLowMem3",
                                       "TeamSelectorFinal",
                                       "Loading Scene Start Music",
                                       "ChooseSaveToLoad"};

const RegisterComponents<MusicPlayer> registered;

// The tests run from the strictest to the loosest. "QV-Credits" has its own music and stops this
// one; "QV-CampSite" carries a battle mark but is a listed exception, so the music plays on. A
// scene that no list knows keeps the music unless a battle is in progress.
bool PlaysOnIn(std::string_view scene) {
    // Two pieces must never play at once.
    if (AudioManager::instance && !AudioManager::instance->musicList.empty()) return false;
    const auto mentions = [scene](std::string_view mark) { return scene.find(mark) != std::string_view::npos; };
    if (Contains(kScenesWithOwnMusic, scene) || std::ranges::any_of(kMarksOfBattles, mentions))
        return Contains(kMenusMarkedAsBattles, scene);
    // "QV-SaveMenu" becomes "SaveMenu", so one list serves both campaigns; a name without the
    // prefix stays whole.
    const std::string_view plain =
        scene.substr(scene.starts_with(kSecondCampaignPrefix) ? kSecondCampaignPrefix.size() : 0);
    return Contains(kMenus, plain) || mentions("QV-Story") || !IsBattleInProgress();
}

} // namespace

void MusicPlayer::Describe(Schema<MusicPlayer>& schema) {
    schema.Field("musicSource", &MusicPlayer::musicSource)
        .Field("ambientSource", &MusicPlayer::ambientSource)
        .Field("bePersistant", &MusicPlayer::bePersistant);
}

void MusicPlayer::OnWake() {
    if (bePersistant && persistent_) {
        object().SetActive(false);
        Destroy(object());
        // Leaves before the subscription below, so a duplicate never follows the options.
        return;
    }
    if (bePersistant) {
        persistent_ = this;
        Scenes::KeepAcrossScenes(object());
    }
    // Stores the first-run volumes if there are none yet, before they are read below.
    options::kMusic.EnsureStored();
    options::kSfx.EnsureStored();
    musicSource->volume = options::kMusic.Value();
    const auto followEffectsVolume = [this] {
        if (ambientSource) ambientSource->volume = options::kSfx.Value();
    };
    // Run once for the volume at the start, then again whenever the options are saved.
    followEffectsVolume();
    options::onSavedE.Subscribe(this, followEffectsVolume);
}

void MusicPlayer::OnFrame() {
    if (bePersistant && !PlaysOnIn(Scenes::ActiveName())) Destroy(object());
}

} // namespace sixfold
