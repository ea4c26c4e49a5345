#pragma once

namespace TesselFramework {

struct Util {
    // Releases what nothing holds any more: the engine's unreferenced
    // assets, then a full script collection when the VM manager exists.
    static void ClearMemory();
};

}  // namespace TesselFramework
