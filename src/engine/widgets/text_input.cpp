/*
 * Edits one line of text in whichever field has the focus, of which there is at most one. Focusing
 * remembers the old value and selects it; each late frame then feeds the typed text and keys
 * through `Type` and `OnKey` to `Edit`, which stores, shows and reports the result. Typing ends in
 * `Blur`, alone or by way of `Submit`.
 */
#include "engine/widgets/text_input.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/label.h"
#include "engine/widgets/utf8.h"

namespace sixfold {
namespace {

const RegisterComponents<TextInput> registered;

constexpr double kBlinkPeriod = 1;
constexpr const char* kPlaceholderCode = "[7F8A99]";
constexpr const char* kSelectionCode = "[F2CF7A]";
constexpr const char* kCaret = "[F2CF7A]|";
/// An unlit caret still takes its room, or the text would jump.
constexpr const char* kUnlitCaret = "[2A303A]|";

Ref<TextInput> focusedInput;

/// Brackets are refused because the text would be read for colour codes wherever it is shown.
bool IsTypable(char32_t character) { return character >= U' ' && character != U'[' && character != U']'; }

// The limit counts code points, not bytes, and only holds back additions: characters already
// beyond it stay.
void TypeInto(std::u32string& characters, std::string_view text, int limit) {
    for (const char32_t character : DecodeUtf8(text)) {
        if (IsTypable(character) && std::ssize(characters) < limit) characters += character;
    }
}

} // namespace

void TextInput::Describe(Schema<TextInput>& schema) {
    schema.Inherit<Button>()
        .Field("value", &TextInput::value_)
        .Field("label", &TextInput::label)
        .Field("placeholder", &TextInput::placeholder)
        .Field("characterLimit", &TextInput::characterLimit)
        .Field("onChange", &TextInput::onChange)
        .Field("onSubmit", &TextInput::onSubmit)
        .Handler("Focus", &TextInput::Focus)
        .Handler("Submit", &TextInput::Submit);
}

bool TextInput::HasFocus() const { return focusedInput.Get() == this; }

void TextInput::SetValue(std::string value) {
    value_ = std::move(value);
    ShowValue();
}

void TextInput::Focus() {
    // The field that loses the focus submits first, so its `onSubmit` runs before this one takes
    // over.
    if (focusedInput && !HasFocus()) focusedInput->Submit();
    if (!HasFocus()) valueBeforeTyping_ = value_;
    // Must be worked out before `focusedInput` changes. A second click on the focused field finds
    // the focus here and so drops the selection.
    allSelected_ = !HasFocus();
    focusedInput = this;
    Input::SetTyping(true);
    ShowValue();
}

void TextInput::Blur() {
    if (!HasFocus()) return;
    focusedInput = nullptr;
    Input::SetTyping(false);
    ShowValue();
}

void TextInput::Submit() {
    // The focus goes first, so that an `onSubmit` action may focus another field without `Blur`
    // undoing it.
    Blur();
    onSubmit.Run(object(), value_);
}

void TextInput::OnDisable() {
    Button::OnDisable();
    Blur();
}

void TextInput::OnLateFrame() {
    if (!HasFocus()) return;
    // Redrawn even without input, because the caret blinks.
    ShowValue();
    for (const InputEvent& event : Input::Events()) {
        // The focus is tested again for each event, since an Enter or Escape earlier in the same
        // frame may have ended the typing.
        if (const auto* typed = std::get_if<TextEvent>(&event); typed && HasFocus()) Type(typed->text);
        if (const auto* key = std::get_if<KeyEvent>(&event); key && key->down && HasFocus()) OnKey(key->key);
    }
    const bool pressedElsewhere = Cursor::WasPressed() && Cursor::HoveredObject() != object();
    if (HasFocus() && (pressedElsewhere || !TakesInput())) Submit();
}

void TextInput::OnKey(Key key) {
    if (key == Key::Return) {
        Submit();
    } else if (key == Key::Escape) {
        // Goes through `Edit`, so `onChange` listeners hear of the restored value too.
        Edit(DecodeUtf8(valueBeforeTyping_));
        Blur();
    } else if (key == Key::Backspace || key == Key::Delete) {
        const std::u32string characters = DecodeUtf8(value_);
        // On an empty value `size() - 1` wraps round to the largest size, and `substr` then still
        // gives an empty string.
        Edit(allSelected_ ? U"" : characters.substr(0, characters.size() - 1));
    }
}

void TextInput::Type(const std::string& text) {
    std::u32string characters = allSelected_ ? U"" : DecodeUtf8(value_);
    TypeInto(characters, text, characterLimit);
    Edit(characters);
}

std::string TextInput::AsTyped(std::string_view text, int limit) {
    std::u32string characters;
    TypeInto(characters, text, limit);
    return EncodeUtf8(characters);
}

void TextInput::Edit(const std::u32string& characters) {
    allSelected_ = false;
    SetValue(EncodeUtf8(characters));
    onChange.Run(object(), value_);
}

void TextInput::ShowValue() {
    if (!label) return;
    if (!HasFocus()) {
        label->text = value_.empty() && !placeholder.empty() ? kPlaceholderCode + placeholder : value_;
        return;
    }
    // Lit for the first half of each period: at 7.3 seconds the remainder is 0.3, below 0.5, so it
    // shows.
    const bool caretLit = std::fmod(Clock::RealTime(), kBlinkPeriod) < kBlinkPeriod / 2;
    label->text = (allSelected_ ? kSelectionCode : "") + value_ + (caretLit ? kCaret : kUnlitCaret);
}

} // namespace sixfold
