// Script surface of the user-interface toolkit: rect transforms, canvases,
// graphics, widgets with their state, layout, and the event system with its
// pointer event data. Enumerations cross as their numbers (see docs/ui.md).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using namespace Engine;
using TesselLua::Bind;
using TesselLua::ScriptState;

// Turns a pointer argument from a script into the reference that the toolkit's free functions
// take. The check happens before the dereference, so a null argument becomes an error that names
// the parameter: Required(rect, "rect") on null throws "rect is null".
template <class T>
T& Required(T* object, const char* what) {
    if (!object) throw NullObjectError(std::string(what) + " is null");
    return *object;
}

// Class tables for the toolkit's free-function groups.
struct RectTransformUtilityClass {};
// Like the struct above, an empty tag: it gives Bind a distinct type to attach a table of static
// functions to, and no instance of it is made here.
struct LayoutUtilityClass {};

// Shared by the horizontal and vertical scroll bar setters of ScrollRect, so both accept the same
// range and report the same error. The throw comes before the caller's assignment, so a bad number
// leaves the old mode in place: 2 is converted, while 3 and -1 raise ArgumentError.
ScrollRect::ScrollbarVisibility VisibilityOf(int mode) {
    if (mode < 0 || mode > 2) throw ArgumentError("scroll bar visibility must be 0, 1 or 2");
    return static_cast<ScrollRect::ScrollbarVisibility>(mode);
}

// Copies the fixed array of four corners into a vector, keeping the order, for both the world and
// the local corner methods. The result is a snapshot: changing it does not move the rectangle.
std::vector<glm::vec3> Corners(const std::array<glm::vec3, 4>& corners) {
    return {corners.begin(), corners.end()};
}

// Binds the rectangle and canvas types together with the screen-point helpers. Properties given
// only a getter, such as rectSize or isRootCanvas, are read-only for scripts.
void BindGeometry(ScriptState& state) {
    // The rectangle is read as two values, rectPosition (its minimum corner) and rectSize; neither
    // can be written, so scripts change it through the anchors, offsets, sizeDelta or the two
    // sizing methods. Of returns null for a null object instead of raising an error, unlike the
    // helpers that go through Required.
    Bind<RectTransform>(state, "Engine.RectTransform")
        .Base<Component>()
        .Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::GetAnchoredPosition,
                  &RectTransform::SetAnchoredPosition)
        .Property("anchoredPosition3D", &RectTransform::GetAnchoredPosition3D,
                  &RectTransform::SetAnchoredPosition3D)
        .Property("offsetMin", &RectTransform::GetOffsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::GetOffsetMax, &RectTransform::SetOffsetMax)
        .Property("rectPosition", [](const RectTransform& r) { return RectMin(r.GetRect()); })
        .Property("rectSize", &RectTransform::GetSize)
        .Method("GetWorldCorners", [](const RectTransform& r) { return Corners(r.GetWorldCorners()); })
        .Method("GetLocalCorners", [](const RectTransform& r) { return Corners(r.GetLocalCorners()); })
        .Method("SetSizeWithCurrentAnchors",
                [](RectTransform& r, int axis, float size) {
                    // The comparison folds the number to 0 or 1 before the cast, so no range check
                    // is needed: 0 selects axis 0, and 1, 5 or -1 all select axis 1.
                    r.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis != 0), size);
                })
        .Method("SetInsetAndSizeFromParentEdge",
                [](RectTransform& r, int edge, float inset, float size) {
                    // A static_cast to an enumeration does not check its value, so the range is
                    // tested first: edge 3 passes, edge 4 raises ArgumentError and the rectangle
                    // stays as it was.
                    if (edge < 0 || edge > 3) throw ArgumentError("edge must be 0 to 3");
                    r.SetInsetAndSizeFromParentEdge(static_cast<RectTransform::Edge>(edge), inset, size);
                })
        .Static("Of",
                [](SceneObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; });

    // Camera and scale go through the canvas's own setters, while sortingOrder is a plain field
    // and is assigned directly. ForceUpdateCanvases takes no canvas: it asks the UiSystem of the
    // engine that is current at the time of the call to rebuild its layouts.
    Bind<Canvas>(state, "Engine.Canvas")
        .Base<Component>()
        .Property(
            "renderMode", [](const Canvas& c) { return static_cast<int>(c.GetRenderMode()); },
            [](Canvas& c, int mode) {
                // The upper bound has to follow Canvas::RenderMode. If the enumeration grows, this
                // limit and its message must change too, or scripts cannot select the new mode.
                if (mode < 0 || mode > 2) throw ArgumentError("renderMode must be 0, 1 or 2");
                c.SetRenderMode(static_cast<Canvas::RenderMode>(mode));
            })
        .Property("scaleFactor", &Canvas::GetScaleFactor, &Canvas::SetScaleFactor)
        .Property("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera)
        .Property(
            "sortingOrder", [](const Canvas& c) { return c.sortingOrder; },
            [](Canvas& c, int v) { c.sortingOrder = v; })
        .Property("isRootCanvas", &Canvas::IsRootCanvas)
        .Property("rootCanvas", &Canvas::GetRootCanvas)
        .Static("ForceUpdateCanvases",
                [] { Engine::Engine::Current().GetSystem<UiSystem>().RebuildLayouts(); });

    // Adds no members of its own; the table gives scripts the type and what it inherits from
    // Component.
    Bind<GraphicRaycaster>(state, "Engine.GraphicRaycaster").Base<Component>();

    // Both functions take the rectangle as an ordinary first argument, because the table stands
    // for free functions and has no object to call them on.
    Bind<RectTransformUtilityClass>(state, "Engine.RectTransformUtility")
        .Static("RectangleContainsScreenPoint",
                [](RectTransform* rect, glm::vec2 screen) {
                    // Raises NullObjectError for a null rectangle rather than answering false, so
                    // a missing object is not mistaken for a point outside.
                    return RectTransformUtility::RectangleContainsScreenPoint(Required(rect, "rect"), screen);
                })
        .Static("ScreenPointToLocalPointInRectangle", [](RectTransform* rect, glm::vec2 screen) {
            // The toolkit reports its result as a bool plus an output argument; the lines below
            // fold the two into one optional value for the script.
            glm::vec2 local(0.0f);
            const bool hit = RectTransformUtility::ScreenPointToLocalPointInRectangle(Required(rect, "rect"),
                                                                                      screen, local);
            // On failure the local point is dropped and an empty optional is returned. Returning
            // the zero vector instead would look the same as a hit exactly at the local origin.
            return hit ? std::optional<glm::vec2>(local) : std::nullopt;
        });
}

