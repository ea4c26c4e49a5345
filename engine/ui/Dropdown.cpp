/*
 * Keeps a list of options with a chosen index and mirrors the chosen text into a caption label.
 * Value changes go through Set, which clamps, refreshes the caption and then notifies if asked.
 * Clicking only toggles the expanded flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/ui/Text.h"

namespace Engine {

std::unique_ptr<Component> Dropdown::Clone() const {
    // The expanded flag and the onValueChanged listeners are not carried over, so a copy starts
    // closed.
    auto copy = std::make_unique<Dropdown>();
    CopySelectableTo(*copy);
    copy->m_captionText = m_captionText.CopyFor(*this);
    copy->m_options = m_options;
    copy->m_value = m_value;
    return copy;
}

void Dropdown::ReadFields(const ComponentFields& fields) {
    Selectable::ReadFields(fields);
    for (const std::string& text : fields.Get("options", std::vector<std::string>{}))
        m_options.push_back({text, nullptr});
    m_value = fields.Get("value", m_value);
    fields.GetReference<Text>("captionText", [this](Text* text) { SetCaptionText(text); });
}

void Dropdown::Awake() {
    Selectable::Awake();
    // Must precede Set, which writes to the caption: a copy would otherwise write into the
    // original's label.
    m_captionText.Resolve(*this);
    Set(m_value, false);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    m_options = std::move(options);
    // Listeners hear of this only if the shorter list moves the index: value 4 with two new
    // options becomes 1.
    Set(m_value, true);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) m_options.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    // The max keeps the clamp range valid for an empty list, where size - 1 is -1.
    const int last = std::max(0, static_cast<int>(m_options.size()) - 1);
    const int clamped = std::clamp(value, 0, last);
    const bool changed = clamped != m_value;
    m_value = clamped;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(m_value);
}

void Dropdown::RefreshShownValue() {
    Text* caption = m_captionText.Get();
    if (!caption) return;
    caption->SetText(m_value < static_cast<int>(m_options.size()) ? m_options[m_value].text : std::string());
}

void Dropdown::SetCaptionText(Text* text) {
    m_captionText.Set(text);
    RefreshShownValue();
}

void Dropdown::Show() {
    if (IsInteractable()) m_expanded = true;
}

void Dropdown::Hide() {
    m_expanded = false;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    m_expanded ? Hide() : Show();
}

}  // namespace Engine
