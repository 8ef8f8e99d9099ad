/*
 * Keeps the widgets of the options screens in step with each other and with the settings behind
 * them. Components read a slider or a list and turn its position into label text, a stored option,
 * a quality level, a music volume or a log line. Start-up methods fill the widgets, and the
 * handlers registered in Describe react to later changes. Names come from small tables or from
 * options::DifficultyName, and an empty one leaves the old text standing.
 */
#include "game/frontend/option_labels.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/widgets/label.h"
#include "engine/widgets/popup_list.h"
#include "engine/widgets/slider.h"
#include "game/frontend/option_keys.h"

#include <fmt/format.h>

#include <charconv>

namespace sixfold {
namespace {

const RegisterComponents<UICustomSlider, DifficultyLabel, GraphicsLabel, UpdateDifficultyOnChange, SetQualityOnPopUp,
                         SetResolutionOnChange, SetMusicImmediate>
    registered;

constexpr QuarterNames kSpeedNames{"Very Slow", "Slow", "Normal", "Fast", "Very Fast"};
constexpr QuarterNames kSaveFrequencyNames{"Never", "Every 4th Turn", "Every 3rd Turn", "Every 2nd Turn", "Every Turn"};
// ShowName skips the two blanks, so a slider resting on one of those steps leaves the label with
// the name it had before.
constexpr QuarterNames kGraphicsNames{"Max Battery", "", "Balanced", "", "Max Graphics"};

// What the labels read with their sliders at 0.
constexpr int kSlowestBattlePercent = 100;
// UICustomSlider::UpdateValue adds this to the slider's own percentage, so a slider at 0.25 reads
// 75%.
constexpr int kSmallestInterfacePercent = 50;

/// A position without a name leaves the label as it is.
void ShowName(Ref<Label> label, std::string_view name) {
    if (!name.empty()) label->text = name;
}

// Accepts the text only if from_chars consumes all of it. "1080" gives 1080, while "1080p" stops
// before the p and gives nothing, as do empty text, a leading space and a number too large for
// int. A minus sign is accepted.
std::optional<int> WholeNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

} // namespace

// The name is passed in because the callers name the modes differently: UICustomSlider says
// COMBINED or CLASSIC, SaveLoadOptions says COMPLEX or SIMPLE.
std::string BattleModeDetail(const std::string& name, bool costsActionPoints) {
    return name +
           (costsActionPoints
                ? " - Movement and attacks are based on remaining action points and each have an action point cost"
                : " - Movement and attacks are fixed and action points are used only for special abilities");
}

void UICustomSlider::Describe(Schema<UICustomSlider>& schema) {
    schema.Field("valueLabel", &UICustomSlider::valueLabel)
        .Field("targetSlider", &UICustomSlider::targetSlider)
        .Field("isDifficultySlider", &UICustomSlider::isDifficultySlider)
        .Field("isGameplaySlider", &UICustomSlider::isGameplaySlider)
        .Field("isGameSpeedSlider", &UICustomSlider::isGameSpeedSlider)
        .Field("isUIScaleSlider", &UICustomSlider::isUIScaleSlider)
        .Field("gameplayDetailsLbl", &UICustomSlider::gameplayDetailsLbl);
}

// The stored difficulty has to reach the slider before the closing UpdateValue, which fills the
// label even if no change has been reported yet.
void UICustomSlider::OnWake() {
    targetSlider->onChange.Add(this, [this] { UpdateValue(); });
    if (isDifficultySlider) targetSlider->SetValue(options::kDifficulty.Value());
    UpdateValue();
}

// One flag at most takes effect: they are tested in the order game speed, battle mode, interface
// scale, difficulty, and the first that is set decides. With the slider at 0.5 the label reads
// 150% for game speed, 100% for interface scale and 50% with no flag.
void UICustomSlider::UpdateValue() {
    const int percent = RoundToInt(targetSlider->Value() * 100);
    if (isGameSpeedSlider) {
        valueLabel->text = fmt::format("{}%", percent + kSlowestBattlePercent);
    } else if (isGameplaySlider) {
        // The test is on the rounded percentage, so a position of 0.004 still counts as CLASSIC.
        valueLabel->text = percent != 0 ? "COMBINED" : "CLASSIC";
        // Reads back the label written just above, so the two lines cannot change places.
        gameplayDetailsLbl->text = BattleModeDetail(valueLabel->text, percent != 0);
    } else if (isUIScaleSlider) {
        valueLabel->text = fmt::format("{}%", percent + kSmallestInterfacePercent);
    } else if (isDifficultySlider) {
        ShowName(valueLabel, options::DifficultyName(targetSlider->Value()));
    } else {
        valueLabel->text = fmt::format("{}%", percent);
    }
}

void DifficultyLabel::Describe(Schema<DifficultyLabel>& schema) {
    schema.Field("diffSlider", &DifficultyLabel::diffSlider)
        .Field("diffLabel", &DifficultyLabel::diffLabel)
        .Field("diffSliderNum", &DifficultyLabel::diffSliderNum)
        .Field("isZoomLabel", &DifficultyLabel::isZoomLabel)
        .Field("isPanLabel", &DifficultyLabel::isPanLabel)
        .Field("isSaveLabel", &DifficultyLabel::isSaveLabel)
        .Handler("UpdateLabel", &DifficultyLabel::UpdateLabel);
}

void DifficultyLabel::UpdateLabel() {
    const bool isSpeedLabel = isZoomLabel || isPanLabel;
    if (isSpeedLabel || isSaveLabel) {
        // Only the first slider and label are used here, and the zoom or pan flag wins over the
        // save flag. at() throws if either list is empty.
        ShowName(diffLabel.at(0), NameAt(isSpeedLabel ? kSpeedNames : kSaveFrequencyNames, diffSlider.at(0)->Value()));
        return;
    }
    // Read once before the loop, which writes to this slider as well as to the others. An index
    // outside diffSlider makes at() throw.
    const float leadingValue = diffSlider.at(diffSliderNum)->Value();
    for (std::size_t i = 0; i < diffSlider.size(); ++i) {
        diffSlider[i]->SetValue(leadingValue);
        // The name follows the value read back from the slider, not leadingValue. Sliders and
        // labels are paired by index, so diffLabel must be at least as long as diffSlider.
        ShowName(diffLabel.at(i), options::DifficultyName(diffSlider[i]->Value()));
    }
}

void GraphicsLabel::Describe(Schema<GraphicsLabel>& schema) {
    schema.Field("graphicSlider", &GraphicsLabel::graphicSlider)
        .Field("graphicLabel", &GraphicsLabel::graphicLabel)
        .Handler("UpdateLabel", &GraphicsLabel::UpdateLabel);
}

void GraphicsLabel::UpdateLabel() { ShowName(graphicLabel, NameAt(kGraphicsNames, graphicSlider->Value())); }

void UpdateDifficultyOnChange::Describe(Schema<UpdateDifficultyOnChange>& schema) {
    schema.Field("diffSlider", &UpdateDifficultyOnChange::diffSlider)
        .Field("diffLabel", &UpdateDifficultyOnChange::diffLabel)
        .Field("twinDiffSlider", &UpdateDifficultyOnChange::twinDiffSlider)
        .Field("twinDiffLabel", &UpdateDifficultyOnChange::twinDiffLabel)
        .Handler("OnDiffSliderChange", &UpdateDifficultyOnChange::OnDiffSliderChange);
}

void UpdateDifficultyOnChange::OnStart() {
    if (!diffSlider) return;
    diffSlider->SetValue(options::kDifficulty.Value());
    ShowName(diffLabel, options::DifficultyName(diffSlider->Value()));
}

// Stores first and mirrors afterwards, so the option is kept even without a twin.
void UpdateDifficultyOnChange::OnDiffSliderChange() {
    if (!diffSlider) return;
    options::kDifficulty.Set(diffSlider->Value());
    if (!twinDiffSlider || !twinDiffLabel) return;
    twinDiffSlider->SetValue(diffSlider->Value());
    // Copies the text diffLabel holds at this moment, so whatever names the new position there has
    // to run earlier.
    twinDiffLabel->text = diffLabel->text;
}

void SetQualityOnPopUp::Describe(Schema<SetQualityOnPopUp>& schema) {
    schema.Field("qualityPopUp", &SetQualityOnPopUp::qualityPopUp)
        .Handler("OnQualityPopChange", &SetQualityOnPopUp::OnQualityPopChange);
}

void SetQualityOnPopUp::OnStart() {
    ShowLevelInForce();
    // Saving with high detail raises the level.
    options::onSavedE.Subscribe(this, &SetQualityOnPopUp::ShowLevelInForce);
}

void SetQualityOnPopUp::ShowLevelInForce() {
    // The level serves as the index into items, so the list needs one entry for each quality
    // level, in the same order. at() throws when it is too short.
    if (qualityPopUp) qualityPopUp->SetValue(qualityPopUp->items.at(Quality::Level()));
}

void SetQualityOnPopUp::OnQualityPopChange() {
    // A negative index stands for no entry and must not reach SetLevel.
    if (!qualityPopUp || qualityPopUp->Index() < 0) return;
    Quality::SetLevel(qualityPopUp->Index());
    // Stores the level read back from Quality, not the index, so the preference matches what is in
    // force. QualityManager reads this key at a later start.
    Prefs().SetInt(options::kQualityLevelKey, Quality::Level());
}

void SetResolutionOnChange::Describe(Schema<SetResolutionOnChange>& schema) {
    schema.Field("screenResPopUp", &SetResolutionOnChange::screenResPopUp)
        .Handler("OnListChange", &SetResolutionOnChange::OnListChange);
}

void SetResolutionOnChange::OnListChange() {
    if (!screenResPopUp) {
        Log::Error("Error - Screen Resolution Pop up Not Assigned");
        return;
    }
    const std::string_view entry = screenResPopUp->Value();
    // Splits at the last x, with the height in front: "1080x1920" has it at index 4 and gives
    // height 1080 and width 1920. With a second x, as in "1x2x3", the front part is not a whole
    // number and the entry is ignored.
    const std::size_t cross = entry.rfind('x');
    if (cross == std::string_view::npos) return;
    const std::optional<int> height = WholeNumber(entry.substr(0, cross));
    const std::optional<int> width = WholeNumber(entry.substr(cross + 1));
    if (!height || !width) return;
    Log::Info(entry.substr(0, cross));
    Log::Info(entry.substr(cross));
    Log::Info(fmt::format("Height: {}", *height));
    Log::Info(fmt::format("Width: {}", *width));
}

void SetMusicImmediate::Describe(Schema<SetMusicImmediate>& schema) {
    schema.Field("musicSlider", &SetMusicImmediate::musicSlider)
        .Handler("AdjustMusic", &SetMusicImmediate::AdjustMusic);
}

void SetMusicImmediate::AdjustMusic() {
    // The menus' player or the battle's, whichever this scene has. Ambience shares their group but is an effect.
    for (const Ref<AudioSource> source : FindAll<AudioSource>()) {
        // The flag is what separates music from ambience within the shared group. Only the volume
        // in the scene changes here; SaveLoadOptions::SaveSettings stores the option.
        if (source->group == MixerGroup::Music && source->ignoreListenerVolume) source->volume = musicSlider->Value();
    }
}

} // namespace sixfold
