#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;
class Text;

// An editable text. A press focuses it (selecting it); losing the selection
// or DeactivateInputField ends editing and raises onEndEdit with the text.
// Typing arrives through ProcessText (from the host's keyboard, a control
// file or a test): characters are appended, "\b" erases the last one, and
// a line break ends editing in a single-line field (it is typed in a
// multi-line one). characterLimit counts characters (code points); 0 is no
// limit. The content type filters what is typed. Every change of the text
// raises onValueChanged; the text label shows the text, the placeholder
// shows only while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    const char* ClassName() const override { return "InputField"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: the selectable's, "text", "characterLimit", "contentType", "lineType".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;

    Signal<std::string> onValueChanged;
    Signal<std::string> onEndEdit;

    const std::string& GetText() const { return m_text; }
    // Cut to the limit; raises onValueChanged when the text changes.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    int GetCharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;

    Text* GetTextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* GetPlaceholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typed characters, applied only while focused.
    void ProcessText(const std::string& typed);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

private:
    void Set(const std::string& text, bool notify);
    bool Accepts(char32_t ch, const std::u32string& before) const;
    void UpdateLabel();

    ComponentLink<Text> m_textComponent;
    ComponentLink<Graphic> m_placeholder;
    std::string m_text;
    int m_characterLimit = 0;
    bool m_focused = false;
};

}  // namespace Engine
