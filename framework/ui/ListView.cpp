/*
 * Lays the items of a scroll view one after another along one axis and scrolls among them, at once
 * or easing over several frames. Awake finds the scroll view and InitList measures its content.
 * From then on contentSize is the running total that places the next item and sets the content's
 * length. The smooth scroll calls just store a target, which Update approaches until it arrives or
 * a drag ends it. Items are held by references that turn null when their object is destroyed
 * elsewhere, so loops skip such entries.
 */
#include "framework/ui/ListView.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace TesselFramework {

namespace {

constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr double kCloseGapSeconds = 0.5;

// Puts anchors and pivot on one corner, so an anchored position counts from the content's
// top-left: x grows to the right and going down is negative y.
void AnchorTopLeft(Engine::RectTransform& rect) {
    rect.SetAnchorMin(kTopLeft);
    rect.SetAnchorMax(kTopLeft);
    rect.SetPivot(kTopLeft);
}

Engine::RectTransform& RectOf(Engine::SceneObject& item) {
    auto* rect = item.GetComponent<Engine::RectTransform>();
    if (!rect) throw Engine::NullObjectError("list item '" + item.GetName() + "' has no RectTransform");
    return *rect;
}

}  // namespace

// Copies the settings alone. The scroll view and items belong to the original; the copy finds its
// own scroll view in Awake.
std::unique_ptr<Engine::Component> ListView::Clone() const {
    auto copy = std::make_unique<ListView>();
    copy->smooting = smooting;
    copy->paddingTop = paddingTop;
    copy->paddingLeft = paddingLeft;
    return copy;
}

void ListView::ReadFields(const Engine::ComponentFields& fields) {
    smooting = fields.Get("smooting", smooting);
    paddingTop = fields.Get("paddingTop", paddingTop);
    paddingLeft = fields.Get("paddingLeft", paddingLeft);
}

void ListView::Awake() {
    Engine::TweenManager::Of(GetEngine()).Init(true, true, Engine::LogBehaviour::ErrorsOnly);
    scrollRect = GetSceneObject()->GetComponent<Engine::ScrollRect>();
    InitList();
}

Engine::ScrollRect& ListView::RequireScrollRect() const {
    Engine::ScrollRect* view = scrollRect.Get();
    if (!view)
        throw Engine::NullObjectError("ListView '" + GetSceneObject()->GetName() + "' has no ScrollRect");
    return *view;
}

Engine::RectTransform& ListView::RequireContent() const {
    Engine::RectTransform* rect = content.Get();
    if (!rect) throw Engine::NullObjectError("ListView '" + GetSceneObject()->GetName() + "' has no content");
    return *rect;
}

void ListView::InitList() {
    // Added before its scroll view was set up, the list waits for a later call.
    Engine::ScrollRect* view = scrollRect.Get();
    content = view ? view->GetContent() : nullptr;
    Engine::RectTransform* rect = content.Get();
    if (!rect) return;
    AnchorTopLeft(*rect);
    const glm::vec2 size = rect->GetSize();
    // CalculateContentSize changes one axis and takes the other from here, so the cross size must
    // be measured before the first item.
    Width = size.x;
    Height = size.y;
}

Orentation ListView::GetOrentation() const {
    const Engine::ScrollRect* view = scrollRect.Get();
    return view && !view->vertical ? Orentation::Horizontal : Orentation::Vertical;
}

float ListView::LengthOf(const Engine::RectTransform& rect) const {
    const glm::vec2 size = rect.GetSize();
    return GetOrentation() == Orentation::Vertical ? size.y : size.x;
}

// Where the next item goes: contentSize is the end of what is laid out so far. With items 100 high
// and paddingTop 10, the first is at y 0 and the second at -110.
glm::vec2 ListView::GetItemAnchorPostion() const {
    if (GetOrentation() == Orentation::Vertical) return {paddingLeft, -contentSize};
    return {contentSize, -paddingTop};
}

