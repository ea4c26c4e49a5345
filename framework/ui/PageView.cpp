/*
 * Runs a horizontal pager that creates its pages on demand by copying one template. InitPage
 * creates the first page and its neighbours; later, a drag that ends on the outermost created page
 * can create the one beyond it. OnEndDrag relies on the created pages forming an unbroken run of
 * pageNum pages from startPage, with posList holding the normalized scroll position of each, so
 * list position k stands for page startPage + k. It picks the target from that list, and Update
 * eases the view towards it while no drag is on.
 */
#include "framework/ui/PageView.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/PagerSupport.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> PageView::Clone() const {
    auto copy = std::make_unique<PageView>();
    copy->delay = delay;
    // The page reference is handed to m_copies instead of being assigned here; Awake resolves it.
    copy->m_copies.Add(*this, defPage, copy->defPage);
    copy->smooting = smooting;
    return copy;
}

void PageView::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::SceneObject>("defPage",
                                             [this](Engine::SceneObject* target) { defPage = target; });
    delay = fields.Get("delay", delay);
    smooting = fields.Get("smooting", smooting);
}

// Taken at creation as well as on the first frame, so a script may set the
// pager up right after adding it.
void PageView::Awake() {
    m_copies.Resolve(*this);
    rect = GetSceneObject()->GetComponent<Engine::ScrollRect>();
}

void PageView::Start() {
    rect = GetSceneObject()->GetComponent<Engine::ScrollRect>();
    startime = PagerSupport::Now(*GetSceneObject());
}

float PageView::GetPosition() const {
    const Engine::ScrollRect* view = rect.Get();
    return view ? view->GetHorizontalNormalizedPosition() : 0.0f;
}

void PageView::SetPosition(float position) {
    if (Engine::ScrollRect* view = rect.Get()) view->SetHorizontalNormalizedPosition(position);
}

// Counts the created pages before index: with pages 2, 3 and 4 created, page 4 has rank 2.
int PageView::RankOf(int index) const {
    int rank = 0;
    for (int i = 0; i < index && i < static_cast<int>(pageList.size()); ++i)
        if (pageList[i]) ++rank;
    return rank;
}

void PageView::UpdatePosList() {
    posList.assign(static_cast<size_t>(pageNum), 0.0f);
    if (pageNum <= 1) return;
    // Even steps from 0 to 1: three pages give 0, 0.5 and 1. A single page keeps 0 and never gets
    // here, where it would divide by zero.
    for (int k = 0; k < pageNum; ++k) posList[k] = static_cast<float>(k) / static_cast<float>(pageNum - 1);
}

void PageView::IsCreatePage(int index) {
    if (index < 0 || index >= maxPageNum || index >= static_cast<int>(pageList.size()) || pageList[index])
        return;
    Engine::SceneObject* page = defPage.Get();
    if (!page) throw Engine::NullObjectError("PageView '" + GetSceneObject()->GetName() + "' has no page");
    Engine::RectTransform* parent = content.Get();
    if (!parent)
        throw Engine::NullObjectError("PageView '" + GetSceneObject()->GetName() + "' has no content");
    Engine::SceneObject& copy = PagerSupport::CopyPage(*page, *parent, index);
    copy.GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    // Kept in page order whichever side it joins, so list position k is the
    // k-th created page.
    copy.SetSiblingIndex(RankOf(index));
    if (startPage == -1 || startPage > index) startPage = index;
    ++pageNum;
    pageList[index] = &copy;
    // Laid out now, so normalized positions already count the new page.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    UpdatePosList();
    // Called last, so the script finds the page in place and the positions up to date.
    if (!updateFunc.IsNull()) updateFunc.Call("PageCreate", &copy, index);
}

void PageView::SetPageIndex(int index, int createIndex) {
    index = std::max(index, 0);
    // Repeating the current page ends here: no PageTurn is sent and createIndex is not looked at.
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    OnPageChanged(index);
    if (!updateFunc.IsNull()) {
        const bool known = index < static_cast<int>(pageList.size());
        updateFunc.Call("PageTurn", known ? pageList[index].Get() : nullptr, index);
    }
    IsCreatePage(createIndex);
}

void PageView::LayoutNorPage(int page) {
    for (int i = page - 1; i <= page + 1; ++i) IsCreatePage(i);
}

void PageView::InitPage(Engine::SceneObject& page, int count, int firstPage,
                        TesselLua::ScriptFunction function) {
    maxPageNum = std::max(count, 0);
    defPage = &page;
    updateFunc = std::move(function);
    pageList.resize(pageList.size() + static_cast<size_t>(maxPageNum));
    // A first page past the end shows the last one.
    const int p = std::clamp(firstPage - 1, 0, std::max(maxPageNum - 1, 0));
    const int before = pageNum;
    LayoutNorPage(p);
    OnPageInit(count);
    const int created = pageNum - before;
    // Three new pages mean p has a neighbour on each side and sits at 0.5; two with p >= 1 mean p
    // is the last page and sits at 1. With 5 pages and firstPage 9, p is 4, pages 3 and 4 are
    // created and the view goes to 1.
    if (created == 3) {
        targethorizontal = 0.5f;
        SetPosition(0.5f);
    } else if (p >= 1 && created == 2) {
        targethorizontal = 1.0f;
        SetPosition(1.0f);
    }
    SetPageIndex(p, p);
}

void PageView::OnBeginDrag(Engine::PointerEventData&) {
    isDrag = true;
    if (!updateFunc.IsNull()) updateFunc.Call("DragBegin");
}

void PageView::OnEndDrag(Engine::PointerEventData&) {
    const int k = PagerSupport::Nearest(posList, GetPosition());
    if (k >= 0) {
        const int first = startPage;
        // The front of the run, with an earlier page left to create: with pages 2 to 4, ending on
        // page 2 creates page 1. Page 2 then has rank 1 among four, so the target becomes 1/3.
        if (k == 0 && first >= 1) {
            const int created = pageNum;
            SetPageIndex(first, first - 1);
            const int at = RankOf(first);
            targethorizontal = posList[at];
            // The previous page went in front: jump with it so the page in
            // view stays where it was.
            if (pageNum != created) SetPosition(targethorizontal);
        } else if (k == pageNum - 1) {
            const int last = startPage + pageNum - 1;
            SetPageIndex(last, last + 1);
            // Read after SetPageIndex, which may have added a page and respaced the list: with
            // three pages, position 2 goes from 1 to 2/3.
            targethorizontal = posList[k];
        } else {
            const int chosen = k + std::max(startPage, 0);
            SetPageIndex(chosen, chosen);
            targethorizontal = posList[k];
        }
    }
    isDrag = false;
    if (!updateFunc.IsNull()) updateFunc.Call("DragEnd");
}

void PageView::Update() {
    if (PagerSupport::Now(*GetSceneObject()) - startime < delay || isDrag || posList.empty()) return;
    const float dt = static_cast<float>(GetEngine().GetTime().deltaTime);
    // Covers a share of the remaining way each frame, so the view slows as it nears the target;
    // the clamp keeps a long frame from overshooting.
    SetPosition(glm::mix(GetPosition(), targethorizontal, std::clamp(dt * smooting, 0.0f, 1.0f)));
}

}  // namespace TesselFramework
