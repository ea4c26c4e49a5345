#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/assets/AssetEntrySource.h"

struct zip;

namespace Engine {

// The entries of a zip archive held in memory, read with libzip; every
// entry's checksum is verified as it is read.
class ZipEntrySource : public AssetEntrySource {
public:
    // Raises FormatError when the bytes are not a whole zip archive.
    explicit ZipEntrySource(std::vector<std::uint8_t> bytes);
    ~ZipEntrySource() override;

    std::vector<std::uint8_t> Read(const std::string& entry) const override;

private:
    std::vector<std::uint8_t> m_bytes;  // libzip reads straight from these
    zip* m_archive = nullptr;
    mutable std::mutex m_mutex;  // a libzip archive serves one reader at a time
};

}  // namespace Engine
