#include "framework/resources/ResourceManager.h"

#include "framework/io/FileUtils.h"

namespace TesselFramework {

void ResourceManager::Initialize(const std::string& /*manifestName*/, const std::function<void()>& initOK) {
    FileUtils::AddSearchPath(FileUtils::GetDataPath(), false);
    FileUtils::AddSearchPath(FileUtils::GetWritePath(), false);
    if (const std::string obb = FileUtils::GetObbPath(); !obb.empty()) FileUtils::AddSearchPath(obb, false);
    if (initOK) initOK();
}

}  // namespace TesselFramework
