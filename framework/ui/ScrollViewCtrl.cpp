/*
 * Keeps a list of items parallel to the children of the content object and adjusts the content's
 * length by hand on each add or remove. Awake picks the axis, finds the content and layout group
 * and sets the starting length; the other methods build on that state. Adding and removing both go
 * through GetItemAdditonalLen and GrowContent, while ReSetScrollItem brings sibling indices and
 * sort keys back in line with the list.
 */
#include "framework/ui/ScrollViewCtrl.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace TesselFramework {

namespace {

// Throws instead of returning null, so callers can use the reference without a check.
Engine::RectTransform& RectOf(const Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) throw Engine::NullObjectError("'" + object.GetName() + "' has no RectTransform");
    return *rect;
}

}  // namespace

void ScrollViewCtrl::Awake() {
    Engine::SceneObject* own = GetSceneObject();
    scrollViewRect = own->GetOrAddComponent<Engine::RectTransform>();
    content = own->FindChild("Viewport/Content");
    if (const auto* view = own->GetComponent<Engine::ScrollRect>()) Herizontal = view->horizontal;
    // Without the child, Awake ends quietly here; the error comes later, when a method calls
    // ContentRect.
    if (!content) return;
    Engine::RectTransform& rect = ContentRect();
    const glm::vec2 viewSize = scrollViewRect->GetSize();
    // The scrolling axis starts at 0, since each added item contributes its own length, and the
    // other axis takes the view's size.
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, Herizontal ? 0.0f : viewSize.x);
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, Herizontal ? viewSize.y : 0.0f);
    if (Herizontal)
        layoutGroup = content->GetComponent<Engine::HorizontalLayoutGroup>();
    else
        layoutGroup = content->GetComponent<Engine::VerticalLayoutGroup>();
    if (const Engine::HorizontalOrVerticalLayoutGroup* group = layoutGroup.Get())
        paddingSize = {static_cast<float>(group->padding.Horizontal()),
                       static_cast<float>(group->padding.Vertical())};
}

Engine::RectTransform& ScrollViewCtrl::ContentRect() const {
    Engine::SceneObject* object = content.Get();
    if (!object)
        throw Engine::NullObjectError("ScrollViewCtrl '" + GetSceneObject()->GetName() +
                                      "' has no Viewport/Content child");
    return RectOf(*object);
}

float ScrollViewCtrl::AxisLength(const Engine::RectTransform& rect) const {
    const glm::vec2 size = rect.GetSize();
    return Herizontal ? size.x : size.y;
}

// The first item brings the padding and each later one the spacing. With padding 20, spacing 10
// and items 100 long, the first adds 120 and the second 110, giving 230. The result depends on
// whether the list is empty, so call order matters: adding asks before the item is listed,
// removing asks after it is erased.
float ScrollViewCtrl::GetItemAdditonalLen() const {
    if (!itemList.empty()) return layoutGroup ? layoutGroup->spacing : 0.0f;
    return Herizontal ? paddingSize.x : paddingSize.y;
}

// A negative delta shrinks the content.
void ScrollViewCtrl::GrowContent(float delta) {
    Engine::RectTransform& rect = ContentRect();
    const auto axis =
        Herizontal ? Engine::RectTransform::Axis::Horizontal : Engine::RectTransform::Axis::Vertical;
    rect.SetSizeWithCurrentAnchors(axis, AxisLength(rect) + delta);
}

void ScrollViewCtrl::AddItemToContent(Engine::SceneObject& item) {
    Engine::RectTransform& parent = ContentRect();
    const float extra = GetItemAdditonalLen();
    item.SetParent(parent.GetSceneObject());
    GrowContent(AxisLength(RectOf(item)) + extra);
}

void ScrollViewCtrl::AddItem(Engine::SceneObject& item) {
    AddItemToContent(item);
    // Parenting appended it, so its sibling index is already the item count.
    itemSortMap->Set(item, GetItemCount());
    itemList.emplace_back(&item);
}

void ScrollViewCtrl::AddItem(Engine::SceneObject& item, int index) {
    AddItemToContent(item);
    // The item count itself is a valid position, so an index past the end appends and a negative
    // one inserts at the front.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, GetItemCount()));
    itemList.insert(itemList.begin() + static_cast<std::ptrdiff_t>(at), &item);
    itemSortMap->Set(item, static_cast<int>(at));
    ReSetScrollItem(at);
}

