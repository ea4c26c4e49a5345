#include "framework/core/TesselAppFacade.h"

#include "framework/core/NotiConst.h"
#include "framework/core/StartUpCommand.h"
#include "framework/core/GameManager.h"
#include "framework/io/FileUtils.h"
#include "framework/log/Log.h"

namespace TesselFramework {

std::unique_ptr<TesselAppFacade> TesselAppFacade::_instance;

TesselAppFacade& TesselAppFacade::Instance() {
    if (!_instance) {
        _instance.reset(new TesselAppFacade());
        // Virtual dispatch does not reach the derived class inside a C++
        // constructor, so the framework is initialised right after it.
        _instance->InitFramework();
    }
    return *_instance;
}

TesselAppFacade::TesselAppFacade() = default;

void TesselAppFacade::InitFramework() {
    Facade::InitFramework();
    RegisterCommand(NotiConst::START_UP, CommandType::Of<StartUpCommand>());
}

void TesselAppFacade::StartUp() {
    SendMessageCommand(NotiConst::START_UP);
    RemoveMultiCommand({NotiConst::START_UP});
}

void TesselAppFacade::ResetForNewEngine() {
    Facade::ResetForNewEngine();
    _instance.reset();
    Log::ResetForNewEngine();
    FileUtils::Reset();
    GameManager::initialize = false;
}

}  // namespace TesselFramework
