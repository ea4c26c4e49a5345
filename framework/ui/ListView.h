#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ui/Orentation.h"

namespace Engine {
class ComponentFields;
class RectTransform;
class ScrollRect;
class SceneObject;
}  // namespace Engine

namespace TesselFramework {

// A scroll view whose content it lays out itself: items one after the other
// from the top (vertical) or the left (horizontal), each followed by a fixed
// gap. Meant for lists short enough to exist all at once. It needs a
// ScrollRect with a content on its own object; the orientation is
// horizontal only when the scroll view does not scroll vertically.
class ListView : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IEndDragHandler {
public:
    const char* ClassName() const override { return "ListView"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // "smooting", "paddingTop", "paddingLeft"; the scroll view and its
    // content are found when the list wakes.
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;
    void Update() override;

    void InitList();
    // Appends an item (an object with a rect) after the last one.
    void AddItem(Engine::SceneObject& item);
    // Sizes an item to its text label's preferred length first; objects
    // without a label are ignored.
    void AddTextItem(Engine::SceneObject& item);
    // Closes the gap an item leaves; indexes outside the list are ignored.
    void RemoveItem(int index);
    void ResetList();

    void ScrollToTop();
    void ScrollToBottom();
    void ScrollToIndex(int index);
    float GetScrollPosition() const;
    void ScrollToPosition(float position);
    // Centres a list shorter than the view, packing its items without gaps.
    void CenterElements();
    int GetLength() const { return static_cast<int>(contentList.size()); }
    // Null outside the list.
    Engine::SceneObject* GetItem(int index) const;

    Orentation GetOrentation() const;
    glm::vec2 GetItemAnchorPostion() const;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> content;
    std::vector<Engine::Ref<Engine::RectTransform>> contentList;
    float contentSize = 0.0f;
    float smooting = 2.0f;
    float paddingTop = 0.0f;
    float paddingLeft = 0.0f;
    float smootStartTime = 0.0f;
    bool smootEnd = true;
    float targethorizontal = -1.0f;
    bool isDrag = false;
    float Width = 0.0f;
    float Height = 0.0f;

private:
    Engine::ScrollRect& RequireScrollRect() const;
    Engine::RectTransform& RequireContent() const;
    void CalculateContentSize();
    void StartSmoothScroll(float target);
    // Length of a rect along the list's axis.
    float LengthOf(const Engine::RectTransform& rect) const;
};

}  // namespace TesselFramework