void ListView::CalculateContentSize() {
    Engine::RectTransform& rect = RequireContent();
    if (GetOrentation() == Orentation::Vertical) {
        rect.SetSizeDelta({Width, contentSize});
        Height = contentSize;
    } else {
        rect.SetSizeDelta({contentSize, Height});
        Width = contentSize;
    }
}

void ListView::AddItem(Engine::SceneObject& item) {
    Engine::RectTransform& parent = RequireContent();
    Engine::RectTransform& rect = RectOf(item);
    item.SetParent(parent.GetSceneObject());
    AnchorTopLeft(rect);
    // The position must be read before contentSize grows, or the item would land one place too
    // far.
    rect.SetAnchoredPosition(GetItemAnchorPostion());
    contentSize += LengthOf(rect) + (GetOrentation() == Orentation::Vertical ? paddingTop : paddingLeft);
    CalculateContentSize();
    contentList.emplace_back(&rect);
}

void ListView::AddTextItem(Engine::SceneObject& item) {
    const Engine::Text* label = item.GetComponentInChildren<Engine::Text>();
    if (!label) return;
    Engine::RectTransform& rect = RectOf(item);
    const glm::vec2 size = rect.GetSize();
    // Sized before AddItem, which takes the item's length from its rect. The side padding comes
    // off the other axis.
    if (GetOrentation() == Orentation::Vertical)
        rect.SetSizeDelta({size.x - paddingLeft, label->GetPreferredHeight()});
    else
        rect.SetSizeDelta({label->GetPreferredWidth(), size.y - paddingTop});
    AddItem(item);
}

void ListView::RemoveItem(int index) {
    if (index < 0 || index >= GetLength()) return;
    Engine::RectTransform* removed = contentList[index].Get();
    contentList.erase(contentList.begin() + index);
    if (!removed) return;  // destroyed by someone else: nothing left to close
    const float length = LengthOf(*removed);
    const bool vertical = GetOrentation() == Orentation::Vertical;
    Engine::TweenManager& tweens = Engine::TweenManager::Of(GetEngine());
    for (std::size_t i = index; i < contentList.size(); ++i) {
        Engine::RectTransform* rect = contentList[i].Get();
        if (!rect) continue;
        // Closing up means a larger y in a vertical list and a smaller x in a horizontal one:
        // after a 100 high item goes, one at y -200 moves to -100.
        const glm::vec2 at =
            rect->GetAnchoredPosition() + (vertical ? glm::vec2(0, length) : glm::vec2(-length, 0));
        rect->SetAnchoredPosition(at);
        const glm::vec3 local = rect->GetTransform()->GetLocalPosition();
        tweens.LocalMove(rect->GetSceneObject(), {at.x, at.y, local.z}, kCloseGapSeconds);
    }
    contentSize -= length;
    CalculateContentSize();
    GetEngine().Destroy(removed->GetSceneObject());
}

void ListView::ResetList() {
    for (const auto& item : contentList)
        if (Engine::RectTransform* rect = item.Get()) GetEngine().Destroy(rect->GetSceneObject());
    contentList.clear();
    contentSize = 0.0f;
    CalculateContentSize();
}

// Restarts the clock, so a new target replaces one still being approached. The target is a
// normalized position on either axis, whatever the field's name.
void ListView::StartSmoothScroll(float target) {
    targethorizontal = target;
    smootStartTime = 0.0f;
    smootEnd = false;
}

void ListView::ScrollToTop() {
    // Vertical positions run from 1 at the top to 0 at the bottom, horizontal ones from 0 at the
    // left to 1 at the right.
    StartSmoothScroll(GetOrentation() == Orentation::Vertical ? 1.0f : 0.0f);
}

void ListView::ScrollToBottom() {
    StartSmoothScroll(GetOrentation() == Orentation::Vertical ? 0.0f : 1.0f);
}

