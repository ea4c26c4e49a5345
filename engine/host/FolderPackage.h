#pragma once
#include <string>

#include "engine/host/PackageSource.h"

namespace Engine {

// An application package laid out as a plain folder.
class FolderPackage : public PackageSource {
public:
    // Raises IoError when `folder` is not a folder.
    explicit FolderPackage(const std::string& folder);

    const std::string& GetLocation() const override { return m_root; }
    bool Exists(const std::string& entry) const override;
    std::vector<std::uint8_t> Read(const std::string& entry) const override;

private:
    std::string m_root;
};

}  // namespace Engine
