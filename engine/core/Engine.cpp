/*
 * Drives the game loop and the life of scenes, objects and components. A frame computes its time
 * values first, then passes over one flat list of components, whose entries are nulled rather than
 * erased so that a callback may remove components during a pass. Callbacks run through a catch
 * that reports the exception to the console, so one failing component does not stop the others.
 * Destroy only marks and queues an object; the queue is emptied at the end of the frame, and
 * teardown runs OnDisable, then OnDestroy, then unregisters the component before memory is
 * released.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/StoredSettings.h"
#include "engine/input/Input.h"
#include "engine/ui/GUI.h"

namespace Engine {

namespace {
// Set by the constructor and cleared by the destructor; Instance and Current read it.
Engine* g_instance = nullptr;
const char* kPersistentSceneName = "DontDestroyOnLoad";
}  // namespace

Engine* Engine::Instance() {
    return g_instance;
}

Engine& Engine::Current() {
    if (!g_instance) throw InvalidOperationError("no engine is running");
    return *g_instance;
}

// m_time is declared ahead of m_routines and m_invoker, so it is already constructed when both
// receive it.
Engine::Engine(EngineConfig config, std::unique_ptr<Clock> clock)
    : m_config(std::move(config)),
      m_clock(std::move(clock)),
      m_routines(m_time,
                 [this](Component* owner, std::exception_ptr e) { ReportException(owner, "Routine", e); }),
      m_invoker(m_time) {
    g_instance = this;
    // The constructing thread becomes the console's main thread, and message listeners hear only
    // what that thread writes.
    Console::Instance().SetMainThread(std::this_thread::get_id());
    // One reading serves both stamps, so the first frame's delta is the time since construction.
    m_startReal = m_lastReal = m_clock->Now();
    m_screen = std::make_unique<Screen>(m_config.screenWidth, m_config.screenHeight);
    const std::string settingsPath = m_config.persistentDataPath.empty()
                                         ? std::string()
                                         : m_config.persistentDataPath + "/StoredSettings.json";
    m_settings = std::make_unique<StoredSettings>(settingsPath);
    m_application = std::make_unique<Application>(m_config.dataPath, m_config.persistentDataPath);
    m_gui = std::make_unique<GUI>();
    m_input = std::make_unique<Input>();
    // Must be the first scene: DontDestroyOnLoad and IsInPersistentScene take the front entry as
    // the persistent one, and LoadScene removes scenes from the back until one is left.
    m_scenes.push_back(std::make_unique<Scene>(kPersistentSceneName));
    m_scenes.push_back(std::make_unique<Scene>("Main"));
    m_activeScene = m_scenes.back().get();
}

Engine::~Engine() {
    // Runs while the members are still alive, so quit and destroy hooks can use the screen, input
    // and other services.
    Shutdown();
    // Leaves the pointer alone if another engine has replaced this one.
    if (g_instance == this) g_instance = nullptr;
}

// Reads the clock on each call, so it moves on within a frame while m_time.unscaledTime stays
// fixed.
double Engine::GetRealtimeSinceStartup() const {
    return m_clock->Now() - m_startReal;
}

// Zero is allowed: game time and fixed steps stand still while Update and the later passes go on.
void Engine::SetTimeScale(double scale) {
    if (scale < 0) throw ArgumentError("time scale must not be negative");
    m_time.timeScale = scale;
}

// ---- frame ---------------------------------------------------------------

void Engine::Frame() {
    if (m_shutDown) return;
    AdvanceTime();
    m_input->BeginFrame();
    // Comes before the passes below because they skip components that have not started; one
    // started here gets its first Update in this same frame.
    RunStarts();
    RunFixedSteps();
    ForEachBehaviour("Update", &Component::Update);
    m_routines.ResumeFrameWaits();
    m_invoker.RunDue([this](Component* c, const std::function<void()>& fn) { Guard(c, "Invoke", fn); });
    ForEachBehaviour("LateUpdate", &Component::LateUpdate);
    m_gui->BeginFrame();
    ForEachBehaviour("OnGUI", &Component::OnGUI);
    ForEachSystem("Render", &EngineSystem::Render);
    m_routines.ResumeEndOfFrame();
    // Comes last, so an object passed to Destroy during the frame is still in memory for the
    // callbacks that follow.
    RunDeferredDestroys();
}

void Engine::AdvanceTime() {
    const double now = m_clock->Now();
    // A clock that steps back yields a zero delta, not a negative one.
    const double real = std::max(0.0, now - m_lastReal);
    m_lastReal = now;
    m_time.unscaledDeltaTime = real;
    m_time.unscaledTime = now - m_startReal;
    // The cap applies before the scale: with a real delta of 2.0, a maximum of 0.25 and a scale of
    // 0.5, the result is 0.125. The unscaled delta keeps the full 2.0.
    m_time.deltaTime = std::min(real, m_time.maximumDeltaTime) * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.frameCount++;
}

void Engine::RunStarts() {
    // A component added during a Start runs its own Start next frame.
    std::vector<Ref<Component>> pending;
    pending.swap(m_pendingStart);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->IsDestroyPending() || c->m_started) continue;
        if (!c->IsActiveAndEnabled()) {
            m_pendingStart.push_back(ref);  // starts once it is enabled
            continue;
        }
        // Set before the call, so a Start that throws is not run again and the component still
        // joins the frame passes.
        c->m_started = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
}

void Engine::RunFixedSteps() {
    if (m_time.timeScale <= 0.0) return;
    // A step of zero would never drain the accumulator, and the loop below would not end.
    if (m_time.fixedDeltaTime <= 0.0) return;
    // Fixed steps follow game time, so the time scale changes their rate.
    m_fixedAccumulator += m_time.deltaTime;
    // The remainder carries over: with a step of 0.02 and an accumulated 0.05, two steps run and
    // about 0.01 waits for the next frame.
    while (m_fixedAccumulator >= m_time.fixedDeltaTime) {
        m_fixedAccumulator -= m_time.fixedDeltaTime;
        ForEachBehaviour("FixedUpdate", &Component::FixedUpdate);
        ForEachSystem("FixedStep", &EngineSystem::FixedStep);
    }
}

void Engine::ForEachSystem(const char* name, void (EngineSystem::*step)()) {
    // Index walk: a step may make another system.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        // The system is held by pointer, so it stays put even if a step adds another system and
        // the vector reallocates.
        EngineSystem* system = m_systems[i].get();
        try {
            (system->*step)();
        } catch (...) {
            ReportException(nullptr, name, std::current_exception());
        }
    }
}

void Engine::ForEachBehaviour(const char* name, void (Component::*hook)()) {
    // Index walk over a list that only grows meanwhile; new components join
    // the frame callbacks once they have started.
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_behaviours[i];
        // The slot is null when the component was unregistered earlier, perhaps by a callback in
        // this very pass. The flags are read anew at each turn, so disabling a component also
        // takes effect within the pass.
        if (!c || !c->m_started || !c->m_enabled || !c->m_owner->m_activeInHierarchy) continue;
        try {
            (c->*hook)();
        } catch (...) {
            ReportException(c, name, std::current_exception());
        }
    }
}

// ---- components ----------------------------------------------------------

void Engine::RegisterComponent(Component* c) {
    // Components without frame callbacks get no slot and are not queued, so their Start is never
    // run.
    if (c->m_frameCallbacks) {
        c->m_updateSlot = static_cast<int>(m_behaviours.size());
        m_behaviours.push_back(c);
        m_pendingStart.emplace_back(c);
    }
}

void Engine::UnregisterComponent(Component* c) {
    if (c->m_updateSlot >= 0) {
        // Nulling the slot keeps the other components' m_updateSlot values and the index of a
        // running pass valid.
        m_behaviours[c->m_updateSlot] = nullptr;
        c->m_updateSlot = -1;
        ++m_nullSlots;
    }
    m_routines.StopAll(c);
    m_invoker.Cancel(c, nullptr);
}

// Closes the gaps and renumbers: [A, null, B] becomes [A, B], and B's slot goes from 2 to 1. It
// must not run during a ForEachBehaviour pass, whose count and index would then be wrong.
void Engine::CompactBehaviours() {
    if (m_nullSlots == 0) return;
    std::erase(m_behaviours, nullptr);
    for (size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i]->m_updateSlot = static_cast<int>(i);
    m_nullSlots = 0;
}

void Engine::RunAwake(Component* c) {
    if (c->m_awakened) return;
    c->m_awakened = true;
    Guard(c, "Awake", [c] { c->Awake(); });
}

// Pairs with RunDisable through m_enabledCalled, so repeated calls run the hook once. The flag is
// set before OnEnable, so a component that disables itself in that hook still gets its OnDisable.
void Engine::RunEnable(Component* c) {
    if (c->m_enabledCalled || c->IsDestroyPending()) return;
    c->m_enabledCalled = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
}

void Engine::RunDisable(Component* c) {
    if (!c->m_enabledCalled) return;
    c->m_enabledCalled = false;
    // Routines end on every disable, before the hook runs; delayed calls are not cancelled until
    // UnregisterComponent.
    m_routines.StopAll(c);
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

// ---- scenes and objects --------------------------------------------------

SceneObject* Engine::CreateSceneObject(std::string name, SceneObject* parent) {
    if (m_shutDown) throw InvalidOperationError("the engine has shut down");
    std::unique_ptr<SceneObject> obj(new SceneObject(*this, std::move(name)));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->m_scene = parent->m_scene;
        raw->m_parent = parent;
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(obj));
    } else {
        raw->m_scene = m_activeScene;
        m_activeScene->AddRoot(std::move(obj));
    }
    return raw;
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!object) throw NullObjectError("DontDestroyOnLoad: object is null");
    SceneObject* root = object;
    while (root->m_parent) root = root->m_parent;  // the whole tree moves
    Scene* persistent = m_scenes.front().get();
    if (root->m_scene == persistent) return;
    // Ownership passes through this local, which keeps the tree alive between leaving the old
    // scene and joining the persistent one.
    auto owned = root->m_scene->DetachRoot(root);
    root->SetSceneRecursive(persistent);
    persistent->AddRoot(std::move(owned));
}

bool Engine::IsInPersistentScene(const SceneObject* object) const {
    return object->m_scene == m_scenes.front().get();
}

Scene& Engine::LoadScene(const std::string& name, const std::function<void(Scene&)>& build) {
    // Every object of the loaded scenes goes; the persistent scene stays.
    while (m_scenes.size() > 1) {
        // The scene leaves m_scenes before its hooks run, so searches made in OnDisable or
        // OnDestroy no longer reach its objects. Hooks run for every root before the scene is
        // released.
        std::unique_ptr<Scene> old = std::move(m_scenes.back());
        m_scenes.pop_back();
        for (auto& root : old->m_roots) TearDownHooks(root.get());
        old.reset();
    }
    m_scenes.push_back(std::make_unique<Scene>(name));
    m_activeScene = m_scenes.back().get();
    if (build) build(*m_activeScene);
    return *m_activeScene;
}

template <class Visit>
void Engine::ForEachObject(Visit&& visit) const {
    // Depth first, scene by scene; stops when visit returns true.
    std::function<bool(SceneObject*)> walk = [&](SceneObject* o) {
        if (visit(o)) return true;
        for (auto& c : o->m_children)
            if (walk(c.get())) return true;
        return false;
    };
    // The persistent scene is walked first, so its objects precede those of loaded scenes in
    // search results.
    for (auto& scene : m_scenes)
        for (auto& root : scene->m_roots)
            if (walk(root.get())) return;
}

SceneObject* Engine::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject* o) {
        if (o->m_activeInHierarchy && !o->IsDestroyPending() && o->GetName() == name) found = o;
        return found != nullptr;
    });
    return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    auto all = FindObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject* o) {
        if (o->m_activeInHierarchy && !o->IsDestroyPending() && o->GetTag() == tag) out.push_back(o);
        return false;
    });
    return out;
}

// Unlike the searches by name and tag, this includes inactive objects and disabled components.
// Names must match exactly, so asking for a base class does not find its subclasses.
std::vector<Component*> Engine::FindObjectsOfClass(std::string_view className) const {
    std::vector<Component*> out;
    ForEachObject([&](SceneObject* o) {
        for (auto& c : o->m_components)
            if (!c->IsDestroyPending() && className == c->ClassName()) out.push_back(c.get());
        return false;
    });
    return out;
}

// ---- destruction ---------------------------------------------------------

void Engine::Destroy(Object* object) {
    // An object already marked is not queued twice.
    if (!object || object->IsDestroyPending()) return;
    if (dynamic_cast<Transform*>(object)) throw InvalidOperationError("a Transform cannot be destroyed");
    object->MarkDestroyPending();
    m_pendingDestroy.emplace_back(object);
}

// Also accepts an object already queued by Destroy: it goes now, and its queued Ref later yields
// null and is skipped.
void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    if (dynamic_cast<Transform*>(object)) throw InvalidOperationError("a Transform cannot be destroyed");
    object->MarkDestroyPending();
    DestroyNow(object);
}

void Engine::DestroyNow(Object* object) {
    if (auto* o = dynamic_cast<SceneObject*>(object))
        DestroyObjectNow(o);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
    else
        throw ArgumentError("Destroy: not a scene object or component");
}

// Unregistering follows the hooks, so routines and delayed calls that OnDisable or OnDestroy start
// are dropped too. OnDestroy is skipped for a component that never had its Awake.
void Engine::DestroyComponentNow(Component* c) {
    RunDisable(c);
    if (c->m_awakened) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    UnregisterComponent(c);
    auto& list = c->m_owner->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Runs the hooks of a whole tree, parent before children, and frees nothing, so a hook can still
// reach the rest of the tree. The index loops tolerate components or children being added by a
// hook.
void Engine::TearDownHooks(SceneObject* o) {
    for (size_t i = 0; i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        RunDisable(c);
        if (c->m_awakened) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        UnregisterComponent(c);
    }
    for (size_t i = 0; i < o->m_children.size(); ++i) TearDownHooks(o->m_children[i].get());
}

void Engine::DestroyObjectNow(SceneObject* o) {
    o->MarkDestroyPending();
    TearDownHooks(o);
    std::unique_ptr<SceneObject> owned =
        o->m_parent ? o->m_parent->DetachChild(o) : o->m_scene->DetachRoot(o);
    owned.reset();
}

void Engine::RunDeferredDestroys() {
    // Repeats because an OnDestroy hook may queue more objects. If a parent and its child are both
    // in the batch, parent first, the child dies with the parent and its Ref gives null.
    while (!m_pendingDestroy.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(m_pendingDestroy);
        for (auto& ref : batch)
            if (Object* obj = ref.Get()) DestroyNow(obj);
    }
    CompactBehaviours();
}

// ---- messages and application state ---------------------------------------

bool Engine::SendMessage(std::string_view objectName, std::string_view method, const std::string& argument) {
    // Find sees only active objects, so an inactive target also ends in the warning and false.
    SceneObject* target = Find(objectName);
    if (!target) {
        Console::Instance().Warning("SendMessage: no object named '" + std::string(objectName) + "'");
        return false;
    }
    return target->SendMessage(method, argument);
}

// Collects references before calling anything, since a callback may create or destroy objects.
// Inactive objects and disabled components are included; components created during the calls are
// not.
void Engine::Broadcast(const char* name, const std::function<void(Component*)>& fn) {
    std::vector<Ref<Component>> all;
    ForEachObject([&](SceneObject* o) {
        for (auto& c : o->m_components)
            if (c->m_frameCallbacks && !c->IsDestroyPending()) all.emplace_back(c.get());
        return false;
    });
    for (auto& ref : all)
        if (Component* c = ref.Get()) Guard(c, name, [&] { fn(c); });
}

void Engine::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    Broadcast("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused) {
    if (m_focused == focused) return;
    m_focused = focused;
    Broadcast("OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::Shutdown() {
    if (m_shutDown) return;
    // Set before any hook runs, so a nested Shutdown returns at once and CreateSceneObject throws
    // from here on.
    m_shutDown = true;
    Broadcast("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
    // Tears down the newest scene first and the persistent one last. All hooks finish before the
    // first scene is freed, so OnDestroy can still reach objects in other scenes.
    for (auto it = m_scenes.rbegin(); it != m_scenes.rend(); ++it)
        for (auto& root : (*it)->m_roots) TearDownHooks(root.get());
    while (!m_scenes.empty()) m_scenes.pop_back();
    m_activeScene = nullptr;
    m_pendingStart.clear();
    m_pendingDestroy.clear();
    // The destructor calls Shutdown, and an exception leaving a destructor would end the process,
    // so a failed save is only logged.
    try {
        m_settings->Save();
    } catch (const std::exception& e) {
        Console::Instance().Error(e.what());
    }
}

// Rethrows the stored exception to sort it by type; Exception comes first because it also supplies
// a type name and trace.
void Engine::ReportException(const Component* where, const char* callback, std::exception_ptr error) {
    std::string text;
    std::string trace;
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        text = std::string(e.TypeName()) + ": " + e.what();
        trace = e.StackTrace();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown exception";
    }
    // An Update failing in class Door on object Gate adds "  at Door.Update (on 'Gate')"; a system
    // failing in Render has no component and adds "  at Engine.Render".
    std::string at = std::string("  at ") + (where ? where->ClassName() : "Engine") + "." + callback;
    if (where && where->GetSceneObject()) at += " (on '" + where->GetSceneObject()->GetName() + "')";
    trace = trace.empty() ? at : trace + "\n" + at;
    Console::Instance().Write(LogType::Exception, text, trace);
}

}  // namespace Engine
