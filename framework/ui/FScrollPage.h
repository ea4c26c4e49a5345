#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/FScollObject.h"
#include "framework/ui/FSlideType.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

class FScrollItem;

// A carousel of equally sized items that a finger drags: the items move
// themselves (no scroll view), the one nearest the centre grows by
// PicthScale, and a release coasts briefly, then slides every item with a
// back-ease so the nearest one lands exactly on the centre (0, 0) of
// Content. Pointer movement counts in screen pixels.
class FScrollPage : public Engine::Component,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler,
                    public Engine::IPointerExitHandler,
                    public Engine::IPointerClickHandler {
public:
    const char* ClassName() const override { return "FScrollPage"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // Fields: "IsAutoInit", "ContentPos" ([x, y, z]), "Margin", "ScrollSize"
    // ([x, y]), "SlideType" (0, 1), "SlideCoefficient", "PicthScale".
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;
    void Start() override;
    void Update() override;

    // Lays Content's children out as items with ids by child index, then
    // slides to `defaultId`. Raises NullObjectError without a Content.
    void Init(TesselLua::ScriptFunction function, int defaultId);
    // The same with the given items, whose keys (decimal integers, else
    // FormatError) are their ids; laid out in ascending id order.
    void Init(TesselLua::ScriptFunction function, int defaultId,
              const std::map<std::string, FScrollItem*>& items);
    // Stops coasting and any running slide, then slides `id` to the centre.
    void MoveToItemID(int id);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    // The back-ease of a slide: c * g(t / d) + b, g overshooting to about
    // 1.1 before settling at 1; g is 0 before the start.
    static float BackEaseOut(float t, float b, float c, float d);

    Engine::RectTransform* GetContent() const { return m_content.Get(); }
    void SetContent(Engine::RectTransform* content) { m_content.Set(content); }

    bool IsAutoInit = true;
    glm::vec3 ContentPos{0.0f};
    glm::vec2 Margin{0.0f};
    glm::vec2 ScrollSize{0.0f};
    FSlideType SlideType = FSlideType::Horizontal;
    float SlideCoefficient = 0.0f;
    float PicthScale = 0.0f;
    std::vector<FScollObject> ScollList;
    bool isScroll = false;
    glm::vec2 moveVector{0.0f};
    glm::vec2 mouseVector{0.0f};
    int NowItemID = -1;
    TesselLua::ScriptFunction onClickfun;

private:
    struct Placement {
        Engine::RectTransform* rect;
        int id;
    };
    void LayOut(TesselLua::ScriptFunction function, int defaultId, const std::vector<Placement>& placements);
    void sizeUpdata(const FScollObject& item) const;
    void MoveScrollItem(glm::vec2 d);
    void BeginScroll(glm::vec2 at);
    void EndScroll();
    void StopSliding();
    void StartMoveToItem(int id);
    Engine::Routine moveBack();
    Engine::Routine moveToItem(int id);
    float FrameTime() const;

    Engine::ComponentLink<Engine::RectTransform> m_content;
    Engine::RoutineHandle m_coasting;
    Engine::RoutineHandle m_sliding;
    bool m_slideCallingOut = false;
    bool m_slideSuperseded = false;
};

}  // namespace TesselFramework
