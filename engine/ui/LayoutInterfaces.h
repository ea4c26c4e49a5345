#pragma once

namespace Engine {

// A component that reports sizes to layout. Values below 0 mean "not set"
// (LayoutUtility then uses another element's value or 0). Layout first asks
// every element of a tree to calculate its horizontal input (children
// before parents), then sets horizontal sizes (parents before children),
// then the same vertically, so heights can depend on laid-out widths.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float GetMinWidth() const { return -1.0f; }
    virtual float GetPreferredWidth() const { return -1.0f; }
    virtual float GetFlexibleWidth() const { return -1.0f; }
    virtual float GetMinHeight() const { return -1.0f; }
    virtual float GetPreferredHeight() const { return -1.0f; }
    virtual float GetFlexibleHeight() const { return -1.0f; }
    // Where elements of one object disagree, the highest priority wins.
    virtual int GetLayoutPriority() const { return 0; }
};

// A component that sets rect sizes and positions during layout.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its own rect (runs before the object's other controllers).
class ILayoutSelfController : public ILayoutController {};

// Controls its children's rects.
class ILayoutGroup : public ILayoutController {};

// A child that layout groups leave alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace Engine
