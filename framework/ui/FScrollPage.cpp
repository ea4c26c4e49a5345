/*
 * Lays items out in a row or column and slides them until one rests on the content's centre, where
 * the anchored position is zero. Both Init overloads lead to LayOut, which fills ScollList and
 * starts the first slide. A press lets Update drag the items; release runs moveBack, which coasts
 * and then hands the nearest item to moveToItem. These routines and the drag move the same rects,
 * so BeginScroll stops both routines first, and sizeUpdata follows each move to keep scale matched
 * to distance.
 */
#include "framework/ui/FScrollPage.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/FScrollItem.h"
#include "framework/ui/IFScrollItem.h"

namespace TesselFramework {

namespace {

constexpr float kSlideSeconds = 0.35f;
constexpr float kCoastSeconds = 0.35f;
constexpr float kMaxDragStep = 60.0f;
constexpr float kTapDistance = 2.0f;

IFScrollItem* ItemOf(const FScollObject& item) {
    Engine::RectTransform* rect = item.rectTransform.Get();
    return rect ? rect->GetSceneObject()->GetComponent<IFScrollItem>() : nullptr;
}

// Raises a flag for the length of a call.
class CallingOut {
public:
    explicit CallingOut(bool& flag) : m_flag(flag) { m_flag = true; }
    // Runs on an exception too; a flag left up would make StopSliding mark a slide instead of
    // stopping it.
    ~CallingOut() { m_flag = false; }
    CallingOut(const CallingOut&) = delete;
    CallingOut& operator=(const CallingOut&) = delete;

private:
    bool& m_flag;
};

int ParseId(const std::string& key) {
    int id = 0;
    const char* end = key.data() + key.size();
    // Parsing must use up the whole key: "12" gives 12 and "-3" gives -3, while "12a", "+1" and
    // numbers too large for an int are rejected.
    const auto [at, error] = std::from_chars(key.data(), end, id);
    if (key.empty() || error != std::errc() || at != end)
        throw Engine::FormatError("FScrollPage: item key '" + key + "' is not a decimal integer");
    return id;
}

}  // namespace

// The item list, the click function and the running routines are not copied, so a copy needs its
// own Init.
std::unique_ptr<Engine::Component> FScrollPage::Clone() const {
    auto copy = std::make_unique<FScrollPage>();
    copy->IsAutoInit = IsAutoInit;
    copy->ContentPos = ContentPos;
    copy->Margin = Margin;
    copy->ScrollSize = ScrollSize;
    copy->SlideType = SlideType;
    copy->SlideCoefficient = SlideCoefficient;
    copy->PicthScale = PicthScale;
    copy->m_content = m_content.CopyFor(*this);
    return copy;
}

void FScrollPage::ReadFields(const Engine::ComponentFields& fields) {
    IsAutoInit = fields.Get("IsAutoInit", IsAutoInit);
    ContentPos = fields.GetVector3("ContentPos", ContentPos);
    // Read as three numbers, of which x and y are kept.
    const glm::vec3 margin = fields.GetVector3("Margin", {Margin, 0.0f});
    Margin = {margin.x, margin.y};
    const glm::vec3 size = fields.GetVector3("ScrollSize", {ScrollSize, 0.0f});
    ScrollSize = {size.x, size.y};
    const int type = fields.Get("SlideType", static_cast<int>(SlideType));
    if (type != 0 && type != 1)
        throw Engine::FormatError("field 'SlideType': " + std::to_string(type) + " is not 0 or 1");
    SlideType = static_cast<FSlideType>(type);
    SlideCoefficient = fields.Get("SlideCoefficient", SlideCoefficient);
    PicthScale = fields.Get("PicthScale", PicthScale);
}

void FScrollPage::Awake() {
    m_content.Resolve(*this);
}

void FScrollPage::Start() {
    // Children are numbered from 0, so this centres the first one.
    if (IsAutoInit) Init(TesselLua::ScriptFunction(), 0);
}

float FScrollPage::FrameTime() const {
    return static_cast<float>(GetEngine().GetTime().deltaTime);
}

void FScrollPage::Init(TesselLua::ScriptFunction function, int defaultId) {
    Engine::RectTransform* content = GetContent();
    if (!content) throw Engine::NullObjectError("FScrollPage: Content is not set");
    std::vector<Placement> placements;
    const auto& children = content->GetSceneObject()->GetChildren();
    for (size_t i = 0; i < children.size(); ++i)
        placements.push_back({children[i]->GetOrAddComponent<Engine::RectTransform>(), static_cast<int>(i)});
    LayOut(std::move(function), defaultId, placements);
}

void FScrollPage::Init(TesselLua::ScriptFunction function, int defaultId,
                       const std::map<std::string, FScrollItem*>& items) {
    if (!GetContent()) throw Engine::NullObjectError("FScrollPage: Content is not set");
    std::vector<Placement> placements;
    // A null item or a bad key throws before LayOut runs, so the previous list stays in use.
    for (const auto& [key, item] : items) {
        if (!item) throw Engine::NullObjectError("FScrollPage: item '" + key + "' is null");
        placements.push_back(
            {item->GetSceneObject()->GetOrAddComponent<Engine::RectTransform>(), ParseId(key)});
    }
    // The map orders keys as text, with "10" before "2", so the ids are sorted as numbers. Equal
    // ids, such as "01" and "1", keep their map order.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const Placement& a, const Placement& b) { return a.id < b.id; });
    LayOut(std::move(function), defaultId, placements);
}

void FScrollPage::LayOut(TesselLua::ScriptFunction function, int defaultId,
                         const std::vector<Placement>& placements) {
    Engine::RectTransform& content = *GetContent();
    ScollList.clear();
    content.SetAnchorMin({0.5f, 0.5f});
    content.SetAnchorMax({0.5f, 0.5f});
    content.SetAnchoredPosition({ContentPos.x, ContentPos.y});
    onClickfun = std::move(function);

    for (size_t i = 0; i < placements.size(); ++i) {
        Engine::RectTransform& rect = *placements[i].rect;
        if (auto* item = rect.GetSceneObject()->GetComponent<IFScrollItem>())
            item->OnScrollInit(this, placements[i].id);
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetSizeDelta(ScrollSize);
        const float k = static_cast<float>(i);
        // With a width of 200 and a margin of 20, items start at x = 0, 220 and 440; a vertical
        // list runs downwards through negative y.
        const glm::vec2 at = SlideType == FSlideType::Horizontal
                                 ? glm::vec2((ScrollSize.x + Margin.x) * k, 0.0f)
                                 : glm::vec2(0.0f, -(ScrollSize.y + Margin.y) * k);
        rect.SetAnchoredPosition(at);
        ScollList.push_back({&rect, placements[i].id, at, at});
        sizeUpdata(ScollList.back());
    }
    if (ScollList.empty()) return;
    // Makes the first slide count as a change, so the default item gets its pitch callback even if
    // it was current before, unless its id is itself -1.
    NowItemID = -1;
    MoveToItemID(defaultId);
}

void FScrollPage::sizeUpdata(const FScollObject& item) const {
    Engine::RectTransform* rect = item.rectTransform.Get();
    if (!rect) return;
    const float step =
        SlideType == FSlideType::Horizontal ? ScrollSize.x + Margin.x : ScrollSize.y + Margin.y;
    const float distance = glm::length(rect->GetAnchoredPosition());
    // With no step every item sits on the centre; only one that was moved off it is "far".
    const float r = step > 0.0f ? std::min(distance / step, 1.0f) : (distance > 0.0f ? 1.0f : 0.0f);
    // With a step of 220 and PicthScale 0.5, an item on the centre is scaled to 1.5, one 110 away
    // to 1.25, and one 220 or more away to 1.
    const float s = 1.0f + (1.0f - r) * PicthScale;
    // z stays 1: a flat rect is not changed by it, and a zero z scale would
    // make its matrix singular, so hit tests could no longer find the item.
    rect->GetTransform()->SetLocalScale({s, s, 1.0f});
}

void FScrollPage::MoveScrollItem(glm::vec2 d) {
    if (d == glm::vec2(0.0f)) return;
    d = glm::clamp(d, glm::vec2(-kMaxDragStep), glm::vec2(kMaxDragStep));
    // A higher SlideCoefficient gives a heavier drag. At 0.1 the factor is 2, so a movement of 10
    // in a 0.02 s frame shifts the items by 20.2; at 1 the factor is 0.2.
    const glm::vec2 step = d * (1.0f - SlideCoefficient + 0.1f) * 2.0f + d * FrameTime();
    for (const FScollObject& item : ScollList) {
        Engine::RectTransform* rect = item.rectTransform.Get();
        if (!rect) continue;
        rect->SetAnchoredPosition(rect->GetAnchoredPosition() + step);
        sizeUpdata(item);
    }
}

void FScrollPage::Update() {
    if (!isScroll) return;
    // The engine's pointer stands for the first touch: while it is held its
    // movement since the last frame drags the items.
    const Engine::Input& input = GetEngine().GetInput();
    if (!input.GetMouseButton()) return;
    const glm::vec2 position = input.GetMousePosition();
    // Stays in the member after release as the starting speed of moveBack; a pointer that rested
    // during the last frame leaves zero, so there is no coasting.
    moveVector = position - mouseVector;
    mouseVector = position;
    if (SlideType == FSlideType::Horizontal)
        moveVector.y = 0.0f;
    else
        moveVector.x = 0.0f;
    MoveScrollItem(moveVector);
}

void FScrollPage::BeginScroll(glm::vec2 at) {
    if (isScroll) return;
    isScroll = true;
    StopRoutine(m_coasting);
    StopSliding();
    moveVector = glm::vec2(0.0f);
    // The first Update measures from the press point; from a zero vector the items would jump by
    // the whole pointer position.
    mouseVector = at;
}

void FScrollPage::EndScroll() {
    // One press can end with both a release and an exit; the first starts the coasting and the
    // second finds nothing to do.
    if (!isScroll) return;
    isScroll = false;
    mouseVector = glm::vec2(0.0f);
    m_coasting = StartRoutine(moveBack());
}

void FScrollPage::OnPointerDown(Engine::PointerEventData& eventData) {
    BeginScroll(eventData.position);
}

void FScrollPage::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    EndScroll();
}

