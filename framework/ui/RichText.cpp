/*
 * Lays out marked-up text as a row of separate labels, using a cursor made of lineWidth and
 * lineIndex that only moves forward. AppendText splits the markup into runs, and LayOutRun
 * measures a run character by character, opening labels with BeginLabel and closing them with
 * FinishLabel at each wrap. Inline objects share the same cursor, so text and objects can
 * alternate. Awake has to run first, since it supplies the width that wrapping tests against and
 * the parent for what is placed.
 */
#include "framework/ui/RichText.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/Utf8.h"
#include "framework/ui/TextParser.h"

namespace TesselFramework {

// The size is read once, so resizing the rect afterwards does not move the wrap point unless
// maxWidth is also set.
void RichText::Awake() {
    Engine::RectTransform& own = *GetSceneObject()->GetOrAddComponent<Engine::RectTransform>();
    content = &own;
    const glm::vec2 size = own.GetSize();
    maxWidth = size.x;
    maxHeight = size.y;
}

glm::vec2 RichText::GetItemAnchorPostion() const {
    return {lineWidth, -static_cast<float>(lineIndex * lineSpace)};
}

glm::vec2 RichText::CalculateContentSize() const {
    return {maxWidth - lineWidth, maxHeight - static_cast<float>(lineIndex * lineSpace)};
}

void RichText::AppendLine() {
    NextLine();
}

void RichText::NextLine() {
    ++lineIndex;
    lineWidth = 0.0f;
}

void RichText::PlaceAtCurrentPosition(Engine::RectTransform& rect) const {
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition(GetItemAnchorPostion());
}

void RichText::MoveUnderContent(Engine::RectTransform& rect) const {
    Engine::RectTransform* parent = content.Get();
    if (!parent) return;
    // The placement is kept as anchored: against the content's top left.
    const glm::vec2 at = rect.GetAnchoredPosition();
    rect.GetSceneObject()->SetParent(parent->GetSceneObject());
    rect.SetAnchoredPosition(at);
}

void RichText::AppendText(const std::string& text) {
    const TextParser parser(text);
    // Taken by copy, because the defaults for size and colour are filled into the run before
    // layout.
    for (TextInfo run : parser.GetResult()) {
        run.AddDefaultAttribute(fontSize, color);
        LayOutRun(run);
    }
}

// Grows the label one character at a time and measures it whole, adding only the difference to
// lineWidth. With a maxWidth of 100 and characters 30 wide, the fourth brings the line to 120, so
// it is taken off again, the label closes with three, and the fourth is retried on the next line
// because `i` has not moved. Reaching maxWidth exactly also wraps.
void RichText::LayOutRun(const TextInfo& run) {
    Engine::Text* label = BeginLabel(run);
    std::u32string onLabel;
    float previous = 0.0f;
    const std::u32string characters = Engine::DecodeUtf8(run.Text);
    for (std::size_t i = 0; i < characters.size();) {
        const bool freshLine = onLabel.empty() && lineWidth == 0.0f;
        onLabel.push_back(characters[i]);
        label->SetText(Engine::EncodeUtf8(onLabel));
        const float width = label->GetPreferredWidth();
        lineWidth += width - previous;
        if (lineWidth < maxWidth) {
            previous = width;
            ++i;
            continue;
        }
        if (freshLine) {
            // Wider than a whole line: it stands alone on its line rather
            // than being retried on new lines for ever.
            ++i;
        } else {
            onLabel.pop_back();
            label->SetText(Engine::EncodeUtf8(onLabel));
        }
        // The cursor moves before the next BeginLabel, which reads it for placement. The label
        // being finished keeps the position it got when it was begun.
        NextLine();
        FinishLabel(label, run);
        label = BeginLabel(run);
        onLabel.clear();
        previous = 0.0f;
    }
    FinishLabel(label, run);
}

Engine::Text* RichText::BeginLabel(const TextInfo& run) {
    Engine::SceneObject* object = GetEngine().CreateSceneObject("RichTextLabel");
    PlaceAtCurrentPosition(*object->GetOrAddComponent<Engine::RectTransform>());
    auto* label = object->AddComponent<Engine::Text>();
    label->alignment = Engine::TextAnchor::UpperLeft;
    label->fontSize = run.FontSize;
    label->SetFont(font);
    label->color = run.Color;
    label->raycastTarget = false;
    return label;
}

void RichText::FinishLabel(Engine::Text* label, const TextInfo& run) {
    Engine::SceneObject* object = label->GetSceneObject();
    // A label stays empty when its first character did not fit on a partly filled line, or when a
    // run ends right after a wrap.
    if (label->GetText().empty()) {
        GetEngine().Destroy(object);
        return;
    }
    Engine::RectTransform& rect = *object->GetOrAddComponent<Engine::RectTransform>();
    // The extra 5 is not added to lineWidth, so the next label starts where the measured text
    // ends.
    rect.SetSizeDelta({label->GetPreferredWidth() + 5.0f, label->GetPreferredHeight() + 5.0f});
    MoveUnderContent(rect);
    if (run.UnderLine) CreateLink(label);
}

void RichText::CreateLink(Engine::Text* label) {
    if (!label) return;
    Engine::SceneObject* labelObject = label->GetSceneObject();
    Engine::SceneObject* line = Engine::ObjectCloner::Instantiate(*labelObject, labelObject);
    line->SetName("Underline");
    Engine::RectTransform& rect = *line->GetOrAddComponent<Engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    Engine::Text* underline = line->GetComponent<Engine::Text>();
    underline->SetText("_");
    const float one = underline->GetPreferredWidth();
    // Nearest integer, halves to the even neighbour.
    const double count = one > 0.0f ? std::nearbyint(label->GetPreferredWidth() / one) : 0.0;
    if (count >= 2.0) underline->SetText(std::string(static_cast<std::size_t>(count), '_'));
}

void RichText::AppendObject(Engine::SceneObject& obj) {
    Engine::RectTransform& rect = *obj.GetOrAddComponent<Engine::RectTransform>();
    PlaceAtCurrentPosition(rect);
    MoveUnderContent(rect);
    lineWidth += rect.GetSize().x;
    // The break comes after the object: at 280 of 300, one 50 wide is still placed at 280, and
    // what follows starts a new line.
    if (lineWidth >= maxWidth) NextLine();
}

void RichText::AddContent() {
    AppendText("你好<color=#FF0000>11</color><u>def</u>");
    if (Engine::SceneObject* source = sprite.Get()) AppendObject(*Engine::ObjectCloner::Instantiate(*source));
}

}  // namespace TesselFramework
