/*
 * Makes a finite set of items scroll endlessly by moving items from one end of the strip to the
 * other. Init gathers the content's children and layout components and subscribes to the scroll
 * view. The first scroll event with two usable items measures their pitch and turns the layout
 * off, and from then on OnScroll checks each item against limits around the scroll object's
 * origin. Pitch, margins and item count are fixed from then on, so items added later are not
 * wrapped.
 */
#include "framework/ui/UI_InfiniteScroll.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace TesselFramework {

namespace {

// An index outside the children is ignored, so empty content is left as it is.
void MakeFirstChild(Engine::SceneObject& parent, int index) {
    const auto& children = parent.GetChildren();
    if (index >= 0 && index < static_cast<int>(children.size()))
        children[static_cast<size_t>(index)]->SetAsFirstSibling();
}

void MakeLastChild(Engine::SceneObject& parent, int index) {
    const auto& children = parent.GetChildren();
    if (index >= 0 && index < static_cast<int>(children.size()))
        children[static_cast<size_t>(index)]->SetAsLastSibling();
}

}  // namespace

std::unique_ptr<Engine::Component> UI_InfiniteScroll::Clone() const {
    auto copy = std::make_unique<UI_InfiniteScroll>();
    // Only the setting is copied. Items, references and measurements belong to one content object,
    // and the copy gathers its own in Init.
    copy->InitByUser = InitByUser;
    return copy;
}

void UI_InfiniteScroll::ReadFields(const Engine::ComponentFields& fields) {
    InitByUser = fields.Get("InitByUser", InitByUser);
}

void UI_InfiniteScroll::Start() {
    // With InitByUser set, nothing happens until a script calls Init.
    if (!InitByUser) Init();
}

// Call it once per component: each call appends the content's children to items and adds another
// listener to the scroll view.
void UI_InfiniteScroll::Init() {
    auto* scroll = GetSceneObject()->GetComponent<Engine::ScrollRect>();
    if (!scroll) {
        Engine::Console::Instance().Error("UI_InfiniteScroll => No ScrollRect component found");
        return;
    }
    _scrollRect = scroll;
    scroll->onValueChanged.AddListener([self = Engine::Ref<UI_InfiniteScroll>(this)](glm::vec2 pos) {
        if (UI_InfiniteScroll* live = self.Get()) live->OnScroll(pos);
    });
    // Any limit on the movement would stop the view at the content's edges, while the strip has to
    // run past them.
    scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;

    Engine::RectTransform* content = scroll->GetContent();
    Engine::SceneObject* contentObject = content ? content->GetSceneObject() : nullptr;
    if (contentObject) {
        for (const auto& child : contentObject->GetChildren()) {
            auto* rect = child->GetComponent<Engine::RectTransform>();
            // Wrapping works on anchored positions, so a child without a RectTransform is given
            // one.
            if (!rect) rect = child->AddComponent<Engine::RectTransform>();
            items.emplace_back(rect);
        }
        _verticalLayoutGroup = contentObject->GetComponent<Engine::VerticalLayoutGroup>();
        _horizontalLayoutGroup = contentObject->GetComponent<Engine::HorizontalLayoutGroup>();
        _gridLayoutGroup = contentObject->GetComponent<Engine::GridLayoutGroup>();
        _contentSizeFitter = contentObject->GetComponent<Engine::ContentSizeFitter>();
    }

    _isHorizontal = scroll->horizontal;
    _isVertical = scroll->vertical;
    if (_isHorizontal && _isVertical)
        Engine::Console::Instance().Error(
            "UI_InfiniteScroll doesn't support scrolling in both directions, plase choose one");
    // Equals the number of items gathered above; multiplied by the pitch it gives the strip
    // length.
    _itemCount = contentObject ? static_cast<int>(contentObject->GetChildren().size()) : 0;
}

