/*
 * Carries joystick and button events into script functions found by name. SetLuaBehaviourFunc
 * fills the dictionary and Connect attaches listeners to the controls; either may come first,
 * because the function is looked up again at each event. An event passes through its listener to
 * the entry of the same name and then to the dictionary, and ends there quietly if nothing is
 * bound. Start and OnDestroy use the same lookup without a control.
 */
#include "framework/script/TouchBehaviour.h"

#include "engine/core/Console.h"
#include "engine/touch/Joystick.h"
#include "engine/touch/TouchButton.h"

namespace TesselFramework {

namespace {

// A listener that calls `entry` on the behaviour while it is alive.
template <class... Args>
auto EntryOf(TouchBehaviour* behaviour, void (TouchBehaviour::*entry)(Args...)) {
    // The listener stays on the control and may outlive the behaviour, so it holds a Ref and asks
    // for the object at each event; a captured raw pointer would dangle. Args follow the entry's
    // signature: none for OnMoveStart, two floats for OnMove.
    return [target = Engine::Ref<TouchBehaviour>(behaviour), entry](Args... args) {
        if (TouchBehaviour* t = target.Get()) (t->*entry)(args...);
    };
}

void ConnectButton(TouchBehaviour* behaviour, Engine::TouchButton* button, void (TouchBehaviour::*down)(),
                   void (TouchBehaviour::*pressed)(), void (TouchBehaviour::*up)()) {
    if (!button) return;
    button->onTouchDown.AddPersistentListener(EntryOf(behaviour, down));
    button->onPressed.AddPersistentListener(EntryOf(behaviour, pressed));
    button->onUp.AddPersistentListener(EntryOf(behaviour, up));
}

}  // namespace

void TouchBehaviour::SetLuaBehaviourFunc(const std::vector<std::string>& funcNameArr,
                                         const std::vector<TesselLua::ScriptFunction>& funcArr,
                                         const std::string& name) {
    Engine::Console::Instance().Log("SetLuaBehaviourFunc");
    // displayName is the member here, since this definition calls its own parameter name.
    BindLuaBehaviourFuncs(luaBehaviourFuncDic, funcNameArr, funcArr, displayName, name);
}

void TouchBehaviour::Connect(Engine::Joystick* joystick, Engine::TouchButton* buttonA,
                             Engine::TouchButton* buttonB) {
    // Nothing records what was wired, so connecting the same control twice adds its listeners
    // twice.
    if (joystick) {
        joystick->onMoveStart.AddPersistentListener(EntryOf(this, &TouchBehaviour::OnMoveStart));
        joystick->onMove.AddPersistentListener(EntryOf(this, &TouchBehaviour::OnMove));
        joystick->onMoveEnd.AddPersistentListener(EntryOf(this, &TouchBehaviour::OnMoveEnd));
    }
    ConnectButton(this, buttonA, &TouchBehaviour::OnBtnTouchDownA, &TouchBehaviour::OnBtnPressedA,
                  &TouchBehaviour::OnBtnUpA);
    ConnectButton(this, buttonB, &TouchBehaviour::OnBtnTouchDownB, &TouchBehaviour::OnBtnPressedB,
                  &TouchBehaviour::OnBtnUpB);
}

void TouchBehaviour::Call(std::string_view name) const {
    if (const TesselLua::ScriptFunction* f = FindLuaBehaviourFunc(luaBehaviourFuncDic, name)) f->Call();
}

void TouchBehaviour::OnMoveStart() {
    Call("OnMoveStart");
}
void TouchBehaviour::OnMove(float x, float y) {
    // Looks the function up itself because Call passes no arguments.
    if (const TesselLua::ScriptFunction* f = FindLuaBehaviourFunc(luaBehaviourFuncDic, "OnMove"))
        f->Call(x, y);
}
void TouchBehaviour::OnMoveEnd() {
    Call("OnMoveEnd");
}
void TouchBehaviour::OnBtnTouchDownA() {
    Call("OnBtnTouchDownA");
}
void TouchBehaviour::OnBtnTouchDownB() {
    Call("OnBtnTouchDownB");
}
void TouchBehaviour::OnBtnPressedA() {
    Call("OnBtnPressedA");
}
void TouchBehaviour::OnBtnPressedB() {
    Call("OnBtnPressedB");
}
void TouchBehaviour::OnBtnUpA() {
    Call("OnBtnUpA");
}
void TouchBehaviour::OnBtnUpB() {
    Call("OnBtnUpB");
}
void TouchBehaviour::Start() {
    Call("Start");
}
void TouchBehaviour::OnDestroy() {
    Call("OnDestroy");
}

}  // namespace TesselFramework