void FScrollPage::OnPointerExit(Engine::PointerEventData& /*eventData*/) {
    EndScroll();
}

void FScrollPage::OnPointerClick(Engine::PointerEventData& eventData) {
    if (glm::distance(eventData.pressPosition, eventData.position) > kTapDistance) return;
    if (!onClickfun.IsNull()) onClickfun.Call();
}

Engine::Routine FScrollPage::moveBack() {
    float elapsed = 0.0f;
    // The speed shrinks by a fixed share per frame. With SlideCoefficient 0.5 that share is 0.175,
    // so 10 becomes 8.25, then about 6.8, and falls below 0.5 after 16 frames unless the time
    // limit comes first.
    while (glm::length(moveVector) >= 0.5f && elapsed < kCoastSeconds) {
        MoveScrollItem(moveVector);
        moveVector = glm::mix(moveVector, glm::vec2(0.0f), 0.1f + 0.15f * SlideCoefficient);
        elapsed += FrameTime();
        co_await Engine::NextFrame{};
    }
    const FScollObject* nearest = nullptr;
    float best = 0.0f;
    for (const FScollObject& item : ScollList) {
        const Engine::RectTransform* rect = item.rectTransform.Get();
        if (!rect) continue;
        const float distance = glm::length(rect->GetAnchoredPosition());
        // On equal distances the item earlier in the list wins.
        if (!nearest || distance < best) {
            nearest = &item;
            best = distance;
        }
    }
    // Does not go through MoveToItemID, which would stop m_coasting, the routine running here.
    if (nearest) StartMoveToItem(nearest->countID);
}

