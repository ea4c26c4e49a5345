/*
 * Edits happen on decoded code points and are stored back as UTF-8, with Set as the shared route
 * for typed text, assigned text and limit changes. Set cuts, stores, refreshes the label and
 * placeholder, then notifies. ProcessText works only between ActivateInputField and
 * DeactivateInputField, which selection, clicks and line breaks drive. ReadFields only stores the
 * text; Awake resolves the links and then applies the limit to it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

bool IsDigit(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}

bool IsAsciiLetter(char32_t ch) {
    return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
}

}  // namespace

// Focus and signal listeners are not carried over, so the copy starts unfocused and has to be
// subscribed to separately.
std::unique_ptr<Component> InputField::Clone() const {
    auto copy = std::make_unique<InputField>();
    CopySelectableTo(*copy);
    copy->m_textComponent = m_textComponent.CopyFor(*this);
    copy->m_placeholder = m_placeholder.CopyFor(*this);
    copy->m_text = m_text;
    copy->m_characterLimit = m_characterLimit;
    copy->contentType = contentType;
    copy->lineType = lineType;
    return copy;
}

void InputField::ReadFields(const ComponentFields& fields) {
    Selectable::ReadFields(fields);
    m_text = fields.Get("text", m_text);
    m_characterLimit = std::max(0, fields.Get("characterLimit", m_characterLimit));
    // An absent field falls back to 0 here rather than to the current value, and out-of-range
    // numbers are clamped so the cast gives a declared enumerator.
    contentType = static_cast<ContentType>(std::clamp(fields.Get("contentType", 0), 0, 3));
    lineType = static_cast<LineType>(std::clamp(fields.Get("lineType", 0), 0, 2));
    fields.GetReference<Text>("textComponent", [this](Text* text) { SetTextComponent(text); });
    fields.GetReference<Graphic>("placeholder", [this](Graphic* graphic) { SetPlaceholder(graphic); });
}

void InputField::Awake() {
    Selectable::Awake();
    m_textComponent.Resolve(*this);
    m_placeholder.Resolve(*this);
    // Runs after both links are resolved so the label gets the loaded text, without raising
    // onValueChanged.
    Set(m_text, false);
}

// A negative limit becomes 0, which lifts the limit. Lowering it below the current length cuts the
// text and notifies.
void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = std::max(0, limit);
    Set(m_text, true);
}

void InputField::SetTextComponent(Text* text) {
    m_textComponent.Set(text);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder.Set(placeholder);
    UpdateLabel();
}

void InputField::Set(const std::string& text, bool notify) {
    // Counting decoded characters keeps the cut from splitting a multi-byte sequence: with a limit
    // of 3, "añbc" becomes "añb", which is four bytes.
    std::u32string chars = DecodeUtf8(text);
    if (m_characterLimit > 0 && chars.size() > static_cast<size_t>(m_characterLimit))
        chars.resize(static_cast<size_t>(m_characterLimit));
    std::string limited = EncodeUtf8(chars);
    // Compared before m_text is overwritten. The signal comes last, so listeners find the text and
    // label already updated.
    const bool changed = limited != m_text;
    m_text = std::move(limited);
    UpdateLabel();
    if (changed && notify) onValueChanged.Invoke(m_text);
}

void InputField::UpdateLabel() {
    if (Text* label = m_textComponent.Get()) label->SetText(m_text);
    if (Graphic* placeholder = m_placeholder.Get()) placeholder->SetEnabled(m_text.empty());
}

// The minus sign fits only at the start and one point is allowed, so "-1.5" can be typed but a
// second point is dropped. Numeric and alphanumeric types also refuse line breaks, even in a
// multi-line field.
bool InputField::Accepts(char32_t ch, const std::u32string& before) const {
    switch (contentType) {
        case ContentType::IntegerNumber:
            return IsDigit(ch) || (ch == U'-' && before.empty());
        case ContentType::DecimalNumber:
            return IsDigit(ch) || (ch == U'-' && before.empty()) ||
                   (ch == U'.' && before.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(ch) || IsAsciiLetter(ch);
        case ContentType::Standard:
            break;
    }
    return ch >= 0x20 || ch == U'\t' || ch == U'\n';
}

void InputField::ProcessText(const std::string& typed) {
    if (!m_focused || !IsInteractable()) return;
    std::u32string chars = DecodeUtf8(m_text);
    for (char32_t ch : DecodeUtf8(typed)) {
        // Handled before the limit check so that a full field can still be erased.
        if (ch == U'\b') {
            if (!chars.empty()) chars.pop_back();
            continue;
        }
        if (ch == U'\r') ch = U'\n';
        if (ch == U'\n' && lineType != LineType::MultiLineNewline) {
            // The text is stored first so that onEndEdit receives what was typed before the break;
            // the rest of the input is discarded.
            Set(EncodeUtf8(chars), true);
            DeactivateInputField();
            return;
        }
        if (m_characterLimit > 0 && chars.size() >= static_cast<size_t>(m_characterLimit)) continue;
        if (Accepts(ch, chars)) chars.push_back(ch);
    }
    // One Set for the whole batch raises onValueChanged at most once, however many characters
    // arrived.
    Set(EncodeUtf8(chars), true);
}

void InputField::ActivateInputField() {
    if (IsInteractable()) m_focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the signal, so a listener that calls this again returns at once and onEndEdit
    // is not repeated.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

}  // namespace Engine
