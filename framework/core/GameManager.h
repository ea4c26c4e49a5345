#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class GameManager : public TesselManager {
public:
    const char* ClassName() const override { return "GameManager"; }
};

}  // namespace TesselFramework
