#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Invoker.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace Engine {

class Component;
class SceneObject;
class Scene;
class Screen;
class StoredSettings;
class Application;
class GUI;
class Input;

struct EngineConfig {
    std::string dataPath;            // read-only game package
    std::string persistentDataPath;  // writable data folder
    int screenWidth = 1280;
    int screenHeight = 720;
};

// Owns the scenes, the clock and the frame loop. One frame runs, in order:
// the frame's input, first-frame callbacks, fixed steps (each: the
// callbacks, then the systems' step), the per-frame pass, routines and due
// delayed calls, the late pass, the immediate-mode pass, drawing (the
// systems' Render), end-of-frame routines, deferred destruction.
class Engine {
public:
    explicit Engine(EngineConfig config = {}, std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process while one exists (null otherwise).
    static Engine* Instance();
    // The engine of this process; InvalidOperationError "no engine is
    // running" when there is none (for callers, such as bindings, that
    // need one).
    static Engine& Current();

    // Runs one frame, reading the clock for its delta.
    void Frame();

    const Time& GetTime() const { return m_time; }
    void SetTimeScale(double scale);
    void SetFixedDeltaTime(double seconds) { m_time.fixedDeltaTime = seconds; }
    double GetRealtimeSinceStartup() const;
    Clock& GetClock() { return *m_clock; }

    Screen& GetScreen() { return *m_screen; }
    StoredSettings& GetStoredSettings() { return *m_settings; }
    Application& GetApplication() { return *m_application; }
    GUI& GetGUI() { return *m_gui; }
    Input& GetInput() { return *m_input; }
    // The engine's subsystem of class T (an EngineSystem constructible from
    // the engine), made on first use.
    template <class T>
    T& GetSystem() {
        const auto found = m_systemsByType.find(typeid(T));
        if (found != m_systemsByType.end()) return static_cast<T&>(*found->second);
        auto system = std::make_unique<T>(*this);
        T& made = *system;
        m_systems.push_back(std::move(system));
        m_systemsByType.emplace(typeid(T), &made);
        return made;
    }
    RoutineScheduler& GetRoutines() { return m_routines; }
    Invoker& GetInvoker() { return m_invoker; }

    // Scenes. Objects are created in the active scene.
    Scene& GetActiveScene() { return *m_activeScene; }
    // Replaces every loaded scene by a new empty one; objects kept across
    // loads stay. `build` fills the new scene.
    Scene& LoadScene(const std::string& name, const std::function<void(Scene&)>& build = {});
    SceneObject* CreateSceneObject(std::string name, SceneObject* parent = nullptr);
    void DontDestroyOnLoad(SceneObject* object);
    bool IsInPersistentScene(const SceneObject* object) const;

    // Active objects by name (first match) and by tag.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    std::vector<Component*> FindObjectsOfClass(std::string_view className) const;

    // Destroy takes effect at the end of the frame; DestroyImmediate at once.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    // Sends a message to the named object; false when there is no such object
    // or none of its components has the method.
    bool SendMessage(std::string_view objectName, std::string_view method, const std::string& argument = {});

    // Application state notifications, delivered to every component.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool IsPaused() const { return m_paused; }
    bool IsFocused() const { return m_focused; }

    // Quit: delivers OnApplicationQuit to every component, then destroys every
    // object. Safe to call more than once.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }

    // Reports an exception that escaped a callback as an uncaught "Exception".
    void ReportException(const Component* where, const char* callback, std::exception_ptr error);

    // Runs `fn` as a callback of `c`, reporting what it throws.
    template <class Fn>
    void Guard(Component* c, const char* callback, Fn&& fn) {
        try {
            fn();
        } catch (...) {
            ReportException(c, callback, std::current_exception());
        }
    }

private:
    friend class SceneObject;
    friend class Component;

    // Called by SceneObject when a component joins or leaves a live object.
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void RunAwake(Component* c);
    void RunEnable(Component* c);
    void RunDisable(Component* c);
    void DestroyNow(Object* object);
    void DestroyComponentNow(Component* c);
    void DestroyObjectNow(SceneObject* o);
    void TearDownHooks(SceneObject* o);
    void AdvanceTime();
    void RunStarts();
    void RunFixedSteps();
    void ForEachBehaviour(const char* name, void (Component::*hook)());
    void ForEachSystem(const char* name, void (EngineSystem::*step)());
    void RunDeferredDestroys();
    void CompactBehaviours();
    void Broadcast(const char* name, const std::function<void(Component*)>& fn);
    template <class Visit>
    void ForEachObject(Visit&& visit) const;

    EngineConfig m_config;
    std::unique_ptr<Clock> m_clock;
    Time m_time;
    double m_startReal = 0.0;
    double m_lastReal = 0.0;
    double m_fixedAccumulator = 0.0;
    RoutineScheduler m_routines;
    Invoker m_invoker;
    std::unique_ptr<Screen> m_screen;
    std::unique_ptr<StoredSettings> m_settings;
    std::unique_ptr<Application> m_application;
    std::unique_ptr<GUI> m_gui;
    std::unique_ptr<Input> m_input;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::unordered_map<std::type_index, EngineSystem*> m_systemsByType;
    std::vector<std::unique_ptr<Scene>> m_scenes;  // [0] is the persistent scene
    Scene* m_activeScene = nullptr;
    std::vector<Component*> m_behaviours;  // per-frame list; null slots compacted at frame end
    size_t m_nullSlots = 0;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<Object>> m_pendingDestroy;
    bool m_paused = false;
    bool m_focused = true;
    bool m_shutDown = false;
};

}  // namespace Engine
