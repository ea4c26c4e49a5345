/*
 * Implements the part of the script helper that deals with managers, callbacks, scene objects,
 * tweens, time scale and texts. The functions are static and independent of one another; the one
 * piece of state here is autoTextLocationAction. Work is handed to the engine's singletons or to
 * the application facade, and script functions are tested for null before they are called.
 */
#include "framework/script/LuaHelper.h"

#include "framework/script/LuaHelperSupport.h"

#include <functional>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/GameManager.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/core/Version.h"
#include "framework/net/NativeManager.h"
#include "framework/net/NetworkManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/SceneManager.h"
#include "framework/resources/SoundManager.h"

namespace TesselFramework {

TesselLua::ScriptFunction LuaHelper::autoTextLocationAction;

namespace {

// Each getter pairs a manager type with its registered name, and the two have to agree. No pointer
// is kept between calls.
template <class T>
T* Manager(const char* name) {
    return TesselAppFacade::Instance().GetManager<T>(name);
}

}  // namespace

ResourceManager* LuaHelper::GetResManager() {
    return Manager<ResourceManager>(ManagerName::Resource);
}
NetworkManager* LuaHelper::GetNetManager() {
    return Manager<NetworkManager>(ManagerName::Network);
}
SoundManager* LuaHelper::GetSoundManager() {
    return Manager<SoundManager>(ManagerName::Sound);
}
SceneManager* LuaHelper::GetSceneManager() {
    return Manager<SceneManager>(ManagerName::Scene);
}
GameManager* LuaHelper::GetGameManager() {
    return Manager<GameManager>(ManagerName::Game);
}
NativeManager* LuaHelper::GetNativeManager() {
    return Manager<NativeManager>(ManagerName::Native);
}

void LuaHelper::OnCallLuaFunc(const std::string& bytes, const TesselLua::ScriptFunction& func) {
    // The call precedes the log line, so an error raised by the script leaves no length in the
    // console. OnJsonCallFunc logs first and so records the data even then.
    if (!func.IsNull()) func.Call(bytes);
    Engine::Console::Instance().Warning("OnCallLuaFunc length:>>" + std::to_string(bytes.size()));
}

void LuaHelper::OnJsonCallFunc(const std::string& data, const TesselLua::ScriptFunction& func) {
    Engine::Console::Instance().Warning("OnJsonCallback data:>>" + data + " lenght:>>" +
                                        std::to_string(data.size()));
    if (!func.IsNull()) func.Call(data);
}

// Direct children only. The pointers do not own the objects, and the list is a snapshot that does
// not follow later changes to the hierarchy.
std::vector<Engine::SceneObject*> LuaHelper::GetChildren(const Engine::SceneObject& object) {
    std::vector<Engine::SceneObject*> children;
    for (const auto& child : object.GetChildren()) children.push_back(child.get());
    return children;
}

Engine::SceneObject* LuaHelper::GetChildByName(Engine::SceneObject& object, const std::string& name) {
    if (object.GetName() == name) return &object;
    // A std::function, because the lambda has to call itself by name.
    const std::function<Engine::SceneObject*(Engine::SceneObject&)> search =
        [&](Engine::SceneObject& parent) -> Engine::SceneObject* {
        for (const auto& child : parent.GetChildren()) {
            // Skips the whole subtree of an inactive child. The starting object is matched by name
            // before this test and may be inactive.
            if (!child->IsActiveInHierarchy()) continue;
            if (child->GetName() == name) return child.get();
            // A child's descendants come before its next sibling: with children A and X, where A
            // also holds an X, the one inside A is returned.
            if (Engine::SceneObject* found = search(*child)) return found;
        }
        return nullptr;
    };
    return search(object);
}

Engine::SceneObject* LuaHelper::Instantiate(const Engine::SceneObject& source, Engine::SceneObject* parent) {
    return Engine::ObjectCloner::Instantiate(source, parent);
}

void LuaHelper::SetActive(Engine::SceneObject& object, bool active) {
    // Compares the object's own flag, not its state in the hierarchy, so a repeated request makes
    // no engine call.
    if (object.IsActiveSelf() != active) object.SetActive(active);
}

std::shared_ptr<Engine::Tween> LuaHelper::TweenToHelper(TesselLua::ScriptFunction func, float start,
                                                        float end, float duration) {
    // The callback owns the script function for as long as the tween holds it. The null test runs
    // at every value because the function's VM may go away while the tween is running.
    auto tween = Engine::TweenManager::Of(Engine::Engine::Current())
                     .Value(start, end, duration, [func = std::move(func)](float value) {
                         if (!func.IsNull()) func.Call(value);
                     });
    tween->SetEase(Engine::Ease::Linear);
    return tween;
}

void LuaHelper::PauseGame() {
    Engine::Engine::Current().SetTimeScale(0.0);
}

void LuaHelper::ResumeGame() {
    // Sets a fixed 1.0, whatever the scale was before the pause.
    Engine::Engine::Current().SetTimeScale(1.0);
}

std::string LuaHelper::GetClientVersion() {
    return Version::CLIENT_VERSION;
}

std::string LuaHelper::StringRelaceAll(const std::string& text, const std::string& oldValue,
                                       const std::string& newValue) {
    // An empty search text would match at `from` without moving it on, and the loop below would
    // not end.
    if (oldValue.empty()) throw Engine::ArgumentError("the text to replace is empty");
    std::string out;
    std::size_t from = 0;
    // Continues behind the match in the source text, so inserted text is not searched again.
    // Replacing "aa" by "b" in "aaa" matches at 0, goes on from 2, finds nothing more and appends
    // the last "a", giving "ba".
    for (std::size_t at; (at = text.find(oldValue, from)) != std::string::npos; from = at + oldValue.size()) {
        out.append(text, from, at - from);
        out += newValue;
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string LuaHelper::EmailLink(const std::string& address, const std::string& subject,
                                 const std::string& body) {
    // A URI's absolute form: what may stand in a URI stays, everything else
    // (spaces, controls, non-ASCII bytes of UTF-8) is percent-encoded.
    static constexpr std::string_view kAllowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~:/?#[]@!$&'()*+,;=%";
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string link = "mailto:" + address + "?subject=" + subject + "&body=" + body;
    std::string encoded;
    // Unsigned, so that bytes above 0x7F give an index from 0 to 15 into kHex after the shift.
    for (unsigned char c : link) {
        if (kAllowed.find(static_cast<char>(c)) != std::string_view::npos) {
            encoded.push_back(static_cast<char>(c));
        } else {
            // High four bits first, then the low four: a space is 0x20 and becomes "%20". A
            // multi-byte UTF-8 character gives one such group per byte.
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

}  // namespace TesselFramework
