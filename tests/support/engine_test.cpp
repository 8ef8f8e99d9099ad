/*
 * Runs the engine frame by frame at a fixed 30 frames a second, with no real time involved. The
 * content index belongs to the fixture and is shared with the engine, so entries added by a test
 * outlive a restart.
 */
#include "support/engine_test.h"

#include "build_info.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/data/content_index.h"
#include "engine/prefs/prefs.h"

#include <sstream>

namespace sixfold {

EngineTest::EngineTest() : content_(std::make_shared<ContentIndex>()) {
    content_->AddFolder(std::string(kSourceDir) + "/content");
    // Drops faults logged up to here, so that the destructor blames the test only for later ones.
    Log::TakeFaults();
    Screen::SetSize(1280, 720);
    engine_ = std::make_unique<Engine>(EngineSettings{content_});
}

EngineTest::~EngineTest() {
    // The engine goes first, so that faults logged while it shuts down count too.
    engine_.reset();
    for (const std::string& fault : Log::TakeFaults()) ADD_FAILURE() << "fault: " << fault;
}

void EngineTest::AddContent(std::string yaml) { content_->AddText(std::move(yaml)); }

void EngineTest::LoadScene(std::string_view name) {
    ASSERT_TRUE(Scenes::Load(name)) << "there is no scene " << name;
    Step();
}

void EngineTest::LoadObjects(std::string_view children) {
    const std::string name = "Test Scene " + std::to_string(++scenesAdded_);
    std::string yaml = "scene " + name + ":\n  children:\n";
    std::istringstream lines{std::string(children)};
    for (std::string line; std::getline(lines, line);) yaml += "    " + line + "\n";
    AddContent(yaml);
    LoadScene(name);
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrameTime);
}

void EngineTest::StepLong(float seconds) { engine_->Step(seconds); }

void EngineTest::Run(float seconds) { Step(RoundToInt(seconds / kFrameTime)); }

bool EngineTest::RunUntil(const std::function<bool()>& done, float seconds) {
    // The condition is checked before each frame, so one that already holds costs none; 2 seconds
    // allow 60 frames.
    for (int frames = RoundToInt(seconds / kFrameTime); frames > 0 && !done(); --frames) Step();
    return done();
}

void EngineTest::Restart(std::uint64_t seed) {
    const PrefStore prefs = Prefs();
    const PrefStore filePrefs = FilePrefs();
    // The old engine must be gone before the new one is built; assigning alone would build the new
    // one while the old still lives.
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineSettings{content_, "", seed});
    Prefs() = prefs;
    FilePrefs() = filePrefs;
}

} // namespace sixfold
