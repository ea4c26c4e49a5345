#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ui/IFScrollItem.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

class FScrollPage;

// An item of a carousel: presses on it drag the carousel, and a tap
// reports to scripts. A tap on an item that is not centred first slides it
// to the centre; its click comes right after its pitch callback then.
class FScrollItem : public Engine::Component,
                    public IFScrollItem,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler {
public:
    FScrollItem() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "FScrollItem"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FScrollItem>(); }

    void BingOnClickFun(TesselLua::ScriptFunction function) { onClickFun = std::move(function); }
    void BingOnScrollPitchFun(TesselLua::ScriptFunction function) { onScrollPitchFun = std::move(function); }

    void OnScrollInit(FScrollPage* page, int id) override;
    // Clicks when centred; otherwise waits for the pitch. Nothing without a carousel.
    void OnScrollClick() override;
    void OnScrollPitch() override;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    FScrollPage* GetScrollPage() const { return scrollPage.Get(); }

    Engine::Ref<FScrollPage> scrollPage;
    int ItemID = 0;
    glm::vec2 lastPointer{0.0f};
    bool onClickOther = false;
    TesselLua::ScriptFunction onClickFun;
    TesselLua::ScriptFunction onScrollPitchFun;

private:
    void CallClick() const;
};

}  // namespace TesselFramework
