// Script surface of the engine that a game needs: the application, time,
// the screen, stored settings, scene objects, transforms, the console and
// the error type. Lives here because the engine does not depend on Lua.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/StoredSettings.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/VarArgs.h"

namespace {

using TesselLua::Bind;
using TesselLua::ScriptState;
using TesselLua::ScriptValue;

// These short accessors go through the current engine on every use. The bindings below therefore
// hold no pointer to a service, and scripts follow the engine if another one becomes current.
Engine::Application& App() {
    return Engine::Engine::Current().GetApplication();
}
Engine::Screen& Display() {
    return Engine::Engine::Current().GetScreen();
}
Engine::StoredSettings& Settings() {
    return Engine::Engine::Current().GetStoredSettings();
}
// Const, so a binding cannot write a time value directly; the writable ones go through setters on
// the engine.
const Engine::Time& Timing() {
    return Engine::Engine::Current().GetTime();
}

// The child at a 0-based index, as the engine's own API counts.
Engine::SceneObject* ChildAt(const Engine::SceneObject& object, int index) {
    const auto& children = object.GetChildren();
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. With three children, 0 to 2 are valid, while -1 and 3 raise an error that the script
    // can see.
    if (index < 0 || index >= static_cast<int>(children.size()))
        throw Engine::ArgumentError("child index " + std::to_string(index) + " is out of range");
    // A plain pointer is handed out; ownership stays with the parent's list of children.
    return children[static_cast<size_t>(index)].get();
}

// Passes null through, so a root's missing parent or a failed search reaches the script as null
// and is not dereferenced here.
Engine::Transform* TransformOf(const Engine::SceneObject* object) {
    return object ? object->GetTransform() : nullptr;
}

// Constant holders with no class of their own in the engine.
struct SleepTimeoutConstants {};
// Like the holder above, this has no members: it exists as a distinct type for Bind to attach
// constants to.
struct ScreenOrientationConstants {};

// Everything bound in this function is static from the script's side, so scripts write
// Engine.Time.deltaTime without first obtaining an object. The lambdas supply the instance.
void BindApplication(ScriptState& state) {
    // isPlaying asks the class itself and so does not go through the current engine, unlike its
    // neighbours. Quit is bound twice: without an argument it passes exit code 0.
    Bind<Engine::Application>(state, "Engine.Application")
        .StaticProperty("dataPath", [] { return App().GetDataPath(); })
        .StaticProperty("persistentDataPath", [] { return App().GetPersistentDataPath(); })
        .StaticProperty("streamingAssetsPath", [] { return App().GetStreamingAssetsPath(); })
        .StaticProperty("temporaryCachePath", [] { return App().GetTemporaryCachePath(); })
        .StaticProperty("platform", [] { return App().GetPlatform(); })
        .StaticProperty("internetReachability", [] { return App().GetInternetReachability(); })
        .StaticProperty(
            "targetFrameRate", [] { return App().GetTargetFrameRate(); },
            [](int fps) { App().SetTargetFrameRate(fps); })
        .StaticProperty("isPlaying", [] { return Engine::Application::IsPlaying(); })
        .StaticProperty("systemLanguage", [] { return static_cast<int>(App().GetSystemLanguage()); })
        .Static("OpenURL", [](const std::string& url) { App().OpenURL(url); })
        .Static("Quit", [] { App().Quit(0); })
        .Static("Quit", [](int exitCode) { App().Quit(exitCode); });

    // Only timeScale and fixedDeltaTime have setters, and both call the engine instead of changing
    // the Time object. The other values are read-only to scripts.
    Bind<Engine::Time>(state, "Engine.Time")
        .StaticProperty("deltaTime", [] { return Timing().deltaTime; })
        .StaticProperty("unscaledDeltaTime", [] { return Timing().unscaledDeltaTime; })
        .StaticProperty("time", [] { return Timing().time; })
        .StaticProperty("unscaledTime", [] { return Timing().unscaledTime; })
        .StaticProperty("realtimeSinceStartup",
                        [] { return Engine::Engine::Current().GetRealtimeSinceStartup(); })
        .StaticProperty(
            "timeScale", [] { return Timing().timeScale; },
            [](double scale) { Engine::Engine::Current().SetTimeScale(scale); })
        .StaticProperty(
            "fixedDeltaTime", [] { return Timing().fixedDeltaTime; },
            [](double seconds) { Engine::Engine::Current().SetFixedDeltaTime(seconds); })
        .StaticProperty("frameCount", [] { return Timing().frameCount; });

    // Orientation crosses to scripts as an int in both directions, so a value read here can be
    // stored and assigned back. The autorotate flags are plain fields and are written directly,
    // without a setter on the screen.
    Bind<Engine::Screen>(state, "Engine.Screen")
        .StaticProperty("width", [] { return Display().GetWidth(); })
        .StaticProperty("height", [] { return Display().GetHeight(); })
        .StaticProperty("fullScreen", [] { return Display().IsFullScreen(); })
        .StaticProperty("dpi", [] { return Display().GetDpi(); })
        .StaticProperty(
            "sleepTimeout", [] { return Display().GetSleepTimeout(); },
            [](int value) { Display().SetSleepTimeout(value); })
        .StaticProperty(
            "orientation", [] { return static_cast<int>(Display().GetOrientation()); },
            [](int orientation) {
                // A cast from int to an enum is not checked by the language, so the range is
                // tested first: 0 and 6 raise an error and leave the orientation as it was.
                if (orientation < 1 || orientation > 5)
                    throw Engine::ArgumentError("orientation must be 1..5");
                Display().SetOrientation(static_cast<Engine::ScreenOrientation>(orientation));
            })
        .StaticProperty(
            "autorotateToPortrait", [] { return Display().autorotateToPortrait; },
            [](bool allowed) { Display().autorotateToPortrait = allowed; })
        .StaticProperty(
            "autorotateToPortraitUpsideDown", [] { return Display().autorotateToPortraitUpsideDown; },
            [](bool allowed) { Display().autorotateToPortraitUpsideDown = allowed; })
        .StaticProperty(
            "autorotateToLandscapeLeft", [] { return Display().autorotateToLandscapeLeft; },
            [](bool allowed) { Display().autorotateToLandscapeLeft = allowed; })
        .StaticProperty(
            "autorotateToLandscapeRight", [] { return Display().autorotateToLandscapeRight; },
            [](bool allowed) { Display().autorotateToLandscapeRight = allowed; })
        .Static("SetResolution", [](int width, int height, bool fullScreen) {
            Display().SetResolution(width, height, fullScreen);
        });

    // The casts give scripts the same ints that the orientation property reads and accepts, so the
    // constants can be compared with it or assigned to it.
    Bind<ScreenOrientationConstants>(state, "Engine.ScreenOrientation")
        .Constant("Portrait", static_cast<int>(Engine::ScreenOrientation::Portrait))
        .Constant("PortraitUpsideDown", static_cast<int>(Engine::ScreenOrientation::PortraitUpsideDown))
        .Constant("LandscapeLeft", static_cast<int>(Engine::ScreenOrientation::LandscapeLeft))
        .Constant("LandscapeRight", static_cast<int>(Engine::ScreenOrientation::LandscapeRight))
        .Constant("AutoRotation", static_cast<int>(Engine::ScreenOrientation::AutoRotation));

    Bind<SleepTimeoutConstants>(state, "Engine.SleepTimeout")
        .Constant("NeverSleep", Engine::SleepTimeout::NeverSleep)
        .Constant("SystemSetting", Engine::SleepTimeout::SystemSetting);

    // The getters are bound once without and once with a default value. A C++ default argument is
    // not part of a function's type, so each argument count needs its own lambda.
    Bind<Engine::StoredSettings>(state, "Engine.StoredSettings")
        .Static("GetInt", [](const std::string& key) { return Settings().GetInt(key); })
        .Static("GetInt",
                [](const std::string& key, int defaultValue) { return Settings().GetInt(key, defaultValue); })
        .Static("GetFloat", [](const std::string& key) { return Settings().GetFloat(key); })
        .Static("GetFloat", [](const std::string& key,
                               float defaultValue) { return Settings().GetFloat(key, defaultValue); })
        .Static("GetString", [](const std::string& key) { return Settings().GetString(key); })
        .Static("GetString",
                [](const std::string& key, const std::string& defaultValue) {
                    return Settings().GetString(key, defaultValue);
                })
        .Static("SetInt", [](const std::string& key, int value) { Settings().SetInt(key, value); })
        .Static("SetFloat", [](const std::string& key, float value) { Settings().SetFloat(key, value); })
        .Static("SetString",
                [](const std::string& key, const std::string& value) { Settings().SetString(key, value); })
        .Static("HasKey", [](const std::string& key) { return Settings().HasKey(key); })
        .Static("DeleteKey", [](const std::string& key) { Settings().DeleteKey(key); })
        .Static("DeleteAll", [] { Settings().DeleteAll(); })
        .Static("Save", [] { Settings().Save(); });

    // Messages are taken as ScriptValue and turned into text here, so the logging functions are
    // not limited to strings. Scripts see the console under the name Engine.Debug.
    Bind<Engine::Console>(state, "Engine.Debug")
        .Static("Log", [](const ScriptValue& message) { Engine::Console::Instance().Log(message.Text()); })
        .Static("LogWarning",
                [](const ScriptValue& message) { Engine::Console::Instance().Warning(message.Text()); })
        .Static("LogError",
                [](const ScriptValue& message) { Engine::Console::Instance().Error(message.Text()); });
}

// Classes are bound from the root down: Object first, then SceneObject and Component, then
// Transform. Each Base call thus names a class bound earlier; keep that order when adding a class.
void BindObjects(ScriptState& state) {
    // These statics take the object as an argument instead of being methods, so they can also be
    // given null. That is what makes IsNull useful and lets Destroy ignore an absent object.
    Bind<Engine::Object>(state, "Engine.Object")
        .Property("name", &Engine::Object::GetName, &Engine::Object::SetName)
        .Method("GetInstanceID", &Engine::Object::GetInstanceID)
        .Static("IsNull", [](Engine::Object* object) { return object == nullptr; })
        .Static("Destroy",
                [](Engine::Object* object) {
                    // A null object is skipped, so a script may call Destroy without testing its
                    // reference first.
                    if (object) Engine::Engine::Current().Destroy(object);
                })
        .Static("DestroyImmediate",
                [](Engine::Object* object) {
                    // Follows the same null rule as Destroy, but calls the engine's immediate
                    // variant.
                    if (object) Engine::Engine::Current().DestroyImmediate(object);
                })
        .Static("DontDestroyOnLoad",
                [](Engine::SceneObject* object) { Engine::Engine::Current().DontDestroyOnLoad(object); });

    using Engine::SceneObject;
    // Both active and activeSelf read the object's own flag; only active can be assigned. Use
    // activeInHierarchy where the state of the parents matters. SetActive and SetParent are
    // offered as methods as well as through properties, and both forms call the same C++ function.
    Bind<SceneObject>(state, "Engine.SceneObject")
        .Base<Engine::Object>()
        .Static("New",
                [](const std::string& name) { return Engine::Engine::Current().CreateSceneObject(name); })
        .Static("Find", [](const std::string& name) { return Engine::Engine::Current().Find(name); })
        .Static("FindWithTag",
                [](const std::string& tag) { return Engine::Engine::Current().FindWithTag(tag); })
        .Static("FindObjectsWithTag",
                [](const std::string& tag) { return Engine::Engine::Current().FindObjectsWithTag(tag); })
        .Property("tag", &SceneObject::GetTag, &SceneObject::SetTag)
        .Property("layer", &SceneObject::GetLayer, &SceneObject::SetLayer)
        .Property("isStatic", &SceneObject::IsStatic, &SceneObject::SetStatic)
        .Property("active", &SceneObject::IsActiveSelf, &SceneObject::SetActive)
        .Property("activeSelf", &SceneObject::IsActiveSelf)
        .Property("activeInHierarchy", &SceneObject::IsActiveInHierarchy)
        .Property("transform", &SceneObject::GetTransform)
        .Property("parent", &SceneObject::GetParent, &SceneObject::SetParent)
        .Property("childCount", [](const SceneObject& o) { return static_cast<int>(o.GetChildren().size()); })
        .Method("SetActive", &SceneObject::SetActive)
        .Method("SetParent", &SceneObject::SetParent)
        .Method("GetChild", &ChildAt)
        .Method("FindChild", [](const SceneObject& o, const std::string& path) { return o.FindChild(path); })
        .Method("GetComponent",
                [](const SceneObject& o, const std::string& className) {
                    // Components are found by a class name string because a script has no C++ type
                    // to give as a template argument.
                    return o.GetComponentByClassName(className);
                })
        .Method("AddComponent",
                [](SceneObject& o, const std::string& className) {
                    // The registry maps the name to a component type, so a class must be known
                    // there before scripts can add it. The registry's result is returned to the
                    // script.
                    return Engine::ComponentRegistry::Instance().AddComponent(o, className);
                })
        .Method("SendMessage",
                [](SceneObject& o, const std::string& method) { return o.SendMessage(method); })
        .Method("SendMessage", [](SceneObject& o, const std::string& method, const std::string& argument) {
            // The overload with an argument carries text only; a script must convert a number to a
            // string first. Both forms return what SendMessage returns.
            return o.SendMessage(method, argument);
        });

    using Engine::Component;
    // What is bound here reaches the classes that name Component as their base, Transform among
    // them, so it need not be repeated there. className comes from the virtual ClassName, so it
    // reports the actual class even through a Component reference.
    Bind<Component>(state, "Engine.Component")
        .Base<Engine::Object>()
        .Property("sceneObject", &Component::GetSceneObject)
        .Property("transform", &Component::GetTransform)
        .Property("enabled", &Component::IsEnabled, &Component::SetEnabled)
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Property("className", [](const Component& c) { return std::string(c.ClassName()); });

    using Engine::Transform;
    // The hierarchy is kept by scene objects, not transforms. Parent, childCount, GetChild and
    // Find therefore step to the scene object, do the work there and convert the result back to a
    // transform.
    Bind<Transform>(state, "Engine.Transform")
        .Base<Component>()
        .Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .Property("position", &Transform::GetPosition, &Transform::SetPosition)
        .Property(
            "parent", [](const Transform& t) { return TransformOf(t.GetSceneObject()->GetParent()); },
            [](Transform& t, Transform* parent) {
                // Assigning null passes a null parent on, which is how a script asks for the
                // object to have no parent.
                t.GetSceneObject()->SetParent(parent ? parent->GetSceneObject() : nullptr);
            })
        .Property(
            "childCount",
            [](const Transform& t) { return static_cast<int>(t.GetSceneObject()->GetChildren().size()); })
        .Method("GetChild", [](const Transform& t,
                               int index) { return TransformOf(ChildAt(*t.GetSceneObject(), index)); })
        .Method("Find", [](const Transform& t, const std::string& path) {
            // The path is resolved by the scene object's FindChild; when it finds nothing, the
            // script gets null and no error is raised.
            return TransformOf(t.GetSceneObject()->FindChild(path));
        });
}

// Exceptions are created as shared pointers, so a script and an outer exception can hold the same
// one and it lives until the last holder lets go.
void BindException(ScriptState& state) {
    using Engine::Exception;
    // The three New forms differ in argument count: message, then stack trace, then inner
    // exception. InnerException casts away const because scripts work with the non-const type; the
    // object returned is the stored one and not a copy, so changes made through it show in the
    // outer exception.
    Bind<Exception>(state, "Engine.Exception")
        .Static("New", [](const std::string& message) { return std::make_shared<Exception>(message); })
        .Static("New",
                [](const std::string& message, const std::string& stackTrace) {
                    return std::make_shared<Exception>(message, stackTrace);
                })
        .Static(
            "New",
            [](const std::string& message, const std::string& stackTrace, std::shared_ptr<Exception> inner) {
                // Moving the pointer hands this parameter's share to the new exception without
                // another reference count change.
                return std::make_shared<Exception>(message, stackTrace, std::move(inner));
            })
        .Property("Message", [](const Exception& e) { return std::string(e.what()); })
        .Property("StackTrace", &Exception::StackTrace, &Exception::SetStackTrace)
        .Property("TypeName", [](const Exception& e) { return std::string(e.TypeName()); })
        .Property("InnerException",
                  [](const Exception& e) { return std::const_pointer_cast<Exception>(e.InnerException()); })
        .Method("AddData", &Exception::AddData);
}

}  // namespace

// The groups are separate functions for readability and share one script state. BindObjects holds
// the base classes that the component bindings elsewhere name, such as Engine::Component.
TESSEL_LUA_BINDINGS(EngineBindings) {
    BindApplication(state);
    BindObjects(state);
    BindException(state);
}
