#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class TimerManager : public TesselManager {
public:
    const char* ClassName() const override { return "TimerManager"; }
};

}  // namespace TesselFramework
