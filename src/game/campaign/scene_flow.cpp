#include "game/campaign/scene_flow.h"

#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/prefs/prefs.h"

namespace sixfold {
namespace {

/// Carries a scene change through its fade. Its existence is what marks the scene as being left.
class Departure final : public Component {
public:
    static inline Ref<Departure> instance;

    Routine Leave(LoadingScene via, float wait) {
        if (wait > 0) co_await RealSeconds(wait);
        Scenes::LoadInBackground(kLoadingScenes[static_cast<int>(via)]);
    }
};

} // namespace

void ChangeScene(const SceneChange& change) {
    if (IsLeavingScene()) return;
    Prefs().SetString(change.via == LoadingScene::Bonus ? "BonusLevelToLoad" : "LevelToLoad", change.target);
    const Ref<Departure> departure = Departure::instance = Object::Create("Departure")->Add<Departure>();
    if (change.fadeScreen) change.fadeScreen->SetActive(true);
    const bool waits = change.fadeScreen || change.alwaysWaits;
    departure->StartRoutine(departure->Leave(change.via, waits ? change.fadeTime : 0));
}

bool IsLeavingScene() { return Departure::instance != nullptr; }

void CheckSceneLink(Problems& problems, std::string_view target) {
    if (problems.scene.empty()) return; // A template leaves its target to the scenes that use it.
    problems.links[problems.scene].emplace(target);
    problems.Require(Scenes::Exists(target), "leads to the scene '" + std::string(target) + "', which does not exist");
}

} // namespace sixfold
