// The helper API: user-interface events bound to script functions, and
// questions to the user interface.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Font.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"
#include "framework/script/LuaHelper.h"
#include "framework/script/LuaHelperSupport.h"

namespace TesselFramework {

namespace {

using Engine::SceneObject;
using TesselLua::ScriptFunction;

// The object's T, for an object that is there; null object or function: none.
template <class T>
T* Widget(SceneObject* object, const ScriptFunction& func, const char* className) {
    // Null arguments are quietly ignored, but an object that lacks the component makes Require
    // throw.
    if (!object || func.IsNull()) return nullptr;
    return &LuaHelperSupport::Require<T>(*object, className);
}

// Calls `func` with the object (held weakly: a destroyed one is nil) and
// the event's value. A function whose VM has gone is not called.
template <class Value>
std::function<void(Value)> CallWithObject(SceneObject& object, ScriptFunction func) {
    // The function is tested when the event fires, not just when the listener is added, because
    // its VM may go away in between while the widget lives on.
    return [target = Engine::Ref<SceneObject>(&object), func = std::move(func)](Value value) {
        if (!func.IsNull()) func.Call(target.Get(), value);
    };
}

// Visits an object before its children and skips the whole branch below an inactive one. The
// action runs in the middle of the walk, so it should not add or remove components or children.
template <class T>
void ForEachActive(SceneObject& object, const std::function<void(T&)>& action) {
    if (!object.IsActiveInHierarchy()) return;
    for (T* component : object.GetComponents<T>()) action(*component);
    for (const auto& child : object.GetChildren()) ForEachActive<T>(*child, action);
}

}  // namespace

void LuaHelper::AddClick(SceneObject* object, ScriptFunction func) {
    Engine::Button* button = Widget<Engine::Button>(object, func, "Button");
    if (!button) return;
    // A click has one handler at most after this call: adding A and then B leaves B alone. The
    // toggle, slider, dropdown and input functions below add to what is there. A null function
    // returns before this line and so keeps the old handler.
    button->onClick.RemoveAllListeners();
    // Written out instead of using CallWithObject because a click carries no value, so the script
    // gets just the object.
    button->onClick.AddListener([target = Engine::Ref<SceneObject>(object), func = std::move(func)] {
        if (!func.IsNull()) func.Call(target.Get());
    });
}

// A null object is ignored; one without a Button throws.
void LuaHelper::RemoveClickListeners(SceneObject* object) {
    if (object) LuaHelperSupport::Require<Engine::Button>(*object, "Button").onClick.RemoveAllListeners();
}

// Adds without clearing, so a script that binds again when a panel reopens should call
// RemoveToggleEvents first.
void LuaHelper::AddToggleEvent(SceneObject* object, ScriptFunction func) {
    if (auto* toggle = Widget<Engine::Toggle>(object, func, "Toggle"))
        toggle->onValueChanged.AddListener(CallWithObject<bool>(*object, std::move(func)));
}

// Clears the toggle's whole listener list, including listeners that did not come from
// AddToggleEvent.
void LuaHelper::RemoveToggleEvents(SceneObject* object) {
    if (object)
        LuaHelperSupport::Require<Engine::Toggle>(*object, "Toggle").onValueChanged.RemoveAllListeners();
}

void LuaHelper::AddSliderEvent(SceneObject* object, ScriptFunction func) {
    if (auto* slider = Widget<Engine::Slider>(object, func, "Slider"))
        slider->onValueChanged.AddListener(CallWithObject<float>(*object, std::move(func)));
}

// The script function receives the Dropdown component and the chosen index, where the other widget
// events pass the scene object. That is why the weak reference is to the component and
// CallWithObject is not used.
void LuaHelper::AddDropdownEvent(SceneObject* object, ScriptFunction func) {
    Engine::Dropdown* dropdown = Widget<Engine::Dropdown>(object, func, "Dropdown");
    if (!dropdown) return;
    dropdown->onValueChanged.AddListener(
        [target = Engine::Ref<Engine::Dropdown>(dropdown), func = std::move(func)](int index) {
            if (!func.IsNull()) func.Call(target.Get(), index);
        });
}

// Passes the object and the text once editing ends; AddInputValueChangedEvent does so on each
// change of the text.
void LuaHelper::AddInputEndEditEvent(SceneObject* object, ScriptFunction func) {
    if (auto* input = Widget<Engine::InputField>(object, func, "InputField"))
        input->onEndEdit.AddListener(CallWithObject<std::string>(*object, std::move(func)));
}

void LuaHelper::AddInputValueChangedEvent(SceneObject* object, ScriptFunction func) {
    if (auto* input = Widget<Engine::InputField>(object, func, "InputField"))
        input->onValueChanged.AddListener(CallWithObject<std::string>(*object, std::move(func)));
}

bool LuaHelper::CheckRayOverObject() {
    return Engine::EventSystem::GetCurrent(Engine::Engine::Current())->IsPointerOverGameObject();
}

// The canvas is not used: a hit on something under another canvas gives true as well.
bool LuaHelper::IsPointerOverSceneObject(Engine::Canvas* /*canvas*/, const glm::vec2& screenPosition) {
    Engine::EventSystem* system = Engine::EventSystem::GetCurrent(Engine::Engine::Current());
    Engine::PointerEventData data(system);
    // The raycast takes its point from the event data, so the position is set before RaycastAll.
    data.position = screenPosition;
    std::vector<Engine::RaycastResult> results;
    system->RaycastAll(data, results);
    return !results.empty();
}

glm::vec3 LuaHelper::WorldToCanvasPoint(Engine::Canvas& canvas, const glm::vec3& position,
                                        Engine::Camera* camera) {
    // The main camera is looked up just when none is given, so a call with its own camera works in
    // a scene without a main one.
    const Engine::Camera& viewer = camera ? *camera : LuaHelperSupport::MainCamera();
    const glm::vec3 screen = viewer.WorldToScreenPoint(position);
    // An overlay canvas has no camera of its own: its world space is the screen's.
    const glm::vec3 world = canvas.ScreenToCanvasWorld({screen.x, screen.y}).value_or(screen);
    const Engine::RectTransform* rect = canvas.GetRectTransform();
    // The z is the canvas's own, not the depth the camera reported, which keeps the point on the
    // canvas plane. On an overlay canvas at z 0, a screen point (400, 300, 12) becomes (400, 300,
    // 0).
    return {world.x, world.y, rect ? rect->GetAnchoredPosition3D().z : 0.0f};
}

glm::vec3 LuaHelper::WorldToUIPoint(Engine::Canvas& canvas, const Engine::Transform& transform) {
    return WorldToCanvasPoint(canvas, transform.GetPosition(), nullptr);
}

void LuaHelper::SetChildrenImageMaterial(SceneObject& object, std::shared_ptr<Engine::Material> material) {
    // Capturing the material by reference is enough, as the walk ends before this function
    // returns. The images share the one material.
    ForEachActive<Engine::Image>(object, [&](Engine::Image& image) { image.SetMaterial(material); });
}

void LuaHelper::SetChildrenTextMaterial(SceneObject& object, std::shared_ptr<Engine::Material> material) {
    ForEachActive<Engine::Text>(object, [&](Engine::Text& text) { text.SetMaterial(material); });
}

// Adds up character advances on a single line, without wrapping. A null label, a null message and
// a label without a font each throw; an empty message gives 0.
float LuaHelper::CalculateLengthOfText(Engine::Text* label, const std::optional<std::string>& message) {
    if (!label) throw Engine::NullObjectError("CalculateLengthOfText: the text label is null");
    if (!message) throw Engine::NullObjectError("CalculateLengthOfText: the message is null");
    const std::shared_ptr<Engine::Font>& font = label->GetFont();
    if (!font) throw Engine::NullObjectError("CalculateLengthOfText: the label has no font");
    // Asks for the characters before they are measured, since a dynamic font has metrics just for
    // those already in its texture.
    font->RequestCharactersInTexture(*message, label->fontSize, label->fontStyle);
    float width = 0.0f;
    // Decoding first makes a multi-byte character count once. Characters the font has no data for
    // add nothing: advances of 10 and 12 and one unknown character give 22.
    for (char32_t ch : Engine::DecodeUtf8(*message)) {
        Engine::CharacterInfo info;
        if (font->GetCharacterInfo(ch, info, label->fontSize)) width += info.advance;
    }
    return width;
}

float LuaHelper::GetPreferredSizeHeight(SceneObject& object) {
    auto& rect = LuaHelperSupport::Require<Engine::RectTransform>(object, "RectTransform");
    // Layout is normally rebuilt later in the frame, so without this the height could predate a
    // text change made just before the call.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(&rect);
    return Engine::LayoutUtility::GetPreferredHeight(rect);
}

}  // namespace TesselFramework
