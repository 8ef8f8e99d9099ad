#pragma once

#include "engine/core/component.h"

// What the camp shows of the slot's progress. Each reads the slot once, when it starts.
namespace sixfold {

class Button;
class Label;
class LoadSpecifiedLevel;
class Slider;
class Sprite;
class UIFXShutters;
class UIUpgrades;
class Widget;

/// How far the campaign has come, and the difficulty.
class CampaignManager final : public Component {
public:
    static void Describe(Schema<CampaignManager>& schema);

    std::vector<Ref<Slider>> diffSliders;
    std::vector<Ref<Label>> diffLabels;
    Ref<Slider> campaignSlider;
    /// One of each for every level, in order.
    std::vector<Ref<Label>> campaignLabels;
    std::vector<Ref<Button>> campaignButtons;
    /// One of each for every chapter.
    std::vector<Ref<Label>> questTitles, questText;

private:
    void OnStart() override;
    void LockLevels(int available) const;
    void LockChapters(int available) const;
};

/// The first campaign's current quest, or the second's two quick battles.
class QuestManager final : public Component {
public:
    static void Describe(Schema<QuestManager>& schema);

    Ref<Label> questTitle, questText;
    /// The paragraph of each week, from the first.
    std::vector<std::string> weekTexts;

    bool isQV = false;
    Ref<Button> quickBattleQV1, quickBattleQV2;
    Ref<Label> quickBattleQV2Text;

private:
    void OnStart() override;
    void ShowQuest() const;
    void OfferQuickBattles() const;
};

/// One of the extra missions, locked until the campaign has come far enough.
class ExtraMissionButton final : public Component {
public:
    static void Describe(Schema<ExtraMissionButton>& schema);
    void Check(Problems& problems) const override;

    void OnClick() const;

    /// The numbered level "QV-Bonus" + `levelNum`, rather than `levelName`.
    bool isExtraLevel = false;
    int levelNum = 0;
    bool alwaysUnlock = false;
    std::string levelName;
    /// Opens with `levelNeededForUnlock`, rather than once it has itself been won.
    bool isRandomEncounter = false;
    std::string levelNeededForUnlock;

    Ref<Label> levelNumLbl;
    Ref<Sprite> lockSprite;
    Ref<LoadSpecifiedLevel> extraMissionLoader;
    Ref<UIUpgrades> extraMissionWindow;
    Ref<UIFXShutters> shutters;
    bool isLocked = true;

private:
    void OnStart() override;
    bool IsUnlocked() const;
    std::string Scene() const;
};

/// An entry of a mission list. Choosing it describes the mission and aims the list's one loader at it.
class CombatMissionLoader final : public Component {
public:
    static void Describe(Schema<CombatMissionLoader>& schema);
    void Check(Problems& problems) const override;

    void MissionSelect() const;

    std::string combatMissionName, combatMissionDesc, levelToLoad, difficulty;
    Ref<LoadSpecifiedLevel> levelLoader;
    Ref<Label> completedLbl, missionNameSmallLbl, difficultyLbl, missionNameBigLbl, missionTextLbl;

private:
    void OnStart() override;
};

/// Brings one chapter's panel in front of the others.
class ChapterTab final : public Component {
public:
    static void Describe(Schema<ChapterTab>& schema);

    void OnChapterTabClick() const;

    std::vector<Ref<Widget>> chapterTabs;
    /// From 1.
    int chapterNum = 0;
};

} // namespace sixfold
