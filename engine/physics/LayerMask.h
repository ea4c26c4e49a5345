#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Names of the 32 object layers, shared by every engine of the process (they
// are project settings). Layers 0, 1, 2, 4 and 5 carry the usual built-in
// names; the game names the others with SetLayerName. Main thread only.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast": what ray casts search by default.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // The layer of that name; -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask with a bit for every named layer; unknown names add nothing.
    static int GetMask(const std::vector<std::string>& names);

    // True when `layer` is one of the mask's layers.
    static bool Includes(int layerMask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
    }

    // Names a layer (an empty name unnames it). The built-in names can be
    // changed too. Raises ArgumentError for a layer outside 0..31.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only.
    static void ResetLayerNames();
};

}  // namespace Engine
