/*
 * Looks up two sibling managers by registered name through Cached, each with its own Ref member to
 * hold the result.
 */
#include "framework/core/TesselManager.h"

#include "framework/core/AllManagers.h"
#include "framework/core/ManagerName.h"

namespace TesselFramework {

MultiThreadManager* TesselManager::GetMultiThreadManager() {
    return Cached(m_MultiThreadMgr, ManagerName::MultiThread);
}

NativeManager* TesselManager::GetNativeManager() { return Cached(m_NativeMgr, ManagerName::Native); }

}  // namespace TesselFramework
