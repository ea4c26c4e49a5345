#pragma once
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/IController.h"

namespace TesselFramework {

// Maps message names to command classes and to the views listening to them.
// A process-wide singleton; commands and views always run outside its lock.
class Controller : public IController {
public:
    static IController& Instance();

    void RegisterCommand(const std::string& messageName, CommandType commandType) override;
    void RegisterViewCommand(IView* view, const std::vector<std::string>& commandNames) override;
    void ExecuteCommand(const IMessage& message) override;
    void RemoveCommand(const std::string& messageName) override;
    void RemoveViewCommand(IView* view, const std::vector<std::string>& commandNames) override;
    bool HasCommand(const std::string& messageName) const override;

protected:
    Controller();
    virtual void InitializeController();

private:
    friend class Facade;
    // A view entry; views that are engine objects are watched so that a
    // destroyed view is never called.
    struct ViewEntry {
        IView* view;
        std::weak_ptr<Engine::detail::Life> life;
        bool watched;
        std::vector<std::string> names;
        bool Alive() const;
    };
    ViewEntry* FindView(IView* view);
    void Clear();

    mutable std::mutex m_syncRoot;
    std::map<std::string, CommandType> m_commandMap;
    std::vector<ViewEntry> m_viewCmdMap;  // in registration order

    static std::unique_ptr<Controller> m_instance;
    static std::mutex m_staticSyncRoot;
};

}  // namespace TesselFramework
