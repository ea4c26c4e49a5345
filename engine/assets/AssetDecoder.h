#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleIndex.h"

namespace Engine {

// Turns the bytes of an asset record into its objects, main object first.
// Pure work on its inputs: loader threads call it. References to other assets
// are resolved afterwards on the main thread.
class AssetDecoder {
public:
    // Raises FormatError when the bytes are not a valid file of the record's type.
    static AssetList Decode(const AssetRecord& record, const std::vector<std::uint8_t>& bytes);

private:
    // A texture's sprites: those its record lists under "sprites"
    //   [{"name": "icon", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}]
    // or else one sprite covering the whole texture, named as the texture.
    static void AddSprites(AssetList& list, const AssetRecord& record);
};

}  // namespace Engine
