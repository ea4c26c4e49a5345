#pragma once
#include <functional>
#include <string>

#include "framework/core/TesselManager.h"

namespace TesselFramework {

// Finds, loads and counts asset bundles.
class ResourceManager : public TesselManager {
public:
    const char* ClassName() const override { return "ResourceManager"; }

    // Appends the data, writable and expansion-file folders to the file
    // search paths and calls initOK before returning. The manifest is not
    // read here; scripts call InitResources for that.
    void Initialize(const std::string& manifestName, const std::function<void()>& initOK);
};

}  // namespace TesselFramework
