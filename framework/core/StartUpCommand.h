#pragma once
#include "framework/core/ICommand.h"

namespace TesselFramework {

// Adds the eleven managers, in their fixed order, to "GameManager" and
// configures the tweening library.
class StartUpCommand : public ControllerCommand {
public:
    void Execute(const IMessage& message) override;
};

}  // namespace TesselFramework
