#pragma once
#include "engine/core/Component.h"
#include "framework/core/IView.h"
#include "framework/core/SiblingManagers.h"

namespace TesselFramework {

// Base of views and plain managers: the cached manager getters.
class Base : public Engine::Component, protected SiblingManagers {
public:
    const char* ClassName() const override { return "Base"; }
};

// A component that listens to facade messages.
class View : public Base, public IView {
public:
    const char* ClassName() const override { return "View"; }
    void OnMessage(const IMessage&) override {}
};

class IManager {
public:
    virtual ~IManager() = default;
};

class Manager : public Base, public IManager {
public:
    const char* ClassName() const override { return "Manager"; }
};

}  // namespace TesselFramework
