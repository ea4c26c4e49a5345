#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class LuaManager : public TesselManager {
public:
    const char* ClassName() const override { return "LuaManager"; }
};

}  // namespace TesselFramework
