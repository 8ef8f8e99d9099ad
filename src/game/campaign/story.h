#pragma once

#include "engine/core/component.h"

// The small components of story scenes and of a level's briefing.
namespace sixfold {

class Label;
class LoadSpecifiedLevel;
class Typewriter;
class UIUpgrades;

/// A run of dialog windows, one after another, and then the next scene.
class StoryDialogManager final : public Component {
public:
    static void Describe(Schema<StoryDialogManager>& schema);

    void OnClickNext();

    std::vector<Ref<UIUpgrades>> dialogWindows;
    Ref<LoadSpecifiedLevel> levelLoad;
    int dialogSeqNum = 0;
};

/// Pages of typed-out text, and then the next scene.
class StoryTextManager final : public Component {
public:
    static void Describe(Schema<StoryTextManager>& schema);
    void Check(Problems& problems) const override;

    void OnNextStoryButton();
    void OnPrevStoryButton();

    std::vector<Ref<Object>> storyTexts;
    std::vector<Ref<Typewriter>> typeWriters;
    Ref<LoadSpecifiedLevel> loadSpecLvl;
    int storyIndex = 0;

private:
    void OnStart() override { ShowPage(); }
    void ShowPage() const;
};

/// Hands a level's opening and closing texts to the battle screens.
class StoryManager final : public Component {
public:
    static void Describe(Schema<StoryManager>& schema);

    std::string startStory;
    std::string endStory;
    bool showStartStory = false;

private:
    void OnStart() override;
};

/// The first chapter's story window, shown until it has been read.
class ManageStoryWindow final : public Component {
public:
    static void Describe(Schema<ManageStoryWindow>& schema);

    void OnPlayerClick() const;

    Ref<Object> storyWindow;

private:
    void OnStart() override;
};

class IntroTextManager final : public Component {
public:
    static void Describe(Schema<IntroTextManager>& schema);

    Ref<Label> introLbl;
    std::string introText;

private:
    void OnStart() override;
};

/// A button that shows a piece of background lore.
class FluffManager final : public Component {
public:
    static void Describe(Schema<FluffManager>& schema);

    void OnFluffButton() const;

    Ref<Label> fluffTitleLbl, fluffTextLbl;
    std::string fluffTitle, fluffText;
};

/// A topic of the rules window.
class RuleButton final : public Component {
public:
    static void Describe(Schema<RuleButton>& schema);

    void OnRuleButtonPress() const;

    Ref<Label> myTopicHeader;
    std::string myText;
    Ref<Label> ruleHeaderLbl, ruleBodyLbl;
};

} // namespace sixfold
