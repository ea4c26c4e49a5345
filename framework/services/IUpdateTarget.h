#pragma once

namespace TesselFramework {

// What the update dispatcher calls on a script-driven component (the
// script behaviour forwards each call to its script). Implementations are
// engine components.
class IUpdateTarget {
public:
    virtual ~IUpdateTarget() = default;
    virtual void ManagerUpdate() = 0;
    virtual void ManagerFixedUpdate() = 0;
    virtual void ManagerLateUpdate() = 0;
};

}  // namespace TesselFramework
