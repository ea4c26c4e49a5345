#include "framework/core/StartUpCommand.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/AllManagers.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"

namespace TesselFramework {

void StartUpCommand::Execute(const IMessage&) {
    // Adding a component runs its creation hook at once, so this is also the
    // order in which the managers initialise.
    auto& facade = TesselAppFacade::Instance();
    facade.AddManager<MultiThreadManager>(ManagerName::MultiThread);
    facade.AddManager<UpdateManager>(ManagerName::Update);
    facade.AddManager<LuaManager>(ManagerName::Lua);
    facade.AddManager<SoundManager>(ManagerName::Sound);
    facade.AddManager<TimerManager>(ManagerName::Timer);
    facade.AddManager<NetworkManager>(ManagerName::Network);
    facade.AddManager<ResourceManager>(ManagerName::Resource);
    facade.AddManager<ObjectPoolManager>(ManagerName::ObjectPool);
    facade.AddManager<SceneManager>(ManagerName::Scene);
    facade.AddManager<NativeManager>(ManagerName::Native);
    facade.AddManager<GameManager>(ManagerName::Game);

    Engine::TweenManager::Of(*Engine::Engine::Instance())
        .Init(/*recycleAllByDefault=*/false, /*useSafeMode=*/true, Engine::LogBehaviour::ErrorsOnly);
}

}  // namespace TesselFramework
