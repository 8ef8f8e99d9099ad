#pragma once

#include "engine/core/component.h"

#include <optional>

namespace sixfold {

class Label;

/// Where a phone keeps the content that its store delivers beside the program.
struct ExpansionFiles {
    static constexpr const char* kMainFileName = "main.sixfold.pack";
    /// Set up by the platform; a desktop has none.
    static ExpansionFiles& Current();

    /// Nothing while the storage is missing.
    std::optional<std::string> Folder() const;
    /// Nothing while the file is missing.
    std::optional<std::string> MainPath() const;
    /// Copies the main file from the store's folder. It appears whole or not at all.
    void Fetch() const;
    /// Opens a "file://" address and returns what is wrong with it, if anything.
    static std::optional<std::string> Load(const std::string& url);

    std::string folder;
    std::string storeFolder;
};

/// The first scene: on Android it waits for the expansion file, elsewhere it goes straight on.
class ExpansionFileScreen final : public Component {
public:
    static void Describe(Schema<ExpansionFileScreen>& schema);
    void Check(Problems& problems) const override;

    void OnDownloadButtonPress();

    std::string nextScene = "QV-AAA";
    Ref<Label> messageLbl;
    Ref<Object> buttonObj;
    /// Every line that the screen has logged.
    std::string logtxt;

private:
    void OnFrame() override;
    void log(const std::string& line);
    Routine loadLevel();

    bool alreadyLogged_ = false;
    bool downloadStarted_ = false;
};

} // namespace sixfold
