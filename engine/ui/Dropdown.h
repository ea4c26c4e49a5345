#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Sprite;
class Text;

// A choice among options. The chosen option's text is shown in the caption
// label. A click opens or closes the list (IsExpanded); the list itself is
// not built here: a choice is made by setting value, which is clamped to
// the options and raises onValueChanged when it changes.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    const char* ClassName() const override { return "Dropdown"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: the selectable's, "options" (list of texts), "value".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;

    Signal<int> onValueChanged;

    const std::vector<OptionData>& GetOptions() const { return m_options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int GetValue() const { return m_value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Shows the chosen option's text in the caption.
    void RefreshShownValue();

    Text* GetCaptionText() const { return m_captionText.Get(); }
    void SetCaptionText(Text* text);

    bool IsExpanded() const { return m_expanded; }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(int value, bool notify);

    ComponentLink<Text> m_captionText;
    std::vector<OptionData> m_options;
    int m_value = 0;
    bool m_expanded = false;
};

}  // namespace Engine
