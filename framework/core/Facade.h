#pragma once
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "framework/core/IController.h"

namespace TesselFramework {

// Owns the manager registry and forwards commands to the controller.
class Facade {
public:
    virtual ~Facade() = default;

    void RegisterCommand(const std::string& commandName, CommandType commandType);
    void RemoveCommand(const std::string& commandName);
    bool HasCommand(const std::string& commandName) const;
    void RegisterMultiCommand(const CommandType& commandType, const std::vector<std::string>& commandNames);
    void RemoveMultiCommand(const std::vector<std::string>& commandNames);

    // Runs the command or the views for `message` before returning.
    void SendMessageCommand(const std::string& message, std::any body = {});

    // The scene object named "GameManager", cached; null when there is none.
    static Engine::SceneObject* AppGameManager();

    // Returns the manager registered under `typeName`, or adds a new T to
    // the "GameManager" object and registers it.
    template <class T>
    T* AddManager(const std::string& typeName) {
        if (auto it = m_Managers.find(typeName); it != m_Managers.end()) return CastManager<T>(typeName, it->second);
        Engine::SceneObject* host = AppGameManager();
        if (!host) throw Engine::NullObjectError("AddManager: there is no scene object named \"GameManager\"");
        T* component = host->AddComponent<T>();
        m_Managers.emplace(typeName, Engine::Ref<Engine::Object>(component));
        return component;
    }
    // Registers `obj` unless the name is taken; an entry is never replaced.
    void AddManager(const std::string& typeName, Engine::Object* obj);

    // Null when the name is not registered (or its object was destroyed).
    template <class T>
    T* GetManager(const std::string& typeName) const {
        auto it = m_Managers.find(typeName);
        return it == m_Managers.end() ? nullptr : CastManager<T>(typeName, it->second);
    }
    void RemoveManager(const std::string& typeName);

    // Forgets every registration and the cached objects; for a process that
    // starts a second engine (tests, tools).
    static void ResetForNewEngine();

protected:
    Facade();
    virtual void InitFramework();

    IController* m_controller = nullptr;

private:
    template <class T>
    static T* CastManager(const std::string& name, const Engine::Ref<Engine::Object>& ref) {
        Engine::Object* object = ref.Get();
        if (!object) return nullptr;
        auto* typed = dynamic_cast<T*>(object);
        if (!typed) throw Engine::InvalidOperationError("manager \"" + name + "\" is not of the requested class");
        return typed;
    }

    static Engine::Ref<Engine::SceneObject> m_GameManager;
    static std::map<std::string, Engine::Ref<Engine::Object>> m_Managers;
};

}  // namespace TesselFramework
