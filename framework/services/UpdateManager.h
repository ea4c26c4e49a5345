#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class UpdateManager : public TesselManager {
public:
    const char* ClassName() const override { return "UpdateManager"; }
};

}  // namespace TesselFramework
