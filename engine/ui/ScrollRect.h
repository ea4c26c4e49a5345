#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class ComponentFields;
class RectTransform;
class Scrollbar;

// A scroll view: dragging moves the content rect inside the viewport (the
// scroll view's own rect when no viewport is set) along the enabled axes.
// Past the edges, Elastic stretches with resistance and springs back,
// Clamped stops, Unrestricted goes anywhere. On release the content keeps
// moving with inertia, slowing by decelerationRate per second. The
// normalized position is 0 at the left/bottom edge and 1 at the right/top
// one. onValueChanged (with the normalized position) is raised once in a
// frame's late pass when the content or its bounds moved. Time is unscaled.
// The scroll wheel moves the content by its turn × scrollSensitivity, held
// at the edges as a drag is. Scroll bars follow the content in the late
// pass, and moving a bar moves the content; AutoHide bars are shown only
// while the content overflows the view on their axis, and
// AutoHideAndExpandViewport bars also give their band back to the viewport
// (a child of the scroll view, driven to fill it except for the bands of the
// bars shown: the vertical bar's at the right, the horizontal one's at the
// bottom, each the bar's thickness plus its spacing).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

    const char* ClassName() const override { return "ScrollRect"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: "horizontal", "vertical", "movementType", "elasticity",
    // "inertia", "decelerationRate", "scrollSensitivity", "horizontalScrollbar",
    // "verticalScrollbar", "horizontalScrollbarVisibility",
    // "verticalScrollbarVisibility", "horizontalScrollbarSpacing",
    // "verticalScrollbarSpacing".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    Signal<glm::vec2> onValueChanged;

    RectTransform* GetContent() const { return m_content.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* GetViewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    // The viewport, or the scroll view's own rect.
    RectTransform* GetViewRect() const;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    // Gap between the viewport and an expanding bar's band.
    float horizontalScrollbarSpacing = 0.0f;
    float verticalScrollbarSpacing = 0.0f;

    Scrollbar* GetHorizontalScrollbar() const { return m_bars[0].Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar) { SetScrollbar(bar, 0); }
    Scrollbar* GetVerticalScrollbar() const { return m_bars[1].Get(); }
    void SetVerticalScrollbar(Scrollbar* bar) { SetScrollbar(bar, 1); }

    glm::vec2 GetVelocity() const { return m_velocity; }
    void SetVelocity(glm::vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return m_dragging; }

    glm::vec2 GetNormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // Wheel up shows more of the top; on a view that scrolls one way only,
    // down and right both go forward (down or right).
    void OnScroll(PointerEventData& eventData) override;

protected:
    // Rectangles in the view's local space.
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    // Called each time the view moves its content itself (drag, inertia,
    // edge correction, normalized position); returning true says the
    // content's children changed, so layout and bounds are redone at once.
    virtual bool UpdateItems(const Bounds& /*viewBounds*/, const Bounds& /*contentBounds*/) { return false; }
    // How far the content, moved by delta, must go back to meet the view's
    // edges (0 on an axis it may leave open).
    virtual glm::vec2 CalculateOffset(glm::vec2 delta) const;
    // How far content dragged `overStretching` past an edge moves.
    virtual float RubberDelta(float overStretching, float viewSize) const;
    // Moves the content together with the positions that drags and the
    // velocity measure from, so a shift is invisible to the mechanics.
    void ShiftContent(glm::vec2 delta);
    // Takes the current bounds and position as the last reported ones.
    void RememberCurrentState();
    void CopySettingsTo(ScrollRect& copy) const;
    void UpdateBounds();
    // UpdateBounds, then the item update with its relayout.
    void UpdateBoundsAndItems();

private:
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPosition(float value, int axis);
    bool Active() const;
    void SetScrollbar(Scrollbar* bar, int axis);
    // Makes a bar's changes move the content (once per bar).
    void ListenTo(Scrollbar* bar, int axis);
    ScrollbarVisibility Visibility(int axis) const;
    // Shows or hides the auto-hiding bars and drives an expanding viewport.
    void UpdateScrollbarVisibility();
    // The bars' size and value from the content and view.
    void UpdateScrollbars();
    // The content's rect in the view's space, as it is.
    Bounds RawContentBounds() const;

    ComponentLink<RectTransform> m_content;
    ComponentLink<RectTransform> m_viewport;
    ComponentLink<Scrollbar> m_bars[2];
    Ref<Scrollbar> m_listened[2];
    glm::vec2 m_velocity{0.0f};
    bool m_dragging = false;
    glm::vec2 m_pointerStartLocal{0.0f};
    glm::vec2 m_contentStartPosition{0.0f};
    Bounds m_viewBounds;
    Bounds m_contentBounds;
    Bounds m_prevViewBounds;
    Bounds m_prevContentBounds;
    glm::vec2 m_prevPosition{0.0f};
    bool m_hasPrevious = false;
};

}  // namespace Engine