void FScrollPage::MoveToItemID(int id) {
    StopRoutine(m_coasting);
    StartMoveToItem(id);
}

void FScrollPage::StopSliding() {
    // A slide that is calling out to an item cannot be torn down under its
    // own feet: it is told to end once the call returns.
    if (m_slideCallingOut) {
        m_slideSuperseded = true;
        return;
    }
    StopRoutine(m_sliding);
}

void FScrollPage::StartMoveToItem(int id) {
    StopSliding();
    // If the old slide is calling out, its handle is replaced here while it is still alive; it
    // then ends itself through m_slideSuperseded.
    m_sliding = StartRoutine(moveToItem(id));
}

Engine::Routine FScrollPage::moveToItem(int id) {
    if (ScollList.empty()) co_return;
    // A slide starts where the items are, so one that interrupts another
    // (or a drag) still lands its item on the centre.
    for (FScollObject& item : ScollList)
        if (const Engine::RectTransform* rect = item.rectTransform.Get())
            item.postion = item.lastpostion = rect->GetAnchoredPosition();
    // An unknown id falls back to the first item. Among duplicates the last one wins, and the
    // reverse search after the slide picks that same one.
    size_t target = 0;
    for (size_t i = 0; i < ScollList.size(); ++i)
        if (ScollList[i].countID == id) target = i;
    // With items at 0, 220 and 440 and the last as target, the shift is -440 and the end points
    // are -440, -220 and 0.
    const glm::vec2 m = -ScollList[target].postion;
    for (FScollObject& item : ScollList) item.postion += m;

    float t = 0.0f;
    do {
        t += FrameTime();
        // OutBack rises above 1 before settling, so the items run slightly past their end points
        // and come back.
        const float f = BackEaseOut(t, 0.0f, 1.0f, kSlideSeconds);
        for (const FScollObject& item : ScollList) {
            Engine::RectTransform* rect = item.rectTransform.Get();
            if (!rect) continue;
            // Computed from the fixed start point, not from the current position, so rounding does
            // not build up over the frames.
            rect->SetAnchoredPosition(item.lastpostion + m * f);
            sizeUpdata(item);
        }
        co_await Engine::NextFrame{};
    } while (t <= kSlideSeconds);

    for (FScollObject& item : ScollList) item.lastpostion = item.postion;
    // An item that slides back after a short drag is still the current one and gets no second
    // pitch callback.
    if (id != NowItemID) {
        for (auto it = ScollList.rbegin(); it != ScollList.rend(); ++it) {
            if (it->countID != id) continue;
            if (IFScrollItem* item = ItemOf(*it)) {
                // Cleared just before the call, so a mark seen afterwards was set by a move
                // requested from inside OnScrollPitch.
                m_slideSuperseded = false;
                const CallingOut guard(m_slideCallingOut);
                item->OnScrollPitch();
            }
            break;
        }
    }
    // Set after the callback, so code called from OnScrollPitch can still read the previous id.
    NowItemID = id;
    if (m_slideSuperseded) {
        m_slideSuperseded = false;
        co_return;
    }
    co_await Engine::NextFrame{};
}

float FScrollPage::BackEaseOut(float t, float b, float c, float d) {
    return c * Engine::EvaluateEase(Engine::Ease::OutBack, t / d) + b;
}

}  // namespace TesselFramework
