#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class SoundManager : public TesselManager {
public:
    const char* ClassName() const override { return "SoundManager"; }
};

}  // namespace TesselFramework