// Needs at least two live items; OnScroll checks this before calling. The pitch must be read
// before the layout components are switched off, as it comes from the positions they gave.
void UI_InfiniteScroll::DisableGridComponents() {
    // The view may report its first change before the frame's layout pass
    // has placed the items: lay the content out now, so the pitch is real.
    if (Engine::RectTransform* content = _scrollRect.Get() ? _scrollRect->GetContent() : nullptr)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const Engine::RectTransform* first = items[0].Get();
    const Engine::RectTransform* second = items[1].Get();
    if (_isVertical) {
        // Items at y -50 and -150 give a pitch of 100; with five items the strip is 500 long and
        // the margin is 250, half of it on either side of the origin.
        _recordOffsetY = first->GetAnchoredPosition().y - second->GetAnchoredPosition().y;
        _disableMarginY = _recordOffsetY * static_cast<float>(_itemCount) * 0.5f;
    }
    if (_isHorizontal) {
        // Subtracted the other way round from y, because x grows to the right while y falls down
        // the list: both pitches are positive in a layout running right or down.
        _recordOffsetX = second->GetAnchoredPosition().x - first->GetAnchoredPosition().x;
        _disableMarginX = _recordOffsetX * static_cast<float>(_itemCount) * 0.5f;
    }
    // A layout group left on would put the items back in their slots at its next rebuild and undo
    // the wrapping.
    if (auto* group = _verticalLayoutGroup.Get()) group->SetEnabled(false);
    if (auto* group = _horizontalLayoutGroup.Get()) group->SetEnabled(false);
    if (auto* fitter = _contentSizeFitter.Get()) fitter->SetEnabled(false);
    if (auto* group = _gridLayoutGroup.Get()) group->SetEnabled(false);
    _hasDisabledGridComponents = true;
}

// Anchored positions do not change when the content scrolls, so they cannot tell how far out an
// item is. Going through world space includes the content's movement.
glm::vec2 UI_InfiniteScroll::InScrollSpace(const Engine::RectTransform& item) const {
    const glm::mat4 toLocal = glm::inverse(GetTransform()->GetLocalToWorldMatrix());
    const glm::vec4 local = toLocal * glm::vec4(item.GetTransform()->GetPosition(), 1.0f);
    return {local.x, local.y};
}

void UI_InfiniteScroll::OnScroll(glm::vec2 /*pos*/) {
    // The pitch comes from the first two items: with fewer (or with either
    // gone) there is nothing to wrap.
    if (items.size() < 2 || !items[0].Get() || !items[1].Get()) return;
    if (!_hasDisabledGridComponents) DisableGridComponents();
    Engine::RectTransform* content = _scrollRect.Get() ? _scrollRect->GetContent() : nullptr;
    Engine::SceneObject* contentObject = content ? content->GetSceneObject() : nullptr;
    const float count = static_cast<float>(_itemCount);

    // Moves the item by `shift`, then reorders the content's children.
    const auto wrap = [&](Engine::RectTransform& item, glm::vec2 shift, bool toFront) {
        _newAnchoredPosition = item.GetAnchoredPosition() + shift;
        item.SetAnchoredPosition(_newAnchoredPosition);
        if (!contentObject) return;
        if (toFront)
            MakeFirstChild(*contentObject, _itemCount - 1);
        else
            MakeLastChild(*contentObject, 0);
    };

    // The loop runs over items rather than the content's children, because wrap reorders the
    // children while it runs.
    for (const auto& ref : items) {
        Engine::RectTransform* item = ref.Get();
        if (!item) continue;
        if (_isHorizontal) {
            const glm::vec2 p = InScrollSpace(*item);
            if (p.x > _disableMarginX + _treshold)
                wrap(*item, {-count * _recordOffsetX, 0.0f}, true);
            else if (p.x < -_disableMarginX)
                wrap(*item, {count * _recordOffsetX, 0.0f}, false);
        }
        if (_isVertical) {
            const glm::vec2 p = InScrollSpace(*item);
            // With a pitch of 100, five items and a margin of 250, an item at y 351 passes the
            // limit of 350 and moves by -500 to -149. One at -251 moves to 249. Both land well
            // inside the opposite limit, so the next event does not send them straight back.
            if (p.y > _disableMarginY + _treshold)
                wrap(*item, {0.0f, -count * _recordOffsetY}, true);
            else if (p.y < -_disableMarginY)
                wrap(*item, {0.0f, count * _recordOffsetY}, false);
        }
    }
}

}  // namespace TesselFramework
