#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class NetworkManager : public TesselManager {
public:
    const char* ClassName() const override { return "NetworkManager"; }
};

}  // namespace TesselFramework
