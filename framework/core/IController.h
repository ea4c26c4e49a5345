#pragma once
#include <string>
#include <vector>

#include "framework/core/ICommand.h"
#include "framework/core/IView.h"

namespace TesselFramework {

class IController {
public:
    virtual ~IController() = default;
    virtual void RegisterCommand(const std::string& messageName, CommandType commandType) = 0;
    virtual void RegisterViewCommand(IView* view, const std::vector<std::string>& commandNames) = 0;
    virtual void ExecuteCommand(const IMessage& message) = 0;
    virtual void RemoveCommand(const std::string& messageName) = 0;
    virtual void RemoveViewCommand(IView* view, const std::vector<std::string>& commandNames) = 0;
    virtual bool HasCommand(const std::string& messageName) const = 0;
};

}  // namespace TesselFramework
