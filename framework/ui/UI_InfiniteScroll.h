#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class ComponentFields;
class ContentSizeFitter;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace Engine

namespace TesselFramework {

// Turns the scroll view on its own object into an endless strip: the view
// scrolls without bound and an item that has gone far enough out on one side
// is moved a strip length to the other, so the same few objects pass by
// again and again. It creates, fills and destroys nothing; the item set is
// the content's children when Init runs. The first scroll event switches
// the content's layout components off, keeping the positions they gave.
class UI_InfiniteScroll : public Engine::Component {
public:
    const char* ClassName() const override { return "UI_InfiniteScroll"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // Fields: "InitByUser".
    void ReadFields(const Engine::ComponentFields& fields);
    // The automatic Init waits for Start, so a script that adds the
    // component can still set InitByUser in the same frame.
    void Start() override;

    void Init();
    // The scroll view's value-changed handler; the position is not used.
    void OnScroll(glm::vec2 pos);

    bool InitByUser = false;

private:
    void DisableGridComponents();
    // The item's world position in the scroll view object's local space.
    glm::vec2 InScrollSpace(const Engine::RectTransform& item) const;

    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::Ref<Engine::ContentSizeFitter> _contentSizeFitter;
    Engine::Ref<Engine::VerticalLayoutGroup> _verticalLayoutGroup;
    Engine::Ref<Engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
    Engine::Ref<Engine::GridLayoutGroup> _gridLayoutGroup;
    bool _isVertical = false;
    bool _isHorizontal = false;
    float _disableMarginX = 0.0f;
    float _disableMarginY = 0.0f;
    bool _hasDisabledGridComponents = false;
    std::vector<Engine::Ref<Engine::RectTransform>> items;
    glm::vec2 _newAnchoredPosition{0.0f};
    float _treshold = 100.0f;
    int _itemCount = 0;
    float _recordOffsetX = 0.0f;
    float _recordOffsetY = 0.0f;
};

}  // namespace TesselFramework
