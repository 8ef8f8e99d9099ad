#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace sixfold {

/// An option stored as "true" or "false".
struct FlagOption {
    const char* key;
    /// What it means while it has never been stored.
    bool firstRun;

    bool IsOn() const;
    bool IsStored() const;
    void Set(bool on) const;
    /// Stores the first-run value unless there is one already.
    void EnsureStored() const;
};

/// A number whose companion key, a caption or a marker, tells whether it has been given its first-run value.
struct NumberOption {
    /// What the options screen's slider spans: from `lowest` at its left end.
    static constexpr float kSpan = 1;

    const char* key;
    float firstRun;
    const char* companionKey;
    const char* firstRunCompanion;
    /// A second key that always gets the same number.
    const char* twinKey = nullptr;
    float lowest = 0;

    float Highest() const { return lowest + kSpan; }
    /// The stored number, or the first-run value while there is none. One that the slider cannot set is damaged: the
    /// player is told, and it reads as the first-run value.
    float Value() const;
    std::string Caption() const;
    void Set(float value) const;
    void Set(float value, const std::string& caption) const;
    /// Stores the first-run value and companion while the companion is empty.
    void EnsureStored() const;
};

/// What a slider's label reads at 0, 0.25, 0.5, 0.75 and 1.
using QuarterNames = std::array<std::string_view, 5>;
/// Empty between the quarters.
std::string_view NameAt(const QuarterNames& names, float value);

/// The global options. The keys are what players' saves hold: they keep their spelling.
namespace options {

inline constexpr FlagOption kLowRamMode{"LowRAMMode", false};
inline constexpr FlagOption kHighPoly{"EnableHighPoly", false};
inline constexpr FlagOption kPostEffects{"EnablePostEffects", false};
/// Mist, embers and other decorative particles.
inline constexpr FlagOption kFog{"EnableFog", true};
inline constexpr FlagOption kGlobalFog{"EnableGlobalFog", false};
inline constexpr FlagOption kExtraDetail{"EnableExtraDetail", false};
inline constexpr FlagOption kActionCam{"EnableActionCam", false};
inline constexpr FlagOption kDynamicCam{"DynamicCam", true};
inline constexpr FlagOption kShowCamControls{"ShowCamControls", false};
inline constexpr FlagOption kDisableTouchZoomRotate{"DisableTouchZoomRotate", false};
inline constexpr FlagOption kFullGrid{"Display Full Grid", false};
inline constexpr FlagOption kUiGlow{"Display UI Glow", true};
inline constexpr FlagOption kPersistentCorpses{"PersistantCorpses", true};
inline constexpr FlagOption kAmbientSounds{"Play Ambiant Sounds", true};
inline constexpr FlagOption kQualityLevelSet{"Quality Level Set", false};
inline constexpr FlagOption kFirstPlay{"First Play", true};

inline constexpr NumberOption kGraphics{"GraphicsValue", 0.5F, "GraphicsText", "Balanced"};
inline constexpr NumberOption kZoomSpeed{"ZoomSpeedMod", 0.5F, "ZoomSpeedModText", "Normal"};
inline constexpr NumberOption kPanSpeed{"PanSpeedMod", 0.5F, "PanSpeedModText", "Normal"};
inline constexpr NumberOption kSaveFrequency{"SaveFreqMod", 0.5F, "SaveFreqModText", "Every 3rd Turn"};
inline constexpr NumberOption kDifficulty{"DifficultyValue", 0.5F, "DifficultyText", "Normal"};
inline constexpr NumberOption kBattleTimeScale{.key = "Battle Time Scale",
                                               .firstRun = 1,
                                               .companionKey = "Battle Time Scale Set",
                                               .firstRunCompanion = "true",
                                               .lowest = 1};
inline constexpr NumberOption kUiScale{"Global UI Scale Value", 0.5F, "UI Scale Set", "true"};
inline constexpr NumberOption kSpeakFrequency{"Player Speak Frequency", 1, "Player Speak Frequency Text", "Set"};
inline constexpr NumberOption kMusic{"MusicValue", 0.5F, "MusicText", "50%"};
inline constexpr NumberOption kSfx{"SFXValue", 0.5F, "SFXText", "50%", "Sound"};

inline constexpr const char* kBattleModeKey = "BattleMode";
inline constexpr const char* kQualityLevelKey = "Graphics Quality Level";
inline constexpr const char* kActivationModeKey = "ActivationMode";
inline constexpr const char* kColorGradingKey = "ColorGradingValue";

/// The device has too little memory for the heavy options.
bool IsMemoryLow();

/// 1 when moves and attacks cost action points, else 0.
int BattleMode();

/// "Casual", "Easy", "Normal", "Hard" or "Extreme" at the five quarters from 0 to 1; empty between them.
std::string_view DifficultyName(float value);

/// Raised when the options screen has stored its settings, for whatever can follow them in mid-scene.
inline Event<> onSavedE;

} // namespace options

} // namespace sixfold
