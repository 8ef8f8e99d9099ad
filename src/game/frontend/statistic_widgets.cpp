/*
 * Fills leaderboard rows, statistic lines and pie charts, and animates their numbers and slices.
 * Data and motion are separate steps: the generating calls build the objects and store final
 * values, and a later play or refresh call starts a routine for each counter or slice. These
 * routines ease up from zero and end by writing the exact final value, so figures given the same
 * duration finish together. Generate before playing, because the routines read the final values as
 * they run.
 */
#include "game/frontend/statistic_widgets.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "engine/render/matrix.h"
#include "engine/widgets/arrangement.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

const RegisterComponents<UILeaderBoardListing, UITextStepper, UIStatDisplay, UIStatsBox, UIPieSegment, UIPieWidget>
    registered;

const SpriteNameInCode kChosenListing("UI_ListFrame01_Selected");

} // namespace

// Hours are not wrapped at a day and can outgrow two digits: 90061 seconds give "25:01:01", and
// 360000 give "100:00:00".
std::string OutputTime(int seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void UILeaderBoardListing::Describe(Schema<UILeaderBoardListing>& schema) {
    schema.Field("positionLabel", &UILeaderBoardListing::positionLabel)
        .Field("nameLabel", &UILeaderBoardListing::nameLabel)
        .Field("multiplierLabel", &UILeaderBoardListing::multiplierLabel)
        .Field("timeLabel", &UILeaderBoardListing::timeLabel)
        .Field("scoreLabel", &UILeaderBoardListing::scoreLabel)
        .Field("listingFrame", &UILeaderBoardListing::listingFrame)
        .Field("highlightText", &UILeaderBoardListing::highlightText);
}

void UILeaderBoardListing::UpdateListing(int position, const std::string& name, int multiplier, int time, int score) {
    positionLabel->text = fmt::format("{:09}", position);
    nameLabel->text = name;
    multiplierLabel->text = fmt::format("x {}", multiplier);
    timeLabel->text = OutputTime(time);
    scoreLabel->text = fmt::format("{:09}", score);
}

// Nothing here puts the usual frame and colours back, so the row keeps this look when
// UpdateListing fills it again.
void UILeaderBoardListing::HighlightEntry() {
    listingFrame->spriteName = kChosenListing;
    for (const Ref<Label> label : {positionLabel, nameLabel, multiplierLabel, timeLabel, scoreLabel}) {
        label->color = highlightText;
    }
}

void UITextStepper::Describe(Schema<UITextStepper>& schema) {
    schema.Field("startValue", &UITextStepper::startValue)
        .Field("valueFormat", &UITextStepper::valueFormat)
        .Field("finalValue", &UITextStepper::finalValue)
        .Handler("PlayStepper", &UITextStepper::PlayStepper);
}

void UITextStepper::OnWake() { theLabel = Get<Label>(); }

void UITextStepper::OnStart() {
    // A count may begin before this runs, and the start value must not then replace its number.
    if (!hasCounted_) theLabel->text = fmt::format("{}", startValue);
}

Routine UITextStepper::NumberStepper(float stepDuration) {
    hasCounted_ = true;
    // A duration of zero skips the loop, and the final value shows at once.
    for (float t = 0; t < stepDuration;) {
        Show(finalValue * SmoothRamp(0, stepDuration, t));
        t += Clock::DeltaTime();
        co_await NextFrame();
    }
    // The loop ends without drawing the moment that reaches the full duration, so the exact end is
    // written here.
    Show(finalValue);
}

// Times are cut down, so a second shows only once it has fully passed, while plain numbers go to
// the nearest: 59.9 reads "00:00:59" as a time and "60" otherwise.
void UITextStepper::Show(float value) {
    theLabel->text =
        valueFormat == ValueFormat::TimeFormat ? OutputTime(TruncateToInt(value)) : std::to_string(RoundToInt(value));
}

void UIStatDisplay::Describe(Schema<UIStatDisplay>& schema) {
    schema.Field("nameLabel", &UIStatDisplay::nameLabel)
        .Field("valueLabel", &UIStatDisplay::valueLabel)
        .Handler("RefreshDisplay", &UIStatDisplay::RefreshDisplay);
}

// Only the name appears now; the value is kept as the counter's goal until RefreshDisplay runs the
// count.
void UIStatDisplay::InitStatDisplay(const std::string& name, float value, const std::string& format) {
    if (format == "normal") valueLabel->valueFormat = UITextStepper::ValueFormat::Normal;
    if (format == "time") valueLabel->valueFormat = UITextStepper::ValueFormat::TimeFormat;
    nameLabel->text = name;
    valueLabel->finalValue = value;
}

void UIStatsBox::Describe(Schema<UIStatsBox>& schema) {
    schema.Field("statsTable", &UIStatsBox::statsTable)
        .Field("statPrefab", &UIStatsBox::statPrefab)
        .Handler("RefreshStatsDisplay", &UIStatsBox::RefreshStatsDisplay);
}

void UIStatsBox::GenerateStatDisplay(const std::vector<GenericStat>& stats) {
    statsArray = stats;
    generatedStats.clear();
    for (const GenericStat& stat : statsArray) {
        const Ref<UIStatDisplay> line = Instantiate(statPrefab, statsTable->object())->Get<UIStatDisplay>();
        line->InitStatDisplay(stat.statName, static_cast<float>(stat.statValue), stat.statFormat);
        generatedStats.push_back(line);
    }
    statsTable->Reposition();
}

void UIStatsBox::RefreshStatsDisplay(float duration) {
    for (const Ref<UIStatDisplay> line : generatedStats) line->RefreshDisplay(duration);
}

void UIPieSegment::Describe(Schema<UIPieSegment>& schema) {
    schema.Field("fillPercentage", &UIPieSegment::fillPercentage).Handler("PlaySegment", &UIPieSegment::PlaySegment);
}

void UIPieSegment::OnWake() {
    theSprite = Get<Sprite>();
    theSprite->fillAmount = 0;
}

Routine UIPieSegment::SegmentFill(float fillDuration) {
    for (float t = 0; t < fillDuration;) {
        // The amount worked out here reaches the sprite after the wait, so the line below the loop
        // has to settle both at the full share.
        pieAmount = fillPercentage * SmoothRamp(0, fillDuration, t);
        t += Clock::DeltaTime();
        co_await NextFrame();
        theSprite->fillAmount = pieAmount;
    }
    theSprite->fillAmount = pieAmount = fillPercentage;
}

void UIPieWidget::Describe(Schema<UIPieWidget>& schema) {
    schema.Field("pieContainer", &UIPieWidget::pieContainer)
        .Field("segmentSprite", &UIPieWidget::segmentSprite)
        .Field("segmentDepth", &UIPieWidget::segmentDepth)
        .Field("tintColors", &UIPieWidget::tintColors)
        .Field("titleStepper", &UIPieWidget::titleStepper)
        .Field("textSteppers", &UIPieWidget::textSteppers)
        .Field("keyIcons", &UIPieWidget::keyIcons)
        .Field("introSpeed", &UIPieWidget::introSpeed)
        .Handler("PlayPieChart", &UIPieWidget::PlayPieChart);
}

void UIPieWidget::GeneratePieChart(const std::vector<PieStat>& data) {
    pieData = data;
    // The total must be complete before any share is taken, hence two passes. With fewer steppers
    // than records, at() throws here before any slice is made.
    for (std::size_t i = 0; i < pieData.size(); ++i) {
        pieTotal += pieData[i].statValue;
        textSteppers.at(i)->finalValue = static_cast<float>(pieData[i].statValue);
    }
    const auto total = static_cast<float>(pieTotal);
    titleStepper->finalValue = total;

    generatedSegments.clear();
    float startShare = 0;
    for (std::size_t i = 0; i < pieData.size(); ++i) {
        const Ref<UIPieSegment> segment = generatedSegments.emplace_back(MakeSegment(i));
        // On a first call, values 1, 1 and 2 give shares 0.25, 0.25 and 0.5, and rolls of 0, -90
        // and -180 degrees. A total of 0 gives empty slices instead of a division by zero.
        segment->fillPercentage = pieTotal == 0 ? 0 : static_cast<float>(pieData[i].statValue) / total;
        // Slices fill clockwise, and a positive roll turns the other way.
        segment->object().SetLocalRotation(Quat::Euler(0, 0, -360 * startShare));
        startShare += segment->fillPercentage;
    }
    for (std::size_t i = 0; i < keyIcons.size(); ++i) {
        // An icon takes the colour of the slice with the same index; an unset entry is passed
        // over, and the later ones keep their own index.
        if (keyIcons[i]) keyIcons[i]->color = tintColors.at(i);
    }
}

Ref<UIPieSegment> UIPieWidget::MakeSegment(std::size_t index) const {
    const Ref<Object> segment = Object::Create(fmt::format("segment{}", index), pieContainer);
    // The sprite goes on before the segment component, whose OnWake looks for it on the same
    // object and empties it.
    const Ref<Sprite> sprite = segment->Add<Sprite>();
    sprite->spriteName = segmentSprite;
    sprite->color = tintColors.at(index);
    sprite->fill = Fill::Radial;
    sprite->depth = segmentDepth;
    return segment->Add<UIPieSegment>();
}

void UIPieWidget::PlayPieChart() {
    titleStepper->PlayStepper(introSpeed);
    for (const Ref<UIPieSegment> segment : generatedSegments) segment->PlaySegment(introSpeed);
    // Steppers beyond the number of records play too, towards whatever final value they hold.
    for (const Ref<UITextStepper> stepper : textSteppers) stepper->PlayStepper(introSpeed);
}

} // namespace sixfold
