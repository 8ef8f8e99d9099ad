#pragma once

#include <map>

#include "engine/animation/clip_driver.h"

namespace sixfold {

struct AnimatorState {
    static void Describe(Schema<AnimatorState>& schema);

    std::string name;
    Asset<AnimationClip> clip;
    /// Mixed into `clip` by the float parameter `blendBy`.
    Asset<AnimationClip> blendClip;
    std::string blendBy;
    /// Any of these plays the state once. Without triggers the animator rests in the state.
    std::vector<std::string> triggers;
    /// A bool parameter that must be set for the state to be chosen.
    std::string when;
    /// A state does not interrupt one of higher priority.
    int priority = 0;
    float fadeTime = 0.12F;
};

/// An `animator` entry. Where several states fit, the first listed is chosen. One whose clip `holds` is never left.
struct AnimatorGraph {
    static constexpr std::string_view kKind = "animator";
    static void Describe(Schema<AnimatorGraph>& schema);
    void AfterRead(const DataNode& node) const;

    std::vector<AnimatorState> states;
};

/// A state machine of clips, steered by named parameters. They act at once; unknown names do nothing.
class Animator final : public ClipDriver {
public:
    static void Describe(Schema<Animator>& schema);

    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const { return GetFloat(name) != 0; }
    void SetFloat(const std::string& name, float value) { parameters_[name] = value; }
    float GetFloat(const std::string& name) const;

    /// Empty, or none, before the animator has begun.
    std::string_view CurrentState() const { return state_ ? state_->name : std::string_view(); }
    Asset<AnimationClip> CurrentClip() const { return state_ ? state_->clip : nullptr; }

    std::vector<ClipSample> Samples() const override;

    Asset<AnimatorGraph> graph;

private:
    void OnStart() override { Settle(); }
    void OnFrame() override;
    bool IsAllowed(const AnimatorState& state) const { return state.when.empty() || GetBool(state.when); }
    bool IsBusyWithMoreThan(const AnimatorState& state) const;
    /// Goes to the resting state that the bools ask for, unless a triggered one is still playing.
    void Settle();
    void Enter(const AnimatorState& state);

    const AnimatorState* state_ = nullptr;
    std::map<std::string, float> parameters_;
};

/// Beside an animator: is told when one of `states` is entered.
class StateCallback : public Component {
public:
    static void Describe(Schema<StateCallback>& schema);

    virtual void OnStateEnter() = 0;

    std::vector<std::string> states;
};

} // namespace sixfold