// Binds the drawable types. Graphic comes first because Image and Text name it as their base and
// take color, raycastTarget, rectTransform and canvas from it.
void BindGraphics(ScriptState& state) {
    // color and raycastTarget are public fields, so lambdas stand in for the getter and setter
    // methods that other properties pass by pointer. The setters are plain assignments and call
    // nothing else on the graphic.
    Bind<Graphic>(state, "Engine.Graphic")
        .Base<Component>()
        .Property(
            "color", [](const Graphic& g) { return g.color; }, [](Graphic& g, glm::vec4 c) { g.color = c; })
        .Property(
            "raycastTarget", [](const Graphic& g) { return g.raycastTarget; },
            [](Graphic& g, bool on) { g.raycastTarget = on; })
        .Property("rectTransform", &Graphic::GetRectTransform)
        .Property("canvas", &Graphic::GetCanvas);

    // The sprite is handed over as a shared_ptr, taken by value and moved into SetSprite, which
    // avoids one extra reference count change. hasSprite answers whether one is set without
    // passing the sprite itself to the script.
    Bind<Image>(state, "Engine.Image")
        .Base<Graphic>()
        .Property(
            "type", [](const Image& i) { return static_cast<int>(i.type); },
            [](Image& i, int type) {
                // Accepts 0, 1, 2 and 3. The check runs before the assignment, so an image keeps
                // its current type when a script passes 4 or -1.
                if (type < 0 || type > 3) throw ArgumentError("type must be 0 to 3");
                i.type = static_cast<Image::Type>(type);
            })
        .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Property(
            "preserveAspect", [](const Image& i) { return i.preserveAspect; },
            [](Image& i, bool on) { i.preserveAspect = on; })
        .Property("hasSprite", [](const Image& i) { return i.GetSprite() != nullptr; })
        .Property(
            "sprite", [](const Image& i) { return i.GetSprite(); },
            [](Image& i, std::shared_ptr<Engine::Sprite> sprite) { i.SetSprite(std::move(sprite)); })
        .Property("preferredWidth", &Image::GetPreferredWidth)
        .Property("preferredHeight", &Image::GetPreferredHeight);

    // Gives scripts a type for the value of Text's font property. A font derives from Object
    // rather than Component, so it is not something attached to a scene object, and its family
    // name can only be read.
    Bind<Engine::Font>(state, "Engine.Font")
        .Base<Engine::Object>()
        .Property("familyName", &Engine::Font::GetFamilyName);

    // Text and font go through SetText and SetFont, whereas size, style, alignment, spacing and
    // the rich text switch are written straight to fields. Keep that split when adding a property:
    // a field write skips whatever a setter method does. The text getter is a lambda with a
    // deduced return type, so it returns a copy and not a reference into the component.
    Bind<Text>(state, "Engine.Text")
        .Base<Graphic>()
        .Property(
            "text", [](const Text& t) { return t.GetText(); },
            [](Text& t, const std::string& s) { t.SetText(s); })
        .Property(
            "fontSize", [](const Text& t) { return t.fontSize; },
            [](Text& t, int size) { t.fontSize = size; })
        .Property(
            "fontStyle", [](const Text& t) { return static_cast<int>(t.fontStyle); },
            [](Text& t, int style) {
                // Style 3 is the last accepted number; 4 raises ArgumentError and leaves the
                // former style.
                if (style < 0 || style > 3) throw ArgumentError("fontStyle must be 0 to 3");
                t.fontStyle = static_cast<FontStyle>(style);
            })
        .Property(
            "alignment", [](const Text& t) { return static_cast<int>(t.alignment); },
            [](Text& t, int anchor) {
                // TextAnchor is also used by childAlignment of LayoutGroup, which repeats this 0
                // to 8 check. A change to the enumeration has to be made in both places.
                if (anchor < 0 || anchor > 8) throw ArgumentError("alignment must be 0 to 8");
                t.alignment = static_cast<TextAnchor>(anchor);
            })
        .Property(
            "lineSpacing", [](const Text& t) { return t.lineSpacing; },
            [](Text& t, float v) { t.lineSpacing = v; })
        .Property(
            "supportRichText", [](const Text& t) { return t.supportRichText; },
            [](Text& t, bool on) { t.supportRichText = on; })
        .Property("hasFont", [](const Text& t) { return t.GetFont() != nullptr; })
        .Property(
            "font", [](const Text& t) { return t.GetFont(); },
            [](Text& t, std::shared_ptr<Engine::Font> font) { t.SetFont(std::move(font)); })
        .Property("preferredWidth", &Text::GetPreferredWidth)
        .Property("preferredHeight", &Text::GetPreferredHeight)
        .Method("MeasureWidth", &Text::MeasureWidth);
}

