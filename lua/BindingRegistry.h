#pragma once
#include <functional>
#include <string>

namespace TesselLua {

class ScriptState;

// Collects the registrations of script-visible classes. Each module keeps
// its own in a *Bindings.cpp that defines a function with
// TESSEL_LUA_BINDINGS(Name); whoever assembles the VM adds them explicitly
// (TESSEL_LUA_USE_BINDINGS(Name) or Add) before calling RegisterAll. No
// static constructors: the linker drops unreferenced objects of static
// libraries, and their order across files is not defined.
class BindingRegistry {
public:
    using Registration = std::function<void(ScriptState&)>;

    static void Add(Registration registration);
    // Adds once per name; adding a name again replaces nothing and returns false.
    static bool Add(const std::string& name, Registration registration);
    // Runs every registration, in the order added, on `state`.
    static void RegisterAll(ScriptState& state);
};

}  // namespace TesselLua

// At global scope in a module's *Bindings.cpp, defines its registration function:
//   TESSEL_LUA_BINDINGS(Net) { TesselLua::Bind<Request>(state, "...")...; }
#define TESSEL_LUA_BINDINGS(Name)               \
    namespace TesselLua::Bindings {             \
    void Name(::TesselLua::ScriptState& state); \
    }                                           \
    void TesselLua::Bindings::Name(::TesselLua::ScriptState& state)
// At global scope where modules are assembled: declares a module's function.
#define TESSEL_LUA_DECLARE_BINDINGS(Name) \
    namespace TesselLua::Bindings {       \
    void Name(::TesselLua::ScriptState&); \
    }
// In the assembling function: adds the module (once, however often it runs).
#define TESSEL_LUA_USE_BINDINGS(Name) ::TesselLua::BindingRegistry::Add(#Name, &::TesselLua::Bindings::Name)
