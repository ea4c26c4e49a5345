/*
 * Lays copies of one page template along a scroll view's axis and moves the view from page to
 * page. InitPage sizes the content, creates the first pages and computes the snap position of each
 * page. A drag then sets the state that Update consumes: OnBeginDrag clears smootEnd, OnEndDrag
 * chooses the page and targethorizontal, and Update glides there until its time is up. While
 * smootEnd is false, OnContentMoved also creates the pages that come into view; when the glide
 * ends, the others are switched off.
 */
#include "framework/ui/PageViewEnhance.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/PagerSupport.h"

namespace TesselFramework {

namespace {

constexpr glm::vec2 kTopLeft{0.0f, 1.0f};

// With anchors and pivot in one corner, page 0 sits at (0, 0), and InitPage can write the
// content's full size as its size delta.
void AnchorTopLeft(Engine::RectTransform& rect) {
    rect.SetAnchorMin(kTopLeft);
    rect.SetAnchorMax(kTopLeft);
    rect.SetPivot(kTopLeft);
}

}  // namespace

// Copies the settings alone. Pages, positions and callbacks start empty, so a clone needs its own
// InitPage; defPage is settled when Awake resolves m_copies.
std::unique_ptr<Engine::Component> PageViewEnhance::Clone() const {
    auto copy = std::make_unique<PageViewEnhance>();
    copy->delay = delay;
    copy->m_copies.Add(*this, defPage, copy->defPage);
    copy->smooting = smooting;
    copy->sensitivity = sensitivity;
    return copy;
}

void PageViewEnhance::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::SceneObject>("defPage",
                                             [this](Engine::SceneObject* target) { defPage = target; });
    delay = fields.Get("delay", delay);
    smooting = fields.Get("smooting", smooting);
    sensitivity = fields.Get("sensitivity", sensitivity);
}

// A missing ScrollRect or content is tolerated here and reported by the Require functions on use.
// The time taken starts the delay that Update waits out.
void PageViewEnhance::Awake() {
    m_copies.Resolve(*this);
    rect = GetSceneObject()->GetComponent<Engine::ScrollRect>();
    content = rect ? rect->GetContent() : nullptr;
    startime = PagerSupport::Now(*GetSceneObject());
}

Engine::ScrollRect& PageViewEnhance::RequireScrollRect() const {
    Engine::ScrollRect* view = rect.Get();
    if (!view)
        throw Engine::NullObjectError("PageViewEnhance '" + GetSceneObject()->GetName() +
                                      "' has no ScrollRect");
    return *view;
}

Engine::RectTransform& PageViewEnhance::RequireContent() const {
    Engine::RectTransform* target = content.Get();
    if (!target)
        throw Engine::NullObjectError("PageViewEnhance '" + GetSceneObject()->GetName() + "' has no content");
    return *target;
}

// A view that scrolls both ways, or no view at all, counts as vertical.
Orentation PageViewEnhance::GetOrentation() const {
    const Engine::ScrollRect* view = rect.Get();
    return view && view->horizontal && !view->vertical ? Orentation::Horizontal : Orentation::Vertical;
}

// With Width 300, page 2 lies at (600, 0); stacked with Height 200, it lies at (0, -400). Negated,
// the same value scrolls the content to that page.
glm::vec2 PageViewEnhance::GetItemAnchorPostion(int index) const {
    const float i = static_cast<float>(index);
    return GetOrentation() == Orentation::Horizontal ? glm::vec2(Width * i, 0.0f)
                                                     : glm::vec2(0.0f, -Height * i);
}

float PageViewEnhance::GetAxisPosition() const {
    const Engine::ScrollRect& view = RequireScrollRect();
    return GetOrentation() == Orentation::Horizontal ? view.GetHorizontalNormalizedPosition()
                                                     : view.GetVerticalNormalizedPosition();
}

void PageViewEnhance::SetAxisPosition(float position) {
    Engine::ScrollRect& view = RequireScrollRect();
    if (GetOrentation() == Orentation::Horizontal)
        view.SetHorizontalNormalizedPosition(position);
    else
        view.SetVerticalNormalizedPosition(position);
}

