#pragma once
#include <memory>

#include "framework/core/Facade.h"

namespace TesselFramework {

// The game's facade: registers the start-up command and runs it once.
class TesselAppFacade : public Facade {
public:
    // Main thread only.
    static TesselAppFacade& Instance();

    // Sends "StartUp", then removes its registration, so start-up runs once.
    void StartUp();

    // Drops the singleton, the registry and the logger so the next engine
    // of this process starts afresh.
    static void ResetForNewEngine();

protected:
    TesselAppFacade();
    void InitFramework() override;

private:
    static std::unique_ptr<TesselAppFacade> _instance;
};

}  // namespace TesselFramework
