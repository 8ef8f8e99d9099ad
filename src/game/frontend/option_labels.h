#pragma once

#include "engine/core/component.h"

namespace sixfold {

class Label;
class PopupList;
class Slider;

/// The battle mode's name followed by what it means.
std::string BattleModeDetail(const std::string& name, bool costsActionPoints);

/// Keeps a slider's label in step: a percentage, unless one of the flags says what else the slider stands for.
class UICustomSlider final : public Component {
public:
    static void Describe(Schema<UICustomSlider>& schema);

    void UpdateValue();

    Ref<Label> valueLabel;
    Ref<Slider> targetSlider;
    bool isDifficultySlider = false;
    /// The battle mode.
    bool isGameplaySlider = false;
    bool isGameSpeedSlider = false;
    bool isUIScaleSlider = false;
    Ref<Label> gameplayDetailsLbl;

private:
    void OnWake() override;
};

/// Names the position of sliders with five steps. Difficulty sliders also follow the one at `diffSliderNum`.
class DifficultyLabel final : public Component {
public:
    static void Describe(Schema<DifficultyLabel>& schema);

    void UpdateLabel();

    std::vector<Ref<Slider>> diffSlider;
    std::vector<Ref<Label>> diffLabel;
    int diffSliderNum = 0;
    bool isZoomLabel = false;
    bool isPanLabel = false;
    bool isSaveLabel = false;

private:
    void OnStart() override { UpdateLabel(); }
};

class GraphicsLabel final : public Component {
public:
    static void Describe(Schema<GraphicsLabel>& schema);

    void UpdateLabel();

    Ref<Slider> graphicSlider;
    Ref<Label> graphicLabel;

private:
    void OnStart() override { UpdateLabel(); }
};

/// A difficulty slider that stores its value as it moves, and may keep a twin in step.
class UpdateDifficultyOnChange final : public Component {
public:
    static void Describe(Schema<UpdateDifficultyOnChange>& schema);

    void OnDiffSliderChange();

    Ref<Slider> diffSlider;
    Ref<Label> diffLabel;
    Ref<Slider> twinDiffSlider;
    Ref<Label> twinDiffLabel;

private:
    void OnStart() override;
};

/// A list of the quality levels, lowest first; a choice takes effect and is stored at once.
class SetQualityOnPopUp final : public Component {
public:
    static void Describe(Schema<SetQualityOnPopUp>& schema);

    void OnQualityPopChange();

    Ref<PopupList> qualityPopUp;

private:
    void OnStart() override;
    void ShowLevelInForce();
};

/// Logs the size that an entry such as "1080x1920" names. The screen keeps its resolution.
class SetResolutionOnChange final : public Component {
public:
    static void Describe(Schema<SetResolutionOnChange>& schema);

    void OnListChange();

    Ref<PopupList> screenResPopUp;
};

/// Lets the music follow its slider before anything is saved.
class SetMusicImmediate final : public Component {
public:
    static void Describe(Schema<SetMusicImmediate>& schema);

    void AdjustMusic();

    Ref<Slider> musicSlider;
};

} // namespace sixfold
