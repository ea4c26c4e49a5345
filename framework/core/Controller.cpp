/*
 * Routes a message by name to one command or, when no command is registered for it, to the views
 * that listed that name. Both tables are guarded by m_syncRoot. ExecuteCommand copies what it
 * needs under the lock and calls out after releasing it, so commands and views may register or
 * remove entries while they run.
 */
#include "framework/core/Controller.h"

#include <algorithm>
#include <optional>

namespace TesselFramework {

std::unique_ptr<Controller> Controller::m_instance;
std::mutex Controller::m_staticSyncRoot;

IController& Controller::Instance() {
    if (!m_instance) {
        std::lock_guard lock(m_staticSyncRoot);
        if (!m_instance) m_instance.reset(new Controller());
    }
    return *m_instance;
}

Controller::Controller() { InitializeController(); }

// Takes no lock itself: Clear already holds m_syncRoot, and the constructor runs before the object
// is shared.
void Controller::InitializeController() {
    m_commandMap.clear();
    m_viewCmdMap.clear();
}

void Controller::Clear() {
    std::lock_guard lock(m_syncRoot);
    InitializeController();
}

// Unwatched views count as alive for good, so their owner must remove their names before
// destroying them.
bool Controller::ViewEntry::Alive() const { return !watched || !life.expired(); }

// Call with m_syncRoot held; the pointer is valid only until m_viewCmdMap changes.
Controller::ViewEntry* Controller::FindView(IView* view) {
    for (auto& e : m_viewCmdMap)
        if (e.view == view && e.Alive()) return &e;
    return nullptr;
}

void Controller::RegisterCommand(const std::string& messageName, CommandType commandType) {
    std::lock_guard lock(m_syncRoot);
    m_commandMap[messageName] = std::move(commandType);
}

void Controller::RegisterViewCommand(IView* view, const std::vector<std::string>& commandNames) {
    std::lock_guard lock(m_syncRoot);
    // A dead view's entry goes first: its address may be reused by a new view.
    std::erase_if(m_viewCmdMap, [](const ViewEntry& e) { return !e.Alive(); });
    if (ViewEntry* entry = FindView(view)) {
        // Merges into the existing entry, so a view that registers twice still gets a message
        // once.
        for (auto& name : commandNames)
            if (std::find(entry->names.begin(), entry->names.end(), name) == entry->names.end())
                entry->names.push_back(name);
        return;
    }
    ViewEntry entry{view, {}, false, commandNames};
    if (auto* object = dynamic_cast<Engine::Object*>(view)) {
        entry.life = object->LifeToken();
        entry.watched = true;
    }
    m_viewCmdMap.push_back(std::move(entry));
}

void Controller::RemoveCommand(const std::string& messageName) {
    std::lock_guard lock(m_syncRoot);
    m_commandMap.erase(messageName);
}

void Controller::RemoveViewCommand(IView* view, const std::vector<std::string>& commandNames) {
    std::lock_guard lock(m_syncRoot);
    // The entry stays even when its names run out, and a later registration reuses it with its old
    // place in the order.
    if (ViewEntry* entry = FindView(view))
        for (auto& name : commandNames) std::erase(entry->names, name);
}

bool Controller::HasCommand(const std::string& messageName) const {
    std::lock_guard lock(m_syncRoot);
    return m_commandMap.count(messageName) != 0;
}

void Controller::ExecuteCommand(const IMessage& message) {
    std::optional<CommandType> command;
    std::vector<std::pair<IView*, std::weak_ptr<Engine::detail::Life>>> views;
    // Needed beside the weak pointers: an unwatched view's empty weak_ptr also reports expired,
    // and would be skipped without this flag.
    std::vector<bool> watched;
    {
        std::lock_guard lock(m_syncRoot);
        if (auto it = m_commandMap.find(message.Name()); it != m_commandMap.end()) {
            command = it->second;
        } else {
            for (auto& e : m_viewCmdMap)
                if (e.Alive() && std::find(e.names.begin(), e.names.end(), message.Name()) != e.names.end()) {
                    views.emplace_back(e.view, e.life);
                    watched.push_back(e.watched);
                }
        }
    }
    if (command) {
        // A command takes the message even if Create returns null; views are not tried.
        if (auto instance = command->Create()) instance->Execute(message);
        return;
    }
    for (size_t i = 0; i < views.size(); ++i) {
        // A view destroyed by an earlier view's OnMessage is skipped.
        if (watched[i] && views[i].second.expired()) continue;
        views[i].first->OnMessage(message);
    }
}

}  // namespace TesselFramework
