#pragma once
#include <string>

namespace TesselFramework {

// Refuses LuaJIT bytecode built for the other word size with a message that
// says so (Engine::ScriptError); source and matching bytecode pass.
void CheckBytecodeWordSize(const std::string& bytes, const std::string& name);

}  // namespace TesselFramework
