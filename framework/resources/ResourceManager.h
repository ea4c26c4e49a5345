#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class ResourceManager : public TesselManager {
public:
    const char* ClassName() const override { return "ResourceManager"; }
};

}  // namespace TesselFramework
