#pragma once

namespace TesselFramework {

// Adds every script-visible module of the framework and of the engine to
// the binding registry (each once, however often it is called). The VM
// manager calls it before the registry binds a new VM.
void AddFrameworkBindings();

}  // namespace TesselFramework
