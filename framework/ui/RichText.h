#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Font;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine

namespace TesselFramework {

class TextInfo;

// A paragraph of marked-up text (see TextParser) laid out inside this
// object's rect: one plain text label per run of equally styled
// characters, wrapping whenever a line would reach the rect's width, lines
// `lineSpace` apart whatever the font size. Scene objects with a rect can
// be placed inline. Appending only goes forward: a fresh paragraph needs a
// fresh component.
class RichText : public Engine::Component {
public:
    const char* ClassName() const override { return "RichText"; }
    void Awake() override;

    void AppendText(const std::string& text);
    // Places the object (which has a rect) at the current position; the
    // line breaks after it when it reaches the width.
    void AppendObject(Engine::SceneObject& obj);
    void AppendLine();
    // The current position: (lineWidth, -lineIndex * lineSpace).
    glm::vec2 GetItemAnchorPostion() const;
    // The space left: (maxWidth - lineWidth, maxHeight - lineIndex * lineSpace).
    glm::vec2 CalculateContentSize() const;
    // Underlines a finished label with a stretched copy of it holding
    // underscores; nothing for a null label.
    void CreateLink(Engine::Text* label);
    // Demonstration: a little marked-up text, then a copy of `sprite`.
    void AddContent();

    float maxWidth = 0.0f;
    float maxHeight = 0.0f;
    int lineSpace = 30;
    int fontSize = 24;
    std::shared_ptr<Engine::Font> font;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Ref<Engine::RectTransform> content;
    int lineIndex = 0;
    float lineWidth = 0.0f;
    Engine::Ref<Engine::SceneObject> sprite;

private:
    Engine::Text* BeginLabel(const TextInfo& run);
    void FinishLabel(Engine::Text* label, const TextInfo& run);
    void LayOutRun(const TextInfo& run);
    void PlaceAtCurrentPosition(Engine::RectTransform& rect) const;
    void MoveUnderContent(Engine::RectTransform& rect) const;
    void NextLine();
};

}  // namespace TesselFramework
