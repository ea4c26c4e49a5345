/*
 * Keeps one process-wide table of managers by name and passes command calls to the controller that
 * InitFramework stores. The command methods use that pointer unchecked, so InitFramework has to
 * run before them. The manager methods work on static state shared by every facade and don't need
 * the controller.
 */
#include "framework/core/Facade.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "framework/core/Controller.h"
#include "framework/core/Message.h"

namespace TesselFramework {

Engine::Ref<Engine::SceneObject> Facade::m_GameManager;
std::map<std::string, Engine::Ref<Engine::Object>> Facade::m_Managers;

Facade::Facade() = default;

// A second call keeps the controller already stored.
void Facade::InitFramework() {
    if (!m_controller) m_controller = &Controller::Instance();
}

void Facade::RegisterCommand(const std::string& commandName, CommandType commandType) {
    m_controller->RegisterCommand(commandName, std::move(commandType));
}

void Facade::RemoveCommand(const std::string& commandName) { m_controller->RemoveCommand(commandName); }

bool Facade::HasCommand(const std::string& commandName) const { return m_controller->HasCommand(commandName); }

// Each name gets its own copy of the command type, because RegisterCommand takes it by value and
// moves it on.
void Facade::RegisterMultiCommand(const CommandType& commandType, const std::vector<std::string>& commandNames) {
    for (auto& name : commandNames) RegisterCommand(name, commandType);
}

void Facade::RemoveMultiCommand(const std::vector<std::string>& commandNames) {
    for (auto& name : commandNames) RemoveCommand(name);
}

void Facade::SendMessageCommand(const std::string& message, std::any body) {
    m_controller->ExecuteCommand(Message(message, std::move(body)));
}

Engine::SceneObject* Facade::AppGameManager() {
    // Only a successful search ends the searching: while the cached reference is null, each call
    // asks the engine again.
    if (!m_GameManager) {
        auto* engine = Engine::Engine::Instance();
        m_GameManager = engine ? engine->Find("GameManager") : nullptr;
    }
    return m_GameManager.Get();
}

void Facade::AddManager(const std::string& typeName, Engine::Object* obj) {
    m_Managers.emplace(typeName, Engine::Ref<Engine::Object>(obj));
}

void Facade::RemoveManager(const std::string& typeName) {
    auto it = m_Managers.find(typeName);
    if (it == m_Managers.end()) return;
    // A null reference or an object that is not a component fails this cast, so only its table
    // entry goes; a live component is also destroyed through its own engine.
    if (auto* component = dynamic_cast<Engine::Component*>(it->second.Get()))
        component->GetEngine().Destroy(component);
    m_Managers.erase(it);
}

// Static state outlives an engine, so references to the old engine's objects are dropped here,
// along with the controller's registrations.
void Facade::ResetForNewEngine() {
    m_Managers.clear();
    m_GameManager.Reset();
    static_cast<Controller&>(Controller::Instance()).Clear();
}

}  // namespace TesselFramework
