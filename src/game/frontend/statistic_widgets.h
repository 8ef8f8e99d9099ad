#pragma once

#include "engine/core/component.h"
#include "game/frontend/statistics.h"

#include <vector>

namespace sixfold {

class Label;
class Sprite;
class Table;

/// One row of a leaderboard.
class UILeaderBoardListing final : public Component {
public:
    static void Describe(Schema<UILeaderBoardListing>& schema);

    void UpdateListing(int position, const std::string& name, int multiplier, int time, int score);
    void HighlightEntry();

    Ref<Label> positionLabel;
    Ref<Label> nameLabel;
    Ref<Label> multiplierLabel;
    Ref<Label> timeLabel;
    Ref<Label> scoreLabel;
    Ref<Sprite> listingFrame;
    Color highlightText;
};

/// Counts the label on its object up from 0 to `finalValue`.
class UITextStepper final : public Component {
public:
    enum class ValueFormat { Normal, TimeFormat };

    static void Describe(Schema<UITextStepper>& schema);

    void PlayStepper(float stepDuration) { StartRoutine(NumberStepper(stepDuration)); }

    Ref<Label> theLabel;
    float startValue = 0;
    ValueFormat valueFormat = ValueFormat::Normal;
    float finalValue = 0;

private:
    void OnWake() override;
    void OnStart() override;
    Routine NumberStepper(float stepDuration);
    void Show(float value);

    bool hasCounted_ = false;
};

/// A named number that counts up.
class UIStatDisplay final : public Component {
public:
    static void Describe(Schema<UIStatDisplay>& schema);

    /// A format other than "normal" and "time" leaves the counter's as it is.
    void InitStatDisplay(const std::string& name, float value, const std::string& format);
    void RefreshDisplay(float duration) { valueLabel->PlayStepper(duration); }

    Ref<Label> nameLabel;
    Ref<UITextStepper> valueLabel;
};

class UIStatsBox final : public Component {
public:
    static void Describe(Schema<UIStatsBox>& schema);

    /// Adds a line for each record below those that are there.
    void GenerateStatDisplay(const std::vector<GenericStat>& stats);
    void RefreshStatsDisplay(float duration);

    Ref<Table> statsTable;
    Ref<Object> statPrefab;
    std::vector<GenericStat> statsArray;
    std::vector<Ref<UIStatDisplay>> generatedStats;
};

/// One slice of a pie chart.
class UIPieSegment final : public Component {
public:
    static void Describe(Schema<UIPieSegment>& schema);

    void PlaySegment(float fillDuration) { StartRoutine(SegmentFill(fillDuration)); }

    Ref<Sprite> theSprite;
    float pieAmount = 0;
    /// Its share of the whole, from 0 to 1.
    float fillPercentage = 0;

private:
    void OnWake() override;
    Routine SegmentFill(float fillDuration);
};

/// A pie chart whose slices, total and legend numbers all grow together.
class UIPieWidget final : public Component {
public:
    static void Describe(Schema<UIPieWidget>& schema);

    /// Adds to the slices and the total of earlier calls. Needs a stepper and a colour for each record.
    void GeneratePieChart(const std::vector<PieStat>& data);
    void PlayPieChart();

    Ref<Object> pieContainer;
    std::string segmentSprite;
    int segmentDepth = 1;
    std::vector<Color> tintColors;
    Ref<UITextStepper> titleStepper;
    std::vector<Ref<UITextStepper>> textSteppers;
    /// Entries may be unset.
    std::vector<Ref<Sprite>> keyIcons;
    std::vector<Ref<UIPieSegment>> generatedSegments;
    int pieTotal = 0;
    std::vector<PieStat> pieData;
    float introSpeed = 2;

private:
    Ref<UIPieSegment> MakeSegment(std::size_t index) const;
};

} // namespace sixfold
