#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Where the files of an asset index are read from (a bundle archive, a
// folder). Reads may come from loader threads at the same time.
class AssetEntrySource {
public:
    virtual ~AssetEntrySource() = default;
    // The entry's bytes; raises IoError when it is missing and FormatError
    // when it is damaged.
    virtual std::vector<std::uint8_t> Read(const std::string& entry) const = 0;
};

}  // namespace Engine
