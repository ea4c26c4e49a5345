#pragma once
#include <memory>

namespace TesselFramework {

// What scripts hold for a singleton: the bindings find the singleton at
// every call, so a handle kept across a restart of the engine never
// dangles. One handle type per singleton, each bound under its own name.
template <class Singleton>
struct InstanceHandle {
    static std::shared_ptr<InstanceHandle> Instance() {
        static const auto handle = std::make_shared<InstanceHandle>();
        return handle;
    }
};

}  // namespace TesselFramework
