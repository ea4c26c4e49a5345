/*
 * Passes presses on an item to its FScrollPage and tells taps from drags by the distance between
 * press and release. A tap on an item that is not current sets onClickOther, and OnScrollPitch
 * delivers the click when the page's slide arrives.
 */
#include "framework/ui/FScrollItem.h"

#include <glm/geometric.hpp>

#include "engine/ui/PointerEventData.h"
#include "framework/ui/FScrollPage.h"

namespace TesselFramework {

namespace {
constexpr float kTapDistance = 2.0f;
}

void FScrollItem::OnScrollInit(FScrollPage* page, int id) {
    scrollPage = page;
    ItemID = id;
}

void FScrollItem::CallClick() const {
    if (!onClickFun.IsNull()) onClickFun.Call(ItemID);
}

void FScrollItem::OnScrollClick() {
    const FScrollPage* page = scrollPage.Get();
    if (!page) return;
    if (page->NowItemID == ItemID)
        CallClick();
    else
        onClickOther = true;
}

void FScrollItem::OnScrollPitch() {
    if (!onScrollPitchFun.IsNull()) onScrollPitchFun.Call(ItemID);
    if (!onClickOther) return;
    // Lowered before the call, so a callback that leads to another pitch does not get the same
    // click twice.
    onClickOther = false;
    CallClick();
}

void FScrollItem::OnPointerDown(Engine::PointerEventData& eventData) {
    if (FScrollPage* page = scrollPage.Get(); page && !page->isScroll) page->OnPointerDown(eventData);
    lastPointer = eventData.position;
}

void FScrollItem::OnPointerUp(Engine::PointerEventData& eventData) {
    FScrollPage* page = scrollPage.Get();
    if (!page) return;
    // The release starts the page's coasting; for a tap, MoveToItemID below stops it again.
    if (page->isScroll) page->OnPointerUp(eventData);
    if (glm::distance(eventData.position, lastPointer) > kTapDistance) return;
    OnScrollClick();
    // The click callback may have taken the carousel away.
    if (FScrollPage* still = scrollPage.Get()) still->MoveToItemID(ItemID);
}

}  // namespace TesselFramework
