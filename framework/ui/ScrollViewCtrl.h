#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/ItemSortMap.h"

namespace Engine {
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace TesselFramework {

// A scroll view whose "Viewport/Content" carries a horizontal or vertical
// layout group that places the items; this component keeps the content's
// length in step with the items it adds and removes, keeps their order and
// scrolls to an item. Items are kept in the content's child order, so the
// content should hold nothing else.
class ScrollViewCtrl : public Engine::Component {
public:
    ScrollViewCtrl() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "ScrollViewCtrl"; }
    void Awake() override;

    void AddItem(Engine::SceneObject& item);
    void AddItem(Engine::SceneObject& item, int index);
    // Objects not in the list are ignored.
    void RemoveItem(Engine::SceneObject* item);
    void RemoveLastItem();
    void RemoveAllItems();
    // Orders the items by key, highest first.
    void RefreshScrollView();
    const std::shared_ptr<ItemSortMap>& GetSortMap() const { return itemSortMap; }
    void ScrollToIndex(int index, float seconds);
    void SetViewSize(glm::vec2 size);
    glm::vec2 GetViewSize() const;

    int GetItemCount() const { return static_cast<int>(itemList.size()); }
    Engine::SceneObject* GetItem(int index) const;

    Engine::Ref<Engine::SceneObject> content;
    bool Herizontal = false;
    glm::vec2 paddingSize{0.0f};
    std::vector<Engine::Ref<Engine::SceneObject>> itemList;
    std::shared_ptr<ItemSortMap> itemSortMap = std::make_shared<ItemSortMap>();
    Engine::Ref<Engine::HorizontalOrVerticalLayoutGroup> layoutGroup;
    Engine::Ref<Engine::RectTransform> scrollViewRect;

private:
    Engine::RectTransform& ContentRect() const;
    float GetItemAdditonalLen() const;
    float AxisLength(const Engine::RectTransform& rect) const;
    void GrowContent(float delta);
    void AddItemToContent(Engine::SceneObject& item);
    void ReSetScrollItem(std::size_t from);
};

}  // namespace TesselFramework
