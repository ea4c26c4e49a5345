#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "framework/scene/CopiedReferences.h"
#include "framework/ui/Orentation.h"
#include "framework/ui/PageCallback.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class ComponentFields;
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace Engine

namespace TesselFramework {

// Turns the scroll view on its object into a pager: pages are copies of one
// template laid side by side (or stacked, page 0 on top), created lazily
// around the current page. After a drag the view glides to the nearest
// page; a swipe shorter than half a page step is pushed by the sensitivity
// so that it can still turn the page. The view is expected to be one page
// in size. Page events go to `updateFunc` by name: "PageCreate",
// "PageTurn", "UpdatePage" (page object and index), "DragBegin", "DragEnd".
class PageViewEnhance : public Engine::Component,
                        public Engine::IBeginDragHandler,
                        public Engine::IEndDragHandler {
public:
    const char* ClassName() const override { return "PageViewEnhance"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // Fields: "delay", "smooting", "sensitivity".
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;
    void Update() override;

    // Sets up `count` copies of `page`, showing `firstPage` (counted from 1).
    void InitPage(Engine::SceneObject& page, int count, int firstPage, TesselLua::ScriptFunction function);
    // Makes the pages around `page` exist, leaving only the current one active.
    void LayoutNorPage(int page);
    int GetPageCount() const { return maxPageNum; }

    Orentation GetOrentation() const;
    glm::vec2 GetItemAnchorPostion(int index) const;
    void SetPageIndex(int index, int createIndex);
    // Creates page `index` or activates it; nothing outside the pages.
    void IsCreatePage(int index);

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    Engine::Ref<Engine::ScrollRect> rect;
    Engine::Ref<Engine::RectTransform> content;
    int currentPageIndex = -1;
    float targethorizontal = 0.0f;
    bool isDrag = false;
    double startime = 0.0;
    float delay = 0.1f;
    int maxPageNum = 0;
    Engine::Ref<Engine::SceneObject> defPage;
    std::vector<Engine::Ref<Engine::SceneObject>> pageList;
    std::vector<float> posList;
    PageCallback OnPageChanged;
    PageCallback OnPageInit;
    TesselLua::ScriptFunction updateFunc;
    float smooting = 4.0f;
    float smootStartTime = 0.0f;
    bool smootEnd = true;
    float normalizedPosition = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    // How far a short swipe is pushed, in half page steps above 1; read when
    // a drag ends, so set-up never changes it.
    float sensitivity = 1.0f;
    // Half a page step in normalized units.
    float minSensitivity = 0.0f;

private:
    void CreatePageItem(int index);
    void UpdatePosList();
    void OnContentMoved();
    void DeactivateOthers();
    void Notify(const char* event, int index) const;
    float GetAxisPosition() const;
    void SetAxisPosition(float position);
    Engine::ScrollRect& RequireScrollRect() const;
    Engine::RectTransform& RequireContent() const;

    bool m_listening = false;
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
