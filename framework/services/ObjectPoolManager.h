#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class ObjectPoolManager : public TesselManager {
public:
    const char* ClassName() const override { return "ObjectPoolManager"; }
};

}  // namespace TesselFramework
