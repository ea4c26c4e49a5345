#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "framework/scene/CopiedReferences.h"
#include "framework/ui/PageCallback.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class ComponentFields;
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace Engine

namespace TesselFramework {

// The older, horizontal pager: its content (given in the scene, laid out by
// a layout group) holds only the pages created so far, in page order, so
// normalized positions refer to the created pages. The view glides towards
// the chosen page for as long as it exists. Events as PageViewEnhance's,
// without "UpdatePage".
class PageView : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IEndDragHandler {
public:
    const char* ClassName() const override { return "PageView"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // Fields: "delay", "smooting".
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;
    void Start() override;
    void Update() override;

    // Sets up `count` copies of `page`, showing `firstPage` (counted from 1).
    void InitPage(Engine::SceneObject& page, int count, int firstPage, TesselLua::ScriptFunction function);
    // Makes the pages around `page` exist.
    void LayoutNorPage(int page);
    int GetPageCount() const { return maxPageNum; }

    void SetPageIndex(int index, int createIndex);
    // Creates page `index` when it is a page not created yet, in page order
    // among the created ones (so in front of the later pages).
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
    int startPage = -1;
    int pageNum = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> pageList;
    std::vector<float> posList;
    PageCallback OnPageChanged;
    PageCallback OnPageInit;
    TesselLua::ScriptFunction updateFunc;
    float smooting = 4.0f;

private:
    void UpdatePosList();
    void SetPosition(float position);
    float GetPosition() const;
    // The place of page `index` among the created pages.
    int RankOf(int index) const;
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
