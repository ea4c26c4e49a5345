#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace TesselFramework {

// Marks a scene object as belonging to the cell pool of that name.
class PoolObject : public Engine::Component {
public:
    const char* ClassName() const override { return "PoolObject"; }
    std::unique_ptr<Engine::Component> Clone() const override {
        auto copy = std::make_unique<PoolObject>();
        copy->poolName = poolName;
        copy->isPooled = isPooled;
        return copy;
    }

    std::string poolName;
    bool isPooled = false;
};

}  // namespace TesselFramework
