#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Base.h"
#include "framework/script/LuaBehaviour.h"

namespace Engine {
class Joystick;
class TouchButton;
}  // namespace Engine

namespace TesselFramework {

// Forwards the touch controls (a joystick and the buttons "A" and "B") to
// script functions bound by name: each entry calls the function of its own
// name when one is bound. The entries are wired to the controls' events by
// whoever builds the scene (Connect does it in one call). Not listed with
// the UpdateManager. Errors raised by the script functions are not caught.
class TouchBehaviour : public View {
public:
    const char* ClassName() const override { return "TouchBehaviour"; }

    std::string displayName = "Undefine";

    // Binds as LuaBehaviour does, after writing "SetLuaBehaviourFunc" to the console.
    void SetLuaBehaviourFunc(const std::vector<std::string>& funcNameArr,
                             const std::vector<TesselLua::ScriptFunction>& funcArr,
                             const std::string& displayName);
    const LuaBehaviourFuncDic& GetLuaBehaviourFuncDic() const { return luaBehaviourFuncDic; }

    // Adds persistent listeners to the controls' events that call the
    // entries below while this behaviour exists; null controls are skipped.
    void Connect(Engine::Joystick* joystick, Engine::TouchButton* buttonA, Engine::TouchButton* buttonB);

    void OnMoveStart();
    void OnMove(float x, float y);
    void OnMoveEnd();
    void OnBtnTouchDownA();
    void OnBtnTouchDownB();
    void OnBtnPressedA();
    void OnBtnPressedB();
    void OnBtnUpA();
    void OnBtnUpB();

    void Start() override;
    void OnDestroy() override;

private:
    void Call(std::string_view name) const;

    LuaBehaviourFuncDic luaBehaviourFuncDic;
};

}  // namespace TesselFramework
