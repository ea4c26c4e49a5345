#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class NativeManager : public TesselManager {
public:
    const char* ClassName() const override { return "NativeManager"; }
};

}  // namespace TesselFramework
