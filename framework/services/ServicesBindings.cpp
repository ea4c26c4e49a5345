// Script surface of the runtime services: update dispatch, timers, worker
// tasks and object pools.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "framework/services/AsyncTask.h"
#include "framework/services/Delay.h"
#include "framework/services/IUpdateTarget.h"
#include "framework/services/MultiThreadManager.h"
#include "framework/services/ObjectPoolManager.h"
#include "framework/services/PoolInfo.h"
#include "framework/services/TemplateObjectPool.h"
#include "framework/services/TimerManager.h"
#include "framework/services/TimerTask.h"
#include "framework/services/UpdateManager.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using namespace TesselFramework;
using TesselLua::Bind;
using TesselLua::ScriptFunction;
using TesselLua::ScriptState;

// A script function as a callback without arguments. A missing function is
// refused here, where the mistake is made, rather than doing nothing later.
std::function<void()> ToAction(const ScriptFunction& function, const char* what) {
    // The prefix names the script call at fault, for example "AddTask: a function is required".
    if (function.IsNull()) throw Engine::NullObjectError(std::string(what) + ": a function is required");
    // Captured by value, so the callback keeps its own handle after the script call has returned.
    return [function] { function.Call(); };
}

// Script behaviours reach the update dispatcher as components.
IUpdateTarget* UpdateTarget(Engine::Component* component) {
    // Null is passed on as null, leaving the update manager to decide what it means; only a
    // component of the wrong kind is refused here.
    if (!component) return nullptr;
    // A cast across the hierarchy: it looks at the object's run-time type, since Component itself
    // does not tell whether the object also implements IUpdateTarget.
    auto* target = dynamic_cast<IUpdateTarget*>(component);
    if (!target)
        throw Engine::ArgumentError(std::string("UpdateManager: a ") + component->ClassName() +
                                    " is not a script behaviour");
    return target;
}

// The manager method is a template argument, so each instantiation is an ordinary function that
// can be bound, and all six registrations share the same conversion and type check.
template <void (UpdateManager::*Op)(IUpdateTarget*)>
void CallWithTarget(UpdateManager& manager, Engine::Component* scriptObj) {
    (manager.*Op)(UpdateTarget(scriptObj));
}

// Scripts pass components, while the manager takes IUpdateTarget pointers, so none of these
// methods is bound directly.
void BindUpdateManager(ScriptState& state) {
    Bind<UpdateManager>(state, "TesselFramework.UpdateManager")
        .Base<Engine::Component>()
        .Method("AddUpdateTask", &CallWithTarget<&UpdateManager::AddUpdateTask>)
        .Method("AddFixedUpdateTask", &CallWithTarget<&UpdateManager::AddFixedUpdateTask>)
        .Method("AddLateUpdateTask", &CallWithTarget<&UpdateManager::AddLateUpdateTask>)
        .Method("RemoveUpdateTask", &CallWithTarget<&UpdateManager::RemoveUpdateTask>)
        .Method("RemoveFixedUpdateTask", &CallWithTarget<&UpdateManager::RemoveFixedUpdateTask>)
        .Method("RemoveLateUpdateTask", &CallWithTarget<&UpdateManager::RemoveLateUpdateTask>);
}

// Functions that take a script callback go through ToAction first, so a missing function fails in
// the script's own call and not when the timer fires.
void BindTimers(ScriptState& state) {
    Bind<TimerManager>(state, "TesselFramework.TimerManager")
        .Base<Engine::Component>()
        .Method("AddTask", [](TimerManager& m, const ScriptFunction& task,
                              float delayTime) { return m.AddTask(ToAction(task, "AddTask"), delayTime); })
        .Method("AddRepeatTask",
                [](TimerManager& m, const ScriptFunction& task, float delayTime) {
                    return m.AddRepeatTask(ToAction(task, "AddRepeatTask"), delayTime);
                })
        .Method("RemoveTask", &TimerManager::RemoveTask)
        .Method("PauseTask", &TimerManager::PauseTask)
        .Method("ResumeTask", &TimerManager::ResumeTask)
        .Method("StartTimer", &TimerManager::StartTimer)
        .Method("StopTimer", &TimerManager::StopTimer)
        .Property("Interval", &TimerManager::Interval, &TimerManager::SetInterval);

    // Builds timer tasks that a script drives itself: New only constructs the object and does not
    // hand it to TimerManager. The two overloads differ in their argument count.
    Bind<TimerTask>(state, "TesselFramework.TimerTask")
        .Static("New",
                [](const ScriptFunction& task, float countTime) {
                    // Without a third argument, whether the task repeats is left to the
                    // constructor.
                    return std::make_shared<TimerTask>(ToAction(task, "TimerTask"), countTime);
                })
        .Static("New",
                [](const ScriptFunction& task, float countTime, bool repeat) {
                    return std::make_shared<TimerTask>(ToAction(task, "TimerTask"), countTime, repeat);
                })
        .Method("Tick", &TimerTask::Tick)
        .Method("Pause", &TimerTask::Pause)
        .Method("Resume", &TimerTask::Resume)
        .Property("Done", &TimerTask::Done)
        .Property("Stop", &TimerTask::Stop);
}

