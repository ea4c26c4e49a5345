// The helper API: orientation, clipboard, language, e-mail and screen capture.
#include <string>

#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemLanguage.h"
#include "framework/scene/ScreenshotHelper.h"
#include "framework/script/LuaHelper.h"
#include "framework/script/LuaHelperSupport.h"

namespace TesselFramework {

namespace {

// Each pair of flags gets opposite values: with `landscape` true, both landscape sides are allowed
// and both portrait ones are barred, so the screen can still turn between left and right. All four
// are written on each call, which leaves nothing over from an earlier choice.
void AutoRotate(bool landscape) {
    Engine::Screen& screen = Engine::Engine::Current().GetScreen();
    screen.SetOrientation(Engine::ScreenOrientation::AutoRotation);
    screen.autorotateToLandscapeLeft = landscape;
    screen.autorotateToLandscapeRight = landscape;
    screen.autorotateToPortrait = !landscape;
    screen.autorotateToPortraitUpsideDown = !landscape;
}

}  // namespace

void LuaHelper::SetAutoRotationLandscape() {
    AutoRotate(true);
}

void LuaHelper::SetAutoRotationPortrait() {
    AutoRotate(false);
}

void LuaHelper::SetCopyBuffer(const std::string& text) {
    Engine::Clipboard::SetText(text);
}

// Scripts get the language as a name, not as the enum's number.
std::string LuaHelper::GetSystemLanguage() {
    return Engine::SystemLanguageName(Engine::Engine::Current().GetApplication().GetSystemLanguage());
}

// EmailLink turns the three parts into one link, which the application opens like other URLs.
void LuaHelper::GotoEmail(const std::string& address, const std::string& subject, const std::string& body) {
    Engine::Engine::Current().GetApplication().OpenURL(EmailLink(address, subject, body));
}

// The script function is moved on to ScreenshotHelper; nothing is returned here.
void LuaHelper::CaptureCamera(TesselLua::ScriptFunction onCaptured) {
    ScreenshotHelper::iCapture(std::move(onCaptured));
}

}  // namespace TesselFramework
