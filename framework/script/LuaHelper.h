#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "lua/ScriptFunction.h"

namespace Engine {
class Camera;
class Canvas;
class Dropdown;
class Material;
class ParticleSystem;
class PlayableDirector;
class Renderer;
class SceneObject;
class Sprite;
class Texture2D;
class Text;
class TrackAsset;
class Transform;
class Tween;
struct LensSettings;
struct Ray;
struct RaycastHit;
struct RaycastHit2D;
struct RuntimeAnimatorController;
}  // namespace Engine

namespace TesselFramework {

class GameManager;
class LuaBehaviour;
class LuaDragHandler;
class LuaPointerHandler;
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

    // Script components. An add fails with a console warning and null when
    // the name is taken on that object (or, for behaviours and pointer
    // handlers, without a function); a get with a null name warns and
    // gives null.
    static LuaBehaviour* AddLuaBehaviour(Engine::SceneObject& object, const std::string& scriptName,
                                         const std::vector<std::string>& funcNames,
                                         const std::vector<TesselLua::ScriptFunction>& funcs);
    static LuaBehaviour* GetLuaBehaviour(Engine::SceneObject& object,
                                         const std::optional<std::string>& scriptName);
    static LuaDragHandler* AddLuaDragHandler(Engine::SceneObject& object, const std::string& scriptName,
                                             TesselLua::ScriptFunction func);
    static LuaDragHandler* GetLuaDragHandler(Engine::SceneObject& object,
                                             const std::optional<std::string>& scriptName);
    static LuaPointerHandler* AddLuaPointerHandler(Engine::SceneObject& object, const std::string& scriptName,
                                                   TesselLua::ScriptFunction func);
    static LuaPointerHandler* GetLuaPointerHandler(Engine::SceneObject& object,
                                                   const std::optional<std::string>& scriptName);

    // User-interface events bound to script functions. A null object or
    // function does nothing. AddClick first drops the button's run-time
    // listeners, so a button calls the last function bound; the others add.
    static void AddClick(Engine::SceneObject* object, TesselLua::ScriptFunction func);
    static void RemoveClickListeners(Engine::SceneObject* object);
    static void AddToggleEvent(Engine::SceneObject* object, TesselLua::ScriptFunction func);
    static void RemoveToggleEvents(Engine::SceneObject* object);
    static void AddSliderEvent(Engine::SceneObject* object, TesselLua::ScriptFunction func);
    static void AddDropdownEvent(Engine::SceneObject* object, TesselLua::ScriptFunction func);
    static void AddInputEndEditEvent(Engine::SceneObject* object, TesselLua::ScriptFunction func);
    static void AddInputValueChangedEvent(Engine::SceneObject* object, TesselLua::ScriptFunction func);

    // The user interface.
    static bool CheckRayOverObject();
    static bool IsPointerOverSceneObject(Engine::Canvas* canvas, const glm::vec2& screenPosition);
    static glm::vec3 WorldToCanvasPoint(Engine::Canvas& canvas, const glm::vec3& position,
                                        Engine::Camera* camera);
    static glm::vec3 WorldToUIPoint(Engine::Canvas& canvas, const Engine::Transform& transform);
    static void SetChildrenImageMaterial(Engine::SceneObject& object,
                                         std::shared_ptr<Engine::Material> material);
    static void SetChildrenTextMaterial(Engine::SceneObject& object,
                                        std::shared_ptr<Engine::Material> material);
    // Pixels of `message` in the label's font, size and style.
    static float CalculateLengthOfText(Engine::Text* label, const std::optional<std::string>& message);
    static float GetPreferredSizeHeight(Engine::SceneObject& object);

    // Physics and the main camera.
    static Engine::RaycastHit RaycastRay(const Engine::Ray& ray, float distance);
    // An unknown layer name hits nothing (and warns).
    static Engine::RaycastHit RaycastRayWithMask(const Engine::Ray& ray, const std::string& layerName);
    static Engine::RaycastHit2D Raycast2D(const Engine::Camera& camera);
    static glm::vec3 WorldToScreenPoint(const glm::vec3& position);
    static glm::vec3 ScreenToWorldPoint(const glm::vec3& screen);
    static glm::vec3 GetSamplePosition(const glm::vec3& position, float maxDistance, int areaMask);

    // Rendering.
    static void MaterialSetTexture(Engine::Material& material, std::shared_ptr<Engine::Texture2D> texture,
                                   const std::string& name);
    static void MaterialSetFloat(Engine::Material& material, float value, const std::string& name);
    static std::vector<std::shared_ptr<Engine::Material>> GetMaterials(const Engine::Renderer& renderer);
    static std::shared_ptr<Engine::Material> GetMaterial(const Engine::Renderer& renderer);
    static void SetCameraLayerCullDistance(Engine::Camera& camera, int layer, float distance);
    static int GetLinearFog();

    // Animation, cameras and timelines.
    static float GetAnimationLength(const Engine::RuntimeAnimatorController& controller,
                                    const std::string& clipName);
    static void SetVirtualCameraEaseTime(Engine::SceneObject& object, float seconds);
    static Engine::LensSettings GetLengthFromCamera(const Engine::Camera& camera);
    static std::vector<std::shared_ptr<Engine::TrackAsset>> GetPlayerTemplateBindingKeys(
        const Engine::PlayableDirector& director);

    // Device.
    static void SetAutoRotationLandscape();
    static void SetAutoRotationPortrait();
    static void SetCopyBuffer(const std::string& text);
    // Only the desktop editor on Windows reads the clipboard back; this
    // runtime is never that, so the text is always empty.
    static std::string GetCopyBuffer() { return {}; }
    static std::string GetSystemLanguage();
    static void GotoEmail(const std::string& address, const std::string& subject, const std::string& body);
    static void CaptureCamera(TesselLua::ScriptFunction onCaptured);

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