void PageViewEnhance::Notify(const char* event, int index) const {
    if (updateFunc.IsNull()) return;
    // SetPageIndex sets no upper limit, so an index past the list reaches the script with a null
    // page.
    const bool known = index >= 0 && index < static_cast<int>(pageList.size());
    updateFunc.Call(event, known ? pageList[index].Get() : nullptr, index);
}

void PageViewEnhance::UpdatePosList() {
    const int n = maxPageNum;
    posList.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
    // One page has no step: it sits at 0 and a swipe gets no push.
    if (n <= 1) {
        minSensitivity = 0.0f;
        return;
    }
    const float step = static_cast<float>(n - 1);
    const bool horizontal = GetOrentation() == Orentation::Horizontal;
    // Vertical position 1 is the top, so stacked pages count down. Five pages give 0, 0.25, 0.5,
    // 0.75, 1 sideways and the reverse when stacked; minSensitivity is then 0.125.
    for (int i = 0; i < n; ++i) posList[i] = (horizontal ? static_cast<float>(i) : step - i) / step;
    minSensitivity = 0.5f / step;
}

void PageViewEnhance::CreatePageItem(int index) {
    Engine::SceneObject* page = defPage.Get();
    if (!page)
        throw Engine::NullObjectError("PageViewEnhance '" + GetSceneObject()->GetName() + "' has no page");
    Engine::SceneObject& copy = PagerSupport::CopyPage(*page, RequireContent(), index);
    Engine::RectTransform* pageRect = copy.GetOrAddComponent<Engine::RectTransform>();
    AnchorTopLeft(*pageRect);
    pageRect->SetAnchoredPosition(GetItemAnchorPostion(index));
    // Stored before the event, because Notify looks the page up in pageList.
    pageList[index] = &copy;
    Notify("PageCreate", index);
}

void PageViewEnhance::IsCreatePage(int index) {
    if (index < 0 || index >= maxPageNum || index >= static_cast<int>(pageList.size())) return;
    Engine::SceneObject* page = pageList[index].Get();
    if (!page)
        CreatePageItem(index);
    else if (!page->IsActiveSelf())
        page->SetActive(true);
}

// Pages are switched off, not destroyed, so IsCreatePage can bring them back without another copy.
void PageViewEnhance::DeactivateOthers() {
    for (int i = 0; i < static_cast<int>(pageList.size()); ++i) {
        Engine::SceneObject* page = pageList[i].Get();
        if (page && i != currentPageIndex && page->IsActiveSelf()) page->SetActive(false);
    }
}

void PageViewEnhance::SetPageIndex(int index, int createIndex) {
    index = std::max(index, 0);
    // Choosing the current page again sends "UpdatePage" and ignores createIndex.
    if (index == currentPageIndex) {
        Notify("UpdatePage", currentPageIndex);
        return;
    }
    // Set before the callbacks, so they already see the new page.
    currentPageIndex = index;
    OnPageChanged(index);
    Notify("PageTurn", index);
    IsCreatePage(createIndex);
}

void PageViewEnhance::LayoutNorPage(int page) {
    for (int i = page - 1; i <= page + 1; ++i) IsCreatePage(i);
    // This spares currentPageIndex, not `page`. On the first set-up that is still -1, so the new
    // pages all go inactive until SetPageIndex switches the first one on.
    DeactivateOthers();
}