void ListView::ScrollToIndex(int index) {
    if (index < 0 || index >= GetLength()) return;
    const Engine::RectTransform* first = contentList.front().Get();
    const Engine::RectTransform* last = contentList.back().Get();
    const Engine::RectTransform* item = contentList[index].Get();
    if (!first || !last || !item) return;
    const bool vertical = GetOrentation() == Orentation::Vertical;
    const int axis = vertical ? 1 : 0;
    const float span = std::abs(last->GetAnchoredPosition()[axis] - first->GetAnchoredPosition()[axis]);
    const float at = item->GetAnchoredPosition()[axis];
    // A list whose items share one position (a single item) scrolls to its start.
    if (span == 0.0f) return ScrollToTop();
    // Maps the first item to the start and the last to the end. Vertical items at 0, -100 and -200
    // give a span of 200, so index 1 scrolls to -100 / 200 + 1 = 0.5. Horizontal items already
    // count up from 0 and need no shift.
    StartSmoothScroll(vertical ? at / span + 1.0f : at / span);
}

float ListView::GetScrollPosition() const {
    const Engine::ScrollRect& view = RequireScrollRect();
    return GetOrentation() == Orentation::Vertical ? view.GetVerticalNormalizedPosition()
                                                   : view.GetHorizontalNormalizedPosition();
}

void ListView::ScrollToPosition(float position) {
    Engine::ScrollRect& view = RequireScrollRect();
    if (GetOrentation() == Orentation::Vertical)
        view.SetVerticalNormalizedPosition(position);
    else
        view.SetHorizontalNormalizedPosition(position);
}

void ListView::Update() {
    if (isDrag || smootEnd || !scrollRect) return;
    smootStartTime += static_cast<float>(GetEngine().GetTime().deltaTime);
    // The default smooting of 2 ends the scroll after 0.5 seconds. Each frame blends from the
    // current position, and once t reaches 1 the blend lands exactly on the target.
    const float t = smootStartTime * smooting;
    ScrollToPosition(glm::mix(GetScrollPosition(), targethorizontal, glm::clamp(t, 0.0f, 1.0f)));
    if (t >= 1.0f) smootEnd = true;
}

void ListView::OnBeginDrag(Engine::PointerEventData&) {
    isDrag = true;
}

void ListView::OnEndDrag(Engine::PointerEventData&) {
    isDrag = false;
    // Drops the smooth scroll the drag interrupted; otherwise Update would resume it and pull the
    // list away from where the user left it.
    smootEnd = true;
}

void ListView::CenterElements() {
    Engine::ScrollRect& view = RequireScrollRect();
    Engine::RectTransform& rect = RequireContent();
    const auto* own = GetSceneObject()->GetComponent<Engine::RectTransform>();
    if (!own) return;
    const float viewLength = LengthOf(*own);
    if (contentSize >= viewLength) return;
    view.movementType = Engine::ScrollRect::MovementType::Clamped;
    const bool vertical = GetOrentation() == Orentation::Vertical;
    const glm::vec2 size = rect.GetSizeDelta();
    rect.SetSizeDelta(vertical ? glm::vec2(size.x, viewLength) : glm::vec2(viewLength, size.y));
    // Half the free length goes in front: without paddings, a view of 500 and three items of 100
    // leave 200, so the items start at 100, 200 and 300.
    float offset = (viewLength - contentSize) * 0.5f;
    for (const auto& item : contentList) {
        Engine::RectTransform* itemRect = item.Get();
        if (!itemRect) continue;
        const glm::vec2 at = itemRect->GetAnchoredPosition();
        itemRect->SetAnchoredPosition(vertical ? glm::vec2(at.x, -offset) : glm::vec2(offset, at.y));
        offset += LengthOf(*itemRect);
    }
}

// Also null when the item's object has been destroyed but its entry is still in the list.
Engine::SceneObject* ListView::GetItem(int index) const {
    if (index < 0 || index >= GetLength()) return nullptr;
    const Engine::RectTransform* rect = contentList[index].Get();
    return rect ? rect->GetSceneObject() : nullptr;
}

}  // namespace TesselFramework
