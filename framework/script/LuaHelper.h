#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "lua/ScriptFunction.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
class Tween;
}  // namespace Engine

namespace TesselFramework {

class GameManager;
class NativeManager;
class NetworkManager;
class ResourceManager;
class SceneManager;
class SoundManager;

// What scripts call for things they cannot do well or at all on their own:
// reaching managers, attaching script components, binding user-interface
// events to script functions, asking physics and the user interface,
// converting between coordinate spaces, and device services. Main thread
// only. Operations that find a component on an object raise
// Engine::NullObjectError when it is not there.
class LuaHelper {
public:
    // Read by the text-localisation widget when it starts.
    static TesselLua::ScriptFunction autoTextLocationAction;

    // Managers, looked up at every call.
    static ResourceManager* GetResManager();
    static NetworkManager* GetNetManager();
    static SoundManager* GetSoundManager();
    static SceneManager* GetSceneManager();
    static GameManager* GetGameManager();
    static NativeManager* GetNativeManager();

    // Script callbacks handed through.
    static void OnCallLuaFunc(const std::string& bytes, const TesselLua::ScriptFunction& func);
    static void OnJsonCallFunc(const std::string& data, const TesselLua::ScriptFunction& func);
    static void SetAutoLocationTextAction(TesselLua::ScriptFunction func) {
        autoTextLocationAction = std::move(func);
    }

    // Scene objects.
    static std::vector<Engine::SceneObject*> GetChildren(const Engine::SceneObject& object);
    // The object itself when its name matches, else the first active
    // descendant of that name, depth first.
    static Engine::SceneObject* GetChildByName(Engine::SceneObject& object, const std::string& name);
    static Engine::SceneObject* Instantiate(const Engine::SceneObject& source, Engine::SceneObject* parent);
    static void SetActive(Engine::SceneObject& object, bool active);

    // Particle effects: the time until they have all finished, -1 when one
    // loops for ever.
    static float ParticleSystemLength(const std::vector<Engine::ParticleSystem*>& systems);
    static std::vector<Engine::ParticleSystem*> GetAllParticleSystem(Engine::SceneObject& object);

    // A linear tween of a number, every value handed to `func`.
    static std::shared_ptr<Engine::Tween> TweenToHelper(TesselLua::ScriptFunction func, float start,
                                                        float end, float duration);
    static void PauseGame();
    static void ResumeGame();
    static std::string GetClientVersion();

    // Texts and values.
    static glm::vec2 GetVector2(float x, float y) { return {x, y}; }
    // Every occurrence, from the start, without overlaps.
    static std::string StringRelaceAll(const std::string& text, const std::string& oldValue,
                                       const std::string& newValue);
    static std::string LongToString(std::int64_t value) { return std::to_string(value); }
    // "mailto:" link with the address, subject and body percent-encoded where a URI needs it.
    static std::string EmailLink(const std::string& address, const std::string& subject,
                                 const std::string& body);
};

}  // namespace TesselFramework
