#pragma once

#include <string>
#include <string_view>

#include "engine/widgets/button.h"

namespace sixfold {

class Label;
enum class Key;

/// One line of typed text. A click starts typing with the old text selected; Enter or a press elsewhere submits it,
/// and Escape brings the old text back.
class TextInput final : public Button {
public:
    static void Describe(Schema<TextInput>& schema);

    static constexpr int kDefaultCharacterLimit = 16;
    /// What typing `text` into an empty field leaves in it: only what may be typed, and no more than `limit`
    /// characters of that. For text that could have been typed once, as it is read back from elsewhere.
    static std::string AsTyped(std::string_view text, int limit = kDefaultCharacterLimit);

    const std::string& Value() const { return value_; }
    /// Reports nothing.
    void SetValue(std::string value);
    void Focus();
    void Submit();
    bool HasFocus() const;

    Ref<Label> label;
    /// Shown dimly while the value is empty.
    std::string placeholder;
    int characterLimit = kDefaultCharacterLimit;
    /// After each edit by the player.
    Actions onChange;
    Actions onSubmit;

private:
    void OnWake() override { ShowValue(); }
    /// Late, so that the key which ends the typing is no shortcut to anyone else in that frame.
    void OnLateFrame() override;
    void OnDisable() override;
    void OnClick() override { Focus(); }
    void Type(const std::string& text);
    void OnKey(Key key);
    void Edit(const std::u32string& characters);
    void Blur();
    void ShowValue();

    std::string value_;
    std::string valueBeforeTyping_;
    bool allSelected_ = false;
};

} // namespace sixfold
