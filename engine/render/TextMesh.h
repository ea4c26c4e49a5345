#pragma once
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/assets/Font.h"
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class ComponentFields;

// Where the lines of a 3D text sit against each other.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// A text shown in the world, drawn by the MeshRenderer it adds to its object
// (its material carries the font texture and colour). It holds the text's
// settings for renderers and effects; the software renderer draws no meshes.
class TextMesh : public Component {
public:
    TextMesh() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "TextMesh"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: "text", "font" (asset), "fontSize", "fontStyle", "color",
    // "anchor", "alignment", "characterSize", "lineSpacing", "tabSize",
    // "offsetZ", "richText".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 0;  // 0: the font's default size
    FontStyle fontStyle = FontStyle::Normal;
    glm::vec4 color{1.0f};
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    float offsetZ = 0.0f;
    bool richText = true;

    // Copies every setting above from `other`.
    void CopySettingsFrom(const TextMesh& other);
};

}  // namespace Engine
