#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/EngineSystem.h"

namespace Engine {

class Engine;

// One baked lightmap: its colour map and, for directional maps, the
// dominant-direction map.
struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;
};

// How baked lightmaps encode light, with the engine's values.
enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

// The baked lightmaps of one engine (engine.GetSystem<LightmapSettings>()).
// A renderer's lightmapIndex picks an entry. Kept for the game's shaders and
// scripts; the software renderer draws unlit.
class LightmapSettings : public EngineSystem {
public:
    explicit LightmapSettings(Engine&) {}

    std::vector<LightmapData> lightmaps;
    LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
};

}  // namespace Engine
