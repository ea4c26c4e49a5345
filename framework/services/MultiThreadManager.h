#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class MultiThreadManager : public TesselManager {
public:
    const char* ClassName() const override { return "MultiThreadManager"; }
};

}  // namespace TesselFramework
