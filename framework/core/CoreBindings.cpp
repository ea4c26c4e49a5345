// Script surface of the application core: constants, the facade, messages
// and the game manager.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "framework/core/AppConst.h"
#include "framework/core/ExactInteger.h"
#include "framework/core/GameManager.h"
#include "framework/core/InstanceHandle.h"
#include "framework/core/ManagerName.h"
#include "framework/core/Message.h"
#include "framework/core/NotiConst.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/core/TesselUtil.h"
#include "framework/core/Version.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/VarArgs.h"

namespace {

using TesselFramework::TesselAppFacade;
using TesselLua::Bind;
using TesselLua::ScriptState;
using TesselLua::ScriptValue;

using FacadeHandle = TesselFramework::InstanceHandle<TesselAppFacade>;

// A message body from a script: integral numbers become int (as C++ views
// expect for counts and ids), tables and objects are kept as themselves.
std::any BodyFromScript(const ScriptValue& value) {
    // Nil becomes an empty std::any. Kind::Other leaves the switch and is stored as the
    // ScriptValue itself, which BodyToScript hands back unchanged, so a table survives the round
    // trip as the same value.
    switch (value.GetKind()) {
        case ScriptValue::Kind::Nil:
            return {};
        case ScriptValue::Kind::Boolean:
            return value.AsBool();
        case ScriptValue::Kind::Number: {
            const double n = value.AsNumber();
            // A script's 3 is stored as int 3 while 2.5 stays a double. The difference matters to
            // receivers, because std::any_cast matches the exact type: asking for a double fails
            // on a body that holds an int.
            if (const auto i = TesselFramework::ExactInteger<int>(n)) return *i;
            return n;
        }
        case ScriptValue::Kind::String:
            return value.AsString();
        case ScriptValue::Kind::Other:
            break;
    }
    return value;
}

// A body back to a script; a C++ value of another type arrives as its text.
ScriptValue BodyToScript(const std::any& body) {
    // The pointer form of any_cast returns null on a mismatch instead of throwing, so the types
    // can be tried in turn. It does no conversion either, which is why int and int64_t need a
    // branch each.
    if (!body.has_value()) return {};
    if (auto* v = std::any_cast<ScriptValue>(&body)) return *v;
    if (auto* v = std::any_cast<bool>(&body)) return ScriptValue(*v);
    if (auto* v = std::any_cast<int>(&body)) return ScriptValue(static_cast<double>(*v));
    // A double holds integers exactly up to 2^53; beyond that, neighbouring ids can merge, such as
    // 9007199254740993 arriving as 9007199254740992.
    if (auto* v = std::any_cast<int64_t>(&body)) return ScriptValue(static_cast<double>(*v));
    if (auto* v = std::any_cast<double>(&body)) return ScriptValue(*v);
    // Strings have no branch above and take this path too, as do types such as float. A new body
    // type that scripts should receive as a number or object needs its own branch before this
    // line.
    return ScriptValue(TesselFramework::BodyToString(body));
}

void BindConstants(ScriptState& state) {
    using TesselFramework::AppConst;
    // Passing a member's address twice binds it for both reading and writing, so a script's
    // assignment changes the C++ static itself. LuaAesBaseNum, FrameworkRoot and DataPath are
    // given a getter alone. The last two are functions, evaluated when read, so they follow the
    // engine's current data path.
    Bind<AppConst>(state, "TesselFramework.AppConst")
        .StaticProperty("LuaAesBaseNum", [] { return AppConst::LuaAesBaseNum; })
        .Constant("FrameworkName", AppConst::FrameworkName)
        .Constant("AppName", AppConst::AppName)
        .Constant("AppPrefix", AppConst::AppPrefix)
        .Constant("LuaTempDir", AppConst::LuaTempDir)
        .Constant("ExtName", AppConst::ExtName)
        .Constant("AssetDir", AppConst::AssetDir)
        .StaticProperty("LogConsole", &AppConst::LogConsole, &AppConst::LogConsole)
        .StaticProperty("ResourcesPath", &AppConst::ResourcesPath, &AppConst::ResourcesPath)
        .StaticProperty("LuaPath", &AppConst::LuaPath, &AppConst::LuaPath)
        .StaticProperty("ABOutputPath", &AppConst::ABOutputPath, &AppConst::ABOutputPath)
        .StaticProperty("ABExtName", &AppConst::ABExtName, &AppConst::ABExtName)
        .StaticProperty("WwisePath", &AppConst::WwisePath, &AppConst::WwisePath)
        .StaticProperty("FrameworkRoot", &AppConst::FrameworkRoot)
        .StaticProperty("DataPath", &AppConst::DataPath);

    using TesselFramework::ManagerName;
    // Listed by hand, as are the other constant tables here: a name added to the C++ struct stays
    // unknown to scripts until it gets a line of its own.
    Bind<ManagerName>(state, "TesselFramework.ManagerName")
        .Constant("Lua", ManagerName::Lua)
        .Constant("Game", ManagerName::Game)
        .Constant("Timer", ManagerName::Timer)
        .Constant("Sound", ManagerName::Sound)
        .Constant("Panel", ManagerName::Panel)
        .Constant("Network", ManagerName::Network)
        .Constant("Resource", ManagerName::Resource)
        .Constant("Thread", ManagerName::Thread)
        .Constant("ObjectPool", ManagerName::ObjectPool)
        .Constant("MultiThread", ManagerName::MultiThread)
        .Constant("Scene", ManagerName::Scene)
        .Constant("Native", ManagerName::Native)
        .Constant("Update", ManagerName::Update);

    using TesselFramework::NotiConst;
    Bind<NotiConst>(state, "TesselFramework.NotiConst")
        .Constant("START_UP", NotiConst::START_UP)
        .Constant("DISPATCH_MESSAGE", NotiConst::DISPATCH_MESSAGE)
        .Constant("UPDATE_MESSAGE", NotiConst::UPDATE_MESSAGE)
        .Constant("UPDATE_EXTRACT", NotiConst::UPDATE_EXTRACT)
        .Constant("UPDATE_DOWNLOAD", NotiConst::UPDATE_DOWNLOAD)
        .Constant("UPDATE_PROGRESS", NotiConst::UPDATE_PROGRESS);

    Bind<TesselFramework::Version>(state, "TesselFramework.Version")
        .Constant("CLIENT_VERSION", TesselFramework::Version::CLIENT_VERSION);

    using TesselFramework::TesselUtil;
    // Only the functions named here are reachable through this binding; the rest of TesselUtil
    // stays on the C++ side.
    Bind<TesselUtil>(state, "TesselFramework.TesselUtil")
        .Static("GetDate", &TesselUtil::GetDate)
        .Static("GetPlatformFlag", &TesselUtil::GetPlatformFlag);
}

void BindMessage(ScriptState& state) {
    using TesselFramework::Message;
    // New is bound once per argument count, since a lambda has no optional parameters for a script
    // to leave out. Messages are created through shared_ptr, so a script and C++ code can hold the
    // same one. Type is returned as an optional because a message may have none, and the getter
    // must not dereference a null pointer.
    Bind<Message>(state, "TesselFramework.Message")
        .Static("New", [](const std::string& name) { return std::make_shared<Message>(name); })
        .Static("New",
                [](const std::string& name, const ScriptValue& body) {
                    // Uses the same conversion as the Body setter and SendMessageCommand, so a
                    // receiver sees the same C++ type whichever way the script supplied the body.
                    return std::make_shared<Message>(name, BodyFromScript(body));
                })
        .Static("New",
                [](const std::string& name, const ScriptValue& body, const std::string& type) {
                    return std::make_shared<Message>(name, BodyFromScript(body), type);
                })
        .Property("Name", &Message::Name)
        .Property(
            "Body", [](const Message& m) { return BodyToScript(m.Body()); },
            [](Message& m, const ScriptValue& body) { m.SetBody(BodyFromScript(body)); })
        .Property(
            "Type",
            [](const Message& m) { return m.Type() ? std::optional<std::string>(*m.Type()) : std::nullopt; },
            &Message::SetType)
        .Method("ToString", &Message::ToString);
}

void BindFacade(ScriptState& state) {
    using TesselFramework::Facade;
    // The handle carries nothing the methods use: each lambda ignores it and goes to
    // TesselAppFacade::Instance(), so all handles act on the one facade. Scripts can query and
    // remove commands here, but registering them is not bound.
    Bind<FacadeHandle>(state, "TesselFramework.TesselAppFacade")
        .StaticProperty("Instance", &FacadeHandle::Instance)
        .StaticProperty("AppGameManager", &Facade::AppGameManager)
        .Method("StartUp", [](FacadeHandle&) { TesselAppFacade::Instance().StartUp(); })
        .Method("SendMessageCommand",
                [](FacadeHandle&, const std::string& message, const ScriptValue& body) {
                    // The body is converted before sending, so a script's 5 reaches a C++ view as
                    // an int, and nil as an empty body.
                    TesselAppFacade::Instance().SendMessageCommand(message, BodyFromScript(body));
                })
        .Method("HasCommand",
                [](FacadeHandle&, const std::string& name) {
                    return TesselAppFacade::Instance().HasCommand(name);
                })
        .Method(
            "RemoveCommand",
            [](FacadeHandle&, const std::string& name) { TesselAppFacade::Instance().RemoveCommand(name); })
        .Method("RemoveMultiCommand",
                [](FacadeHandle&, const std::vector<std::string>& names) {
                    TesselAppFacade::Instance().RemoveMultiCommand(names);
                })
        .Method("GetManager",
                [](FacadeHandle&, const std::string& typeName) {
                    // A script supplies only a name, which fixes no C++ type at compile time, so
                    // the manager is requested through the common base Engine::Object.
                    return TesselAppFacade::Instance().GetManager<Engine::Object>(typeName);
                })
        .Method("AddManager",
                [](FacadeHandle&, const std::string& typeName, Engine::Object* obj) {
                    // Stops a null before it reaches the facade, and the script gets an error at
                    // the call that caused it rather than at some later lookup.
                    if (!obj) throw Engine::NullObjectError("AddManager: the manager object is null");
                    TesselAppFacade::Instance().AddManager(typeName, obj);
                })
        .Method("RemoveManager", [](FacadeHandle&, const std::string& typeName) {
            TesselAppFacade::Instance().RemoveManager(typeName);
        });
}

void BindGameManager(ScriptState& state) {
    using TesselFramework::GameManager;
    // No constructor is bound, so scripts work with a manager that already exists. Naming
    // Engine::Component as the base links this class to the component binding, which saves
    // repeating inherited members here.
    Bind<GameManager>(state, "TesselFramework.GameManager")
        .Base<Engine::Component>()
        .Method("OnResourceInited", &GameManager::OnResourceInited)
        .Method("ShowFPS", &GameManager::ShowFPS)
        .Method("SetResolution", &GameManager::SetResolution)
        .Method("SetAppStateCallFunc", &GameManager::SetAppStateCallFunc)
        .Method("GetAppStateCallFunc", &GameManager::GetAppStateCallFunc);
}

}  // namespace

// The macro supplies `state`. A new Bind function in this namespace has to be called from here, or
// its classes never reach scripts.
TESSEL_LUA_BINDINGS(CoreBindings) {
    BindConstants(state);
    BindMessage(state);
    BindFacade(state);
    BindGameManager(state);
}