void PageViewEnhance::InitPage(Engine::SceneObject& page, int count, int firstPage,
                               TesselLua::ScriptFunction function) {
    if (rect && !content) content = rect->GetContent();
    // Both lookups can throw, so they come before the page count, template and function are
    // replaced.
    Engine::RectTransform& target = RequireContent();
    const auto* pageRect = page.GetComponent<Engine::RectTransform>();
    if (!pageRect)
        throw Engine::NullObjectError("page template '" + page.GetName() + "' has no RectTransform");
    maxPageNum = std::max(count, 0);
    defPage = &page;
    updateFunc = std::move(function);
    pageList.resize(pageList.size() + static_cast<size_t>(maxPageNum));

    const glm::vec2 size = pageRect->GetSize();
    Width = size.x;
    Height = size.y;
    AnchorTopLeft(target);
    const float pages = static_cast<float>(maxPageNum);
    // Five pages of 300 by 200 need 1500 by 200 side by side, or 300 by 1000 stacked.
    target.SetSizeDelta(GetOrentation() == Orentation::Horizontal ? glm::vec2(Width * pages, Height)
                                                                  : glm::vec2(Width, Height * pages));

    // A first page past the end shows the last one.
    const int p = std::clamp(firstPage - 1, 0, std::max(maxPageNum - 1, 0));
    LayoutNorPage(p);
    UpdatePosList();
    // Must precede SetPageIndex: PageViewMark adds its toggles on this call and needs them there
    // to mark the first page.
    OnPageInit(count);
    SetPageIndex(p, p);
    target.SetAnchoredPosition(-GetItemAnchorPostion(p));
    if (!m_listening) {
        // Set up once: a second set-up must not make the content report twice.
        m_listening = true;
        // The listener holds a Ref, not `this`, and does nothing once the Ref yields null.
        const Engine::Ref<PageViewEnhance> self = this;
        RequireScrollRect().onValueChanged.AddListener([self](glm::vec2) {
            if (PageViewEnhance* pager = self.Get()) pager->OnContentMoved();
        });
    }
}

void PageViewEnhance::OnContentMoved() {
    if (smootEnd || !content) return;
    const glm::vec2 at = content->GetAnchoredPosition();
    const bool horizontal = GetOrentation() == Orentation::Horizontal;
    const float length = horizontal ? Width : Height;
    if (length <= 0.0f) return;
    // With Width 300 and the content at -450, q is 1, so pages 1 and 2, the two in view, are made.
    const int q = static_cast<int>(std::floor(std::abs((horizontal ? at.x : at.y) / length)));
    IsCreatePage(q);
    IsCreatePage(q + 1);
}

void PageViewEnhance::OnBeginDrag(Engine::PointerEventData&) {
    if (!rect) return;
    smootEnd = false;
    isDrag = true;
    // Kept so that OnEndDrag can measure how far the swipe went.
    normalizedPosition = GetAxisPosition();
    if (!updateFunc.IsNull()) updateFunc.Call("DragBegin");
}

void PageViewEnhance::OnEndDrag(Engine::PointerEventData&) {
    if (!rect || posList.empty()) {
        isDrag = false;
        return;
    }
    float position = GetAxisPosition();
    // With five pages and sensitivity 1.5 the push is 0.0625: a swipe from 0.25 to 0.32 becomes
    // 0.3825, nearer to 0.5, and turns the page. Sensitivity 1 adds nothing.
    if (std::abs(position - normalizedPosition) < minSensitivity) {
        const float push = minSensitivity * (sensitivity - 1.0f);
        position += position > normalizedPosition ? push : -push;
    }
    const int page = PagerSupport::Nearest(posList, position);
    // Done first so that "PageTurn" carries an existing, active page. The next call prepares the
    // one beyond: going from 2 to 3 makes 4.
    IsCreatePage(page);
    SetPageIndex(page, page < currentPageIndex ? page - 1 : page + 1);
    targethorizontal = posList[page];
    smootStartTime = 0.0f;
    smootEnd = false;
    isDrag = false;
    if (!updateFunc.IsNull()) updateFunc.Call("DragEnd");
}

void PageViewEnhance::Update() {
    if (PagerSupport::Now(*GetSceneObject()) - startime < delay || isDrag || smootEnd || !rect) return;
    const float dt = static_cast<float>(GetEngine().GetTime().deltaTime);
    smootStartTime += dt;
    // The clamp keeps a long frame from overshooting. At smooting 4, a frame of 0.02 s covers 8%
    // of the remaining distance.
    SetAxisPosition(glm::mix(GetAxisPosition(), targethorizontal, std::clamp(dt * smooting, 0.0f, 1.0f)));
    // The glide lasts 1 / smooting seconds, 0.25 at the default 4.
    if (smootStartTime * smooting < 1.0f) return;
    // Set before the final move, so OnContentMoved ignores it. That move is needed because
    // blending approaches the target without having to reach it.
    smootEnd = true;
    if (content) content->SetAnchoredPosition(-GetItemAnchorPostion(currentPageIndex));
    DeactivateOthers();
}

}  // namespace TesselFramework
