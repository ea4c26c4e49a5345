#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/host/PackageSource.h"

typedef struct zip zip_t;

namespace TesselFramework {

// An application package held in a zip archive, its files at the archive's
// root, as an application archive holds its assets. Reads are serialised,
// since one archive handle serves every thread.
class ZipPackage : public Engine::PackageSource {
public:
    // Raises Engine::IoError when `archive` is missing or no zip archive.
    explicit ZipPackage(const std::string& archive);
    ~ZipPackage() override;

    const std::string& GetLocation() const override { return m_location; }
    bool Exists(const std::string& entry) const override;
    std::vector<std::uint8_t> Read(const std::string& entry) const override;

private:
    struct Closer {
        void operator()(zip_t* archive) const;
    };

    std::string m_location;
    mutable std::mutex m_mutex;
    std::unique_ptr<zip_t, Closer> m_archive;
};

// The application package at `path`: a folder or a zip archive.
std::unique_ptr<Engine::PackageSource> OpenApplicationPackage(const std::string& path);

}  // namespace TesselFramework
