/*
 * Holds the settings of a text component, copies them and loads them from fields; the only other
 * work is making sure a MeshRenderer sits beside it.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

std::unique_ptr<Component> TextMesh::Clone() const {
    auto copy = std::make_unique<TextMesh>();
    copy->CopySettingsFrom(*this);
    return copy;
}

// Clone relies on this list, so a new setting must be added here or clones silently keep its
// default.
void TextMesh::CopySettingsFrom(const TextMesh& other) {
    text = other.text;
    font = other.font;
    fontSize = other.fontSize;
    fontStyle = other.fontStyle;
    color = other.color;
    anchor = other.anchor;
    alignment = other.alignment;
    characterSize = other.characterSize;
    lineSpacing = other.lineSpacing;
    tabSize = other.tabSize;
    offsetZ = other.offsetZ;
    richText = other.richText;
}

void TextMesh::ReadFields(const ComponentFields& fields) {
    text = fields.Get("text", text);
    if (auto asset = fields.GetAsset<Font>("font")) font = std::move(asset);
    fontSize = fields.Get("fontSize", fontSize);
    // Clamping before the cast keeps the enum within 0 to 3, so a stored 7 becomes 3. Anchor and
    // alignment are limited the same way, to 8 and 2.
    fontStyle =
        static_cast<FontStyle>(std::clamp(fields.Get("fontStyle", static_cast<int>(fontStyle)), 0, 3));
    color = fields.GetVector4("color", color);
    anchor = static_cast<TextAnchor>(std::clamp(fields.Get("anchor", static_cast<int>(anchor)), 0, 8));
    alignment =
        static_cast<TextAlignment>(std::clamp(fields.Get("alignment", static_cast<int>(alignment)), 0, 2));
    characterSize = fields.Get("characterSize", characterSize);
    lineSpacing = fields.Get("lineSpacing", lineSpacing);
    tabSize = fields.Get("tabSize", tabSize);
    offsetZ = fields.Get("offsetZ", offsetZ);
    richText = fields.Get("richText", richText);
}

void TextMesh::Awake() {
    // An existing MeshRenderer is reused, so its materials and sorting order are kept.
    GetSceneObject()->GetOrAddComponent<MeshRenderer>();
}

}  // namespace Engine
