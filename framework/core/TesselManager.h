#pragma once
#include "engine/core/Component.h"
#include "framework/core/SiblingManagers.h"

namespace TesselFramework {

// Base component of every manager, with cached getters for its siblings.
class TesselManager : public Engine::Component, protected SiblingManagers {
public:
    const char* ClassName() const override { return "TesselManager"; }

protected:
    MultiThreadManager* GetMultiThreadManager();
    NativeManager* GetNativeManager();

private:
    Engine::Ref<MultiThreadManager> m_MultiThreadMgr;
    Engine::Ref<NativeManager> m_NativeMgr;
};

}  // namespace TesselFramework
