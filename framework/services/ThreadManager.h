#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

// Typed by the ThreadManager getter; start-up never adds one, so the getter
// yields null.
class ThreadManager : public TesselManager {
public:
    const char* ClassName() const override { return "ThreadManager"; }
};

}  // namespace TesselFramework