// Binds the interactive widgets. Selectable comes before the widgets that name it as their base;
// ToggleGroup and ScrollRect derive from Component directly and so have no interactable property.
void BindWidgets(ScriptState& state) {
    // interactable is the raw switch stored on the widget, while IsInteractable calls the widget's
    // own method. A script should not assume that the two agree, since only the first is a plain
    // read of the field.
    Bind<Selectable>(state, "Engine.Selectable")
        .Base<Component>()
        .Property(
            "interactable", [](const Selectable& s) { return s.interactable; },
            [](Selectable& s, bool on) { s.interactable = on; })
        .Property("targetGraphic", &Selectable::GetTargetGraphic, &Selectable::SetTargetGraphic)
        .Method("IsInteractable", &Selectable::IsInteractable);

    // Has no members beyond those of Selectable, but its own table lets scripts name the type.
    Bind<Button>(state, "Engine.Button").Base<Selectable>();

    // Assigning isOn goes through SetIsOn; the variant that does not notify is a separate method,
    // so a script picks one by the way it writes the value. Slider, Scrollbar, Dropdown and
    // InputField follow the same pattern.
    Bind<Toggle>(state, "Engine.Toggle")
        .Base<Selectable>()
        .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
        .Property("group", &Toggle::GetGroup, &Toggle::SetGroup)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);

    // ActiveToggles hands the script a list, while AnyTogglesOn answers the yes or no question
    // alone. allowSwitchOff is a direct field write, so changing it does not by itself touch the
    // toggles.
    Bind<ToggleGroup>(state, "Engine.ToggleGroup")
        .Base<Component>()
        .Property(
            "allowSwitchOff", [](const ToggleGroup& g) { return g.allowSwitchOff; },
            [](ToggleGroup& g, bool on) { g.allowSwitchOff = on; })
        .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
        .Method("ActiveToggles", &ToggleGroup::ActiveToggles)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);

    // value and normalizedValue are two views of one slider, each with its own setter, and both
    // depend on minValue and maxValue. A script that sets up a slider should therefore set the
    // limits first and the value after them.
    Bind<Slider>(state, "Engine.Slider")
        .Base<Selectable>()
        .Property("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::GetWholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::GetValue, &Slider::SetValue)
        .Property("normalizedValue", &Slider::GetNormalizedValue, &Slider::SetNormalizedValue)
        .Property(
            "direction", [](const Slider& s) { return static_cast<int>(s.GetDirection()); },
            [](Slider& s, int direction) {
                // Checked here because SetDirection receives the already converted enumeration,
                // where a number such as 7 would be a value without a name.
                if (direction < 0 || direction > 3) throw ArgumentError("direction must be 0 to 3");
                s.SetDirection(static_cast<Slider::Direction>(direction));
            })
        .Property("fillRect", &Slider::GetFillRect, &Slider::SetFillRect)
        .Property("handleRect", &Slider::GetHandleRect, &Slider::SetHandleRect)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);

    // Has no minimum or maximum, unlike Slider; size and numberOfSteps are its own properties, and
    // there is a handle rectangle but no fill rectangle.
    Bind<Scrollbar>(state, "Engine.Scrollbar")
        .Base<Selectable>()
        .Property("value", &Scrollbar::GetValue, &Scrollbar::SetValue)
        .Property("size", &Scrollbar::GetSize, &Scrollbar::SetSize)
        .Property("numberOfSteps", &Scrollbar::GetNumberOfSteps, &Scrollbar::SetNumberOfSteps)
        .Property(
            "direction", [](const Scrollbar& s) { return static_cast<int>(s.GetDirection()); },
            [](Scrollbar& s, int direction) {
                // Scrollbar::Direction is a separate type from Slider::Direction, so this range is
                // kept apart from the slider's although both are 0 to 3 now.
                if (direction < 0 || direction > 3) throw ArgumentError("direction must be 0 to 3");
                s.SetDirection(static_cast<Scrollbar::Direction>(direction));
            })
        .Property("handleRect", &Scrollbar::GetHandleRect, &Scrollbar::SetHandleRect)
        .Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify);

    // Options are reached by count and index and not as a list: a script loops from 0 to
    // optionCount - 1 and calls GetOptionText. New entries are added through AddOptions and all
    // are removed through ClearOptions.
    Bind<Dropdown>(state, "Engine.Dropdown")
        .Base<Selectable>()
        .Property("value", &Dropdown::GetValue, &Dropdown::SetValue)
        .Property("captionText", &Dropdown::GetCaptionText, &Dropdown::SetCaptionText)
        .Property("optionCount", [](const Dropdown& d) { return static_cast<int>(d.GetOptions().size()); })
        .Property("expanded", &Dropdown::IsExpanded)
        .Method("GetOptionText",
                [](const Dropdown& d, int index) {
                    // Indices start at zero, also for Lua callers. With three options 0, 1 and 2
                    // pass, and 3 raises "option index 3 is out of range"; with no options every
                    // index raises it. The size is cast to int so that the comparison is signed
                    // and a negative index is not turned into a huge one.
                    if (index < 0 || index >= static_cast<int>(d.GetOptions().size()))
                        throw ArgumentError("option index " + std::to_string(index) + " is out of range");
                    // The cast to size_t is sound only after the check above has ruled out
                    // negatives. The deduced return type gives the script a copy of the text,
                    // which stays valid if the options are cleared later.
                    return d.GetOptions()[static_cast<size_t>(index)].text;
                })
        .Method("AddOptions", &Dropdown::AddOptions)
        .Method("ClearOptions", &Dropdown::ClearOptions)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);

    // Assigning text goes through SetText, and SetTextWithoutNotify is the separate method. Focus
    // can only be read as a property; scripts request changes with ActivateInputField and
    // DeactivateInputField.
    Bind<InputField>(state, "Engine.InputField")
        .Base<Selectable>()
        .Property(
            "text", [](const InputField& f) { return f.GetText(); },
            [](InputField& f, const std::string& text) { f.SetText(text); })
        .Property("characterLimit", &InputField::GetCharacterLimit, &InputField::SetCharacterLimit)
        .Property(
            "contentType", [](const InputField& f) { return static_cast<int>(f.contentType); },
            [](InputField& f, int type) {
                // Four content types are accepted, 0 to 3, one more than the line types below, so
                // the two limits must not be copied from each other.
                if (type < 0 || type > 3) throw ArgumentError("contentType must be 0 to 3");
                f.contentType = static_cast<InputField::ContentType>(type);
            })
        .Property(
            "lineType", [](const InputField& f) { return static_cast<int>(f.lineType); },
            [](InputField& f, int type) {
                // Three line types are accepted; 3 is a valid content type but raises
                // ArgumentError here.
                if (type < 0 || type > 2) throw ArgumentError("lineType must be 0 to 2");
                f.lineType = static_cast<InputField::LineType>(type);
            })
        .Property("textComponent", &InputField::GetTextComponent, &InputField::SetTextComponent)
        .Property("isFocused", &InputField::IsFocused)
        .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Method("ProcessText", &InputField::ProcessText);

    // The behaviour settings are plain fields, while content, viewport, scroll bars, velocity and
    // the normalized positions go through methods. The normalizedPosition setter is wrapped in a
    // lambda that takes a single vec2, so a script assigns both axes at once; the horizontal and
    // vertical properties change one axis each.
    Bind<ScrollRect>(state, "Engine.ScrollRect")
        .Base<Component>()
        .Property("content", &ScrollRect::GetContent, &ScrollRect::SetContent)
        .Property("viewport", &ScrollRect::GetViewport, &ScrollRect::SetViewport)
        .Property(
            "horizontal", [](const ScrollRect& s) { return s.horizontal; },
            [](ScrollRect& s, bool on) { s.horizontal = on; })
        .Property(
            "vertical", [](const ScrollRect& s) { return s.vertical; },
            [](ScrollRect& s, bool on) { s.vertical = on; })
        .Property(
            "movementType", [](const ScrollRect& s) { return static_cast<int>(s.movementType); },
            [](ScrollRect& s, int type) {
                // Accepts 0, 1 and 2, and throws before the field is written, so a failed
                // assignment does not alter how the view moves.
                if (type < 0 || type > 2) throw ArgumentError("movementType must be 0, 1 or 2");
                s.movementType = static_cast<ScrollRect::MovementType>(type);
            })
        .Property(
            "elasticity", [](const ScrollRect& s) { return s.elasticity; },
            [](ScrollRect& s, float v) { s.elasticity = v; })
        .Property(
            "inertia", [](const ScrollRect& s) { return s.inertia; },
            [](ScrollRect& s, bool on) { s.inertia = on; })
        .Property(
            "decelerationRate", [](const ScrollRect& s) { return s.decelerationRate; },
            [](ScrollRect& s, float v) { s.decelerationRate = v; })
        .Property(
            "scrollSensitivity", [](const ScrollRect& s) { return s.scrollSensitivity; },
            [](ScrollRect& s, float v) { s.scrollSensitivity = v; })
        .Property("horizontalScrollbar", &ScrollRect::GetHorizontalScrollbar,
                  &ScrollRect::SetHorizontalScrollbar)
        .Property("verticalScrollbar", &ScrollRect::GetVerticalScrollbar, &ScrollRect::SetVerticalScrollbar)
        .Property(
            "horizontalScrollbarVisibility",
            [](const ScrollRect& s) { return static_cast<int>(s.horizontalScrollbarVisibility); },
            [](ScrollRect& s, int mode) { s.horizontalScrollbarVisibility = VisibilityOf(mode); })
        .Property(
            "verticalScrollbarVisibility",
            [](const ScrollRect& s) { return static_cast<int>(s.verticalScrollbarVisibility); },
            [](ScrollRect& s, int mode) { s.verticalScrollbarVisibility = VisibilityOf(mode); })
        .Property(
            "horizontalScrollbarSpacing", [](const ScrollRect& s) { return s.horizontalScrollbarSpacing; },
            [](ScrollRect& s, float v) { s.horizontalScrollbarSpacing = v; })
        .Property(
            "verticalScrollbarSpacing", [](const ScrollRect& s) { return s.verticalScrollbarSpacing; },
            [](ScrollRect& s, float v) { s.verticalScrollbarSpacing = v; })
        .Property("velocity", &ScrollRect::GetVelocity, &ScrollRect::SetVelocity)
        .Property("normalizedPosition", &ScrollRect::GetNormalizedPosition,
                  [](ScrollRect& s, glm::vec2 p) { s.SetNormalizedPosition(p); })
        .Property("horizontalNormalizedPosition", &ScrollRect::GetHorizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::GetVerticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Property("dragging", &ScrollRect::IsDragging)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

// Binds a row or column group once for both types, whose fields have the same names. Group must
// have a float spacing and the four child switches, or the template does not compile. The word
// template before Base is required because the type of the expression depends on Group; without it
// the compiler would read the < as less-than.
template <class Group>
void BindLineGroup(ScriptState& state, const char* path) {
    Bind<Group>(state, path)
        .template Base<LayoutGroup>()
        .Property(
            "spacing", [](const Group& g) { return g.spacing; }, [](Group& g, float v) { g.spacing = v; })
        .Property(
            "childForceExpandWidth", [](const Group& g) { return g.childForceExpandWidth; },
            [](Group& g, bool on) { g.childForceExpandWidth = on; })
        .Property(
            "childForceExpandHeight", [](const Group& g) { return g.childForceExpandHeight; },
            [](Group& g, bool on) { g.childForceExpandHeight = on; })
        .Property(
            "childControlWidth", [](const Group& g) { return g.childControlWidth; },
            [](Group& g, bool on) { g.childControlWidth = on; })
        .Property(
            "childControlHeight", [](const Group& g) { return g.childControlHeight; },
            [](Group& g, bool on) { g.childControlHeight = on; });
}

// Binds the layout groups, the per-element settings and the functions that measure and rebuild.
// LayoutGroup precedes the three groups that use it as their base.
void BindLayout(ScriptState& state) {
    Bind<LayoutGroup>(state, "Engine.LayoutGroup")
        .Base<Component>()
        .Property(
            "childAlignment", [](const LayoutGroup& g) { return static_cast<int>(g.childAlignment); },
            [](LayoutGroup& g, int anchor) {
                // Uses the same TextAnchor numbers as the alignment of Text, and needs the same
                // limit.
                if (anchor < 0 || anchor > 8) throw ArgumentError("childAlignment must be 0 to 8");
                g.childAlignment = static_cast<TextAnchor>(anchor);
            })
        .Method("SetPadding",
                [](LayoutGroup& g, int left, int right, int top, int bottom) {
                    // All four sides are replaced at once, in the order left, right, top, bottom,
                    // and the padding properties below are read-only. To change one side, read the
                    // others and pass them back: with 4, 4, 2, 2 set, a top of 10 is SetPadding(4,
                    // 4, 10, 2).
                    g.padding = {left, right, top, bottom};
                })
        .Property("paddingLeft", [](const LayoutGroup& g) { return g.padding.left; })
        .Property("paddingRight", [](const LayoutGroup& g) { return g.padding.right; })
        .Property("paddingTop", [](const LayoutGroup& g) { return g.padding.top; })
        .Property("paddingBottom", [](const LayoutGroup& g) { return g.padding.bottom; });
    // Both groups come from the same template, so a property added there appears on both.
    BindLineGroup<HorizontalLayoutGroup>(state, "Engine.HorizontalLayoutGroup");
    BindLineGroup<VerticalLayoutGroup>(state, "Engine.VerticalLayoutGroup");

    // spacing is a vec2 here, against a single float in the line groups, which is why this type
    // does not use BindLineGroup. startCorner and startAxis do not raise errors on odd numbers but
    // fold them into range: startCorner keeps the low two bits, so 4 becomes 0, 5 becomes 1 and -1
    // becomes 3, and startAxis turns anything but 0 into 1.
    Bind<GridLayoutGroup>(state, "Engine.GridLayoutGroup")
        .Base<LayoutGroup>()
        .Property(
            "cellSize", [](const GridLayoutGroup& g) { return g.cellSize; },
            [](GridLayoutGroup& g, glm::vec2 v) { g.cellSize = v; })
        .Property(
            "spacing", [](const GridLayoutGroup& g) { return g.spacing; },
            [](GridLayoutGroup& g, glm::vec2 v) { g.spacing = v; })
        .Property(
            "startCorner", [](const GridLayoutGroup& g) { return static_cast<int>(g.startCorner); },
            [](GridLayoutGroup& g, int v) { g.startCorner = static_cast<GridLayoutGroup::Corner>(v & 3); })
        .Property(
            "startAxis", [](const GridLayoutGroup& g) { return static_cast<int>(g.startAxis); },
            [](GridLayoutGroup& g, int v) { g.startAxis = static_cast<GridLayoutGroup::StartAxis>(v != 0); })
        .Property(
            "constraint", [](const GridLayoutGroup& g) { return static_cast<int>(g.constraint); },
            [](GridLayoutGroup& g, int v) {
                // Unlike startCorner and startAxis above, a number outside 0 to 2 is refused and
                // the constraint keeps its value.
                if (v < 0 || v > 2) throw ArgumentError("constraint must be 0, 1 or 2");
                g.constraint = static_cast<GridLayoutGroup::Constraint>(v);
            })
        .Property("constraintCount", &GridLayoutGroup::GetConstraintCount,
                  &GridLayoutGroup::SetConstraintCount);

    // Every setting is a public field that is read and written as it is: negative sizes and
    // priorities are neither refused nor clamped by this binding, and the assignment itself starts
    // no layout pass.
    Bind<LayoutElement>(state, "Engine.LayoutElement")
        .Base<Component>()
        .Property(
            "ignoreLayout", [](const LayoutElement& e) { return e.ignoreLayout; },
            [](LayoutElement& e, bool on) { e.ignoreLayout = on; })
        .Property(
            "minWidth", [](const LayoutElement& e) { return e.minWidth; },
            [](LayoutElement& e, float v) { e.minWidth = v; })
        .Property(
            "minHeight", [](const LayoutElement& e) { return e.minHeight; },
            [](LayoutElement& e, float v) { e.minHeight = v; })
        .Property(
            "preferredWidth", [](const LayoutElement& e) { return e.preferredWidth; },
            [](LayoutElement& e, float v) { e.preferredWidth = v; })
        .Property(
            "preferredHeight", [](const LayoutElement& e) { return e.preferredHeight; },
            [](LayoutElement& e, float v) { e.preferredHeight = v; })
        .Property(
            "flexibleWidth", [](const LayoutElement& e) { return e.flexibleWidth; },
            [](LayoutElement& e, float v) { e.flexibleWidth = v; })
        .Property(
            "flexibleHeight", [](const LayoutElement& e) { return e.flexibleHeight; },
            [](LayoutElement& e, float v) { e.flexibleHeight = v; })
        .Property(
            "layoutPriority", [](const LayoutElement& e) { return e.layoutPriority; },
            [](LayoutElement& e, int v) { e.layoutPriority = v; });

    // The two axes are set independently, and both use the same FitMode enumeration.
    Bind<ContentSizeFitter>(state, "Engine.ContentSizeFitter")
        .Base<Component>()
        .Property(
            "horizontalFit", [](const ContentSizeFitter& f) { return static_cast<int>(f.horizontalFit); },
            [](ContentSizeFitter& f, int v) {
                // The horizontal and vertical checks differ only in the property named by the
                // message. As they share FitMode, a new mode means raising both limits.
                if (v < 0 || v > 2) throw ArgumentError("horizontalFit must be 0, 1 or 2");
                f.horizontalFit = static_cast<ContentSizeFitter::FitMode>(v);
            })
        .Property(
            "verticalFit", [](const ContentSizeFitter& f) { return static_cast<int>(f.verticalFit); },
            [](ContentSizeFitter& f, int v) {
                if (v < 0 || v > 2) throw ArgumentError("verticalFit must be 0, 1 or 2");
                f.verticalFit = static_cast<ContentSizeFitter::FitMode>(v);
            });

    // Offers the rebuild for one rectangle, where Canvas.ForceUpdateCanvases works on the whole
    // UiSystem.
    Bind<LayoutRebuilder>(state, "Engine.LayoutRebuilder")
        .Static("ForceRebuildLayoutImmediate", [](RectTransform* rect) {
            // The rebuilder takes a pointer, so the checked reference is turned back into one;
            // going through Required first makes a null rectangle raise NullObjectError here.
            LayoutRebuilder::ForceRebuildLayoutImmediate(&Required(rect, "rect"));
        });

    // Six queries, minimum, preferred and flexible size for each axis, and each raises "rect is
    // null" when given no rectangle. They are functions of the rectangle and not of a layout
    // component, so a script passes the RectTransform whose size it wants.
    Bind<LayoutUtilityClass>(state, "Engine.LayoutUtility")
        .Static("GetMinWidth",
                [](RectTransform* r) { return LayoutUtility::GetMinWidth(Required(r, "rect")); })
        .Static("GetMinHeight",
                [](RectTransform* r) { return LayoutUtility::GetMinHeight(Required(r, "rect")); })
        .Static("GetPreferredWidth",
                [](RectTransform* r) { return LayoutUtility::GetPreferredWidth(Required(r, "rect")); })
        .Static("GetPreferredHeight",
                [](RectTransform* r) { return LayoutUtility::GetPreferredHeight(Required(r, "rect")); })
        .Static("GetFlexibleWidth",
                [](RectTransform* r) { return LayoutUtility::GetFlexibleWidth(Required(r, "rect")); })
        .Static("GetFlexibleHeight",
                [](RectTransform* r) { return LayoutUtility::GetFlexibleHeight(Required(r, "rect")); });
}

// Binds the event system and the data that describes pointers and hits. RaycastResult serves both
// as a field of the pointer data and as the element type of RaycastAll's list.
void BindEvents(ScriptState& state) {
    // A hit is a record that scripts can only read. sceneObject is resolved with Get() on each
    // read, not when the hit is bound, so a script should check it for null before use.
    Bind<RaycastResult>(state, "Engine.RaycastResult")
        .Property("sceneObject", [](const RaycastResult& r) { return r.sceneObject.Get(); })
        .Property("distance", [](const RaycastResult& r) { return r.distance; })
        .Property("depth", [](const RaycastResult& r) { return r.depth; })
        .Property("sortingOrder", [](const RaycastResult& r) { return r.sortingOrder; })
        .Property("index", [](const RaycastResult& r) { return r.index; })
        .Property("screenPosition", [](const RaycastResult& r) { return r.screenPosition; })
        .Property("worldPosition", [](const RaycastResult& r) { return r.worldPosition; })
        .Property("isValid", &RaycastResult::IsValid);

    using Data = PointerEventData;
    // Scripts read the state of a pointer but may write only used, the flag by which a handler
    // marks the event as taken. The object properties are resolved through Get() on each read. The
    // two raycast properties return copies, so a result that a script keeps does not change when
    // the pointer data does.
    Bind<Data>(state, "Engine.PointerEventData")
        .Property("position", [](const Data& d) { return d.position; })
        .Property("delta", [](const Data& d) { return d.delta; })
        .Property("pressPosition", [](const Data& d) { return d.pressPosition; })
        .Property("scrollDelta", [](const Data& d) { return d.scrollDelta; })
        .Property("button", [](const Data& d) { return static_cast<int>(d.button); })
        .Property("clickCount", [](const Data& d) { return d.clickCount; })
        .Property("dragging", [](const Data& d) { return d.dragging; })
        .Property("pointerEnter", [](const Data& d) { return d.pointerEnter.Get(); })
        .Property("pointerPress", [](const Data& d) { return d.pointerPress.Get(); })
        .Property("rawPointerPress", [](const Data& d) { return d.rawPointerPress.Get(); })
        .Property("pointerDrag", [](const Data& d) { return d.pointerDrag.Get(); })
        .Property("pointerCurrentRaycast", [](const Data& d) { return d.pointerCurrentRaycast; })
        .Property("pointerPressRaycast", [](const Data& d) { return d.pointerPressRaycast; })
        .Property(
            "used", [](const Data& d) { return d.used; }, [](Data& d, bool used) { d.used = used; })
        .Method("IsPointerMoving", &Data::IsPointerMoving);

    // current is looked up in the current engine whenever the getter runs, and no event system is
    // captured while binding. The pixelDragThreshold setter stores the number as given, without a
    // range check.
    Bind<EventSystem>(state, "Engine.EventSystem")
        .Base<Component>()
        .StaticProperty("current", [] { return EventSystem::GetCurrent(Engine::Engine::Current()); })
        .Property(
            "pixelDragThreshold", [](const EventSystem& e) { return e.pixelDragThreshold; },
            [](EventSystem& e, int v) { e.pixelDragThreshold = v; })
        .Property("currentSelectedGameObject", &EventSystem::GetCurrentSelectedGameObject)
        .Method("SetSelectedGameObject", &EventSystem::SetSelectedGameObject)
        .Method("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject)
        .Method("RaycastAll", [](const EventSystem& e, glm::vec2 screen) {
            // A temporary pointer event carries the query, so asking what lies under a point does
            // not disturb the data of a real pointer. The cast is there because the receiver is
            // const in this binding and the event is given a non-const pointer.
            PointerEventData probe(const_cast<EventSystem*>(&e));
            // Only the position is filled in; the rest of the probe keeps what its constructor
            // set.
            probe.position = screen;
            std::vector<RaycastResult> hits;
            e.RaycastAll(probe, hits);
            std::vector<std::shared_ptr<RaycastResult>> out;
            // Each hit is copied into an object of its own, because the hits vector is destroyed
            // on return while the script may keep a result for longer. The order of the raycast is
            // preserved, and no hits give an empty list rather than null.
            for (const RaycastResult& hit : hits) out.push_back(std::make_shared<RaycastResult>(hit));
            return out;
        });
}

}  // namespace

// The one entry point of these bindings; state is supplied by the macro. The functions it calls
// are in the unnamed namespace and cannot be reached from elsewhere, so a new group of bindings
// takes effect only once it is called here.
TESSEL_LUA_BINDINGS(UiBindings) {
    BindGeometry(state);
    BindGraphics(state);
    BindWidgets(state);
    BindLayout(state);
    BindEvents(state);
}