// Items before `from` are left alone, as an insertion or removal only shifts those after it.
// Entries whose object is gone are skipped but still take up a position.
void ScrollViewCtrl::ReSetScrollItem(std::size_t from) {
    for (std::size_t p = from; p < itemList.size(); ++p) {
        Engine::SceneObject* item = itemList[p].Get();
        if (!item) continue;
        item->SetSiblingIndex(static_cast<int>(p));
        itemSortMap->Set(*item, static_cast<int>(p));
    }
}

void ScrollViewCtrl::RemoveItem(Engine::SceneObject* item) {
    const auto found = std::find(itemList.begin(), itemList.end(), item);
    if (!item || found == itemList.end()) return;
    const auto from = static_cast<std::size_t>(found - itemList.begin());
    // Erased before GrowContent asks for the extra length, so removing the sole remaining item
    // takes off the padding and not the spacing, mirroring how it was added.
    itemList.erase(found);
    // Measured while the object still exists, ahead of Destroy.
    const float length = AxisLength(RectOf(*item));
    GetEngine().Destroy(item);
    GrowContent(-(length + GetItemAdditonalLen()));
    ReSetScrollItem(from);
}

void ScrollViewCtrl::RemoveLastItem() {
    if (!itemList.empty()) RemoveItem(itemList.back().Get());
}

void ScrollViewCtrl::RemoveAllItems() {
    // Takes off the whole current length, leaving 0, so that the next item added counts the
    // padding again.
    GrowContent(-AxisLength(ContentRect()));
    for (const auto& item : itemList)
        if (Engine::SceneObject* object = item.Get()) GetEngine().Destroy(object);
    itemList.clear();
}

// Items with equal keys keep their relative order. Keys 1, 3, 2 for A, B, C give B, C, A, after
// which ReSetScrollItem overwrites the keys with the positions 0, 1, 2. Wanted keys therefore have
// to be set anew before each call.
void ScrollViewCtrl::RefreshScrollView() {
    std::stable_sort(itemList.begin(), itemList.end(), [this](const auto& a, const auto& b) {
        return itemSortMap->Get(a.Get()) > itemSortMap->Get(b.Get());
    });
    ReSetScrollItem(0);
}

void ScrollViewCtrl::ScrollToIndex(int index, float seconds) {
    if (itemList.empty()) return;
    index = std::clamp(index, 0, GetItemCount() - 1);
    Engine::RectTransform& rect = ContentRect();
    const float contentLength = AxisLength(rect);
    const float viewLength = AxisLength(*scrollViewRect);
    float before = 0.0f;
    for (int p = 1; p < index; ++p)
        if (const Engine::SceneObject* item = itemList[p].Get()) before += AxisLength(RectOf(*item));
    // When less than a view's length remains after `before`, the target is capped. With content
    // 500 and view 200, a `before` of 250 is used as it is, while 400 leaves only 100 and gives
    // 300. Content shorter than the view gives 0.
    const float target =
        viewLength <= contentLength - before ? before : std::max(0.0f, contentLength - viewLength);
    const glm::vec3 end = Herizontal ? glm::vec3(target, 0, 0) : glm::vec3(0, target, 0);
    Engine::TweenManager::Of(GetEngine()).LocalMove(content.Get(), end, seconds);
}

// Only the content's cross axis follows the view; its length along the scrolling axis belongs to
// the items and is kept.
void ScrollViewCtrl::SetViewSize(glm::vec2 size) {
    scrollViewRect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
    scrollViewRect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
    if (!content) return;
    Engine::RectTransform& rect = ContentRect();
    const auto across =
        Herizontal ? Engine::RectTransform::Axis::Vertical : Engine::RectTransform::Axis::Horizontal;
    rect.SetSizeWithCurrentAnchors(across, Herizontal ? size.y : size.x);
}

glm::vec2 ScrollViewCtrl::GetViewSize() const {
    return scrollViewRect->GetSize();
}

// Returns null for an index out of range, and also when the listed object no longer exists.
Engine::SceneObject* ScrollViewCtrl::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return itemList[index].Get();
}

}  // namespace TesselFramework
