#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// The files of an application package, read by entry name: a relative,
// '/'-separated path below the package root, already normalised by the
// caller. Implementations accept calls from any thread.
class PackageSource {
public:
    virtual ~PackageSource() = default;

    // The package's absolute location on disk (its folder or archive file).
    virtual const std::string& GetLocation() const = 0;
    // True for a file entry; folders and missing entries give false.
    virtual bool Exists(const std::string& entry) const = 0;
    // The entry's whole bytes; raises IoError when it is missing or unreadable.
    virtual std::vector<std::uint8_t> Read(const std::string& entry) const = 0;
};

}  // namespace Engine
