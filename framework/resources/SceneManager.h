#pragma once
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class SceneManager : public TesselManager {
public:
    const char* ClassName() const override { return "SceneManager"; }
};

}  // namespace TesselFramework