// Exposes existing worker tasks and the calls that queue or start work.
void BindWorkerTasks(ScriptState& state) {
    // No New is bound because AsyncTask is abstract; scripts receive tasks created elsewhere.
    // Calling Run from a script does the work on the calling thread and bypasses Execute, so
    // neither its error report nor its removal from the task list takes place.
    Bind<AsyncTask>(state, "TesselFramework.AsyncTask")
        .Method("Run", &AsyncTask::Run)
        .Method("Close", &AsyncTask::Close)
        .Method("ToString", &AsyncTask::ToString);

    Bind<MultiThreadManager>(state, "TesselFramework.MultiThreadManager")
        .Base<Engine::Component>()
        .Static("RunOnMainThread",
                [](const ScriptFunction& action) {
                    // The function is called later, from the manager's Update, so an error inside
                    // it does not reach the script that queued it.
                    MultiThreadManager::RunOnMainThread(ToAction(action, "RunOnMainThread"));
                })
        .Static("AddAsyncTask",
                [](std::shared_ptr<AsyncTask> runnable) {
                    // Refused before the pointer is moved on, so nothing is logged or listed for a
                    // null task.
                    if (!runnable) throw Engine::NullObjectError("AddAsyncTask: the task is null");
                    MultiThreadManager::AddAsyncTask(std::move(runnable));
                })
        .Static("FinishTask", &MultiThreadManager::FinishTask);
}

// Covers the pools of scene objects found by name. The per-type pools are templates that need a
// C++ type at compile time, so they have no script counterpart here.
void BindPools(ScriptState& state) {
    // These methods are wrapped in lambdas because each name also has a template overload in the
    // manager; the lambda's arguments select the version that takes a pool name.
    Bind<ObjectPoolManager>(state, "TesselFramework.ObjectPoolManager")
        .Base<Engine::Component>()
        .Method("CreatePool",
                [](ObjectPoolManager& m, const std::string& poolName, int initSize, int maxSize,
                   Engine::SceneObject* templateObject) {
                    return m.CreatePool(poolName, initSize, maxSize, templateObject);
                })
        .Method("GetPool",
                [](ObjectPoolManager& m, const std::string& poolName) { return m.GetPool(poolName); })
        .Method("Get", [](ObjectPoolManager& m, const std::string& poolName) { return m.Get(poolName); })
        .Method("Release", [](ObjectPoolManager& m, const std::string& poolName,
                              Engine::SceneObject* instance) { m.Release(poolName, instance); });

    // A pool made with New belongs to whoever holds it and is not entered in the manager's map, so
    // the manager's Get and Release cannot find it by name.
    Bind<TemplateObjectPool>(state, "TesselFramework.TemplateObjectPool")
        .Static("New",
                [](const std::string& poolName, Engine::SceneObject* poolObjectTemplate, int initSize,
                   int maxSize, Engine::SceneObject* poolRoot) {
                    return std::make_shared<TemplateObjectPool>(poolName, poolObjectTemplate, initSize,
                                                                maxSize, poolRoot);
                })
        .Method("NextAvailableObject", &TemplateObjectPool::NextAvailableObject)
        .Method("ReturnObjectToPool", &TemplateObjectPool::ReturnObjectToPool)
        .Property("poolName", &TemplateObjectPool::PoolName)
        .Property("AvailableCount", &TemplateObjectPool::AvailableCount);

    // Plain data: a new one has size 0 and fixedSize false, and changing it affects no existing
    // pool. The template goes through a getter and setter pair because the field is a Ref while
    // scripts hand in a plain object pointer.
    Bind<PoolInfo>(state, "TesselFramework.PoolInfo")
        .Static("New", [] { return std::make_shared<PoolInfo>(); })
        .Property("poolName", &PoolInfo::poolName, &PoolInfo::poolName)
        .Property(
            "template", [](const PoolInfo& p) { return p.templateObject; },
            [](PoolInfo& p, Engine::SceneObject* object) { p.templateObject = object; })
        .Property("poolSize", &PoolInfo::poolSize, &PoolInfo::poolSize)
        .Property("fixedSize", &PoolInfo::fixedSize, &PoolInfo::fixedSize);

    // OnEnable reads delayTime when it schedules the release, so a script should set it before the
    // component is enabled; a later change counts from the next enabling.
    Bind<Delay>(state, "TesselFramework.Delay")
        .Base<Engine::Component>()
        .Property("delayTime", &Delay::delayTime, &Delay::delayTime);
}

}  // namespace

// A new group of service bindings has to be called from here to reach scripts.
TESSEL_LUA_BINDINGS(ServicesBindings) {
    BindUpdateManager(state);
    BindTimers(state);
    BindWorkerTasks(state);
    BindPools(state);
}
