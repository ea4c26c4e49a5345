#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace Engine {

class Engine;
class Graphic;

// Rebuilds the meshes of enabled graphics that are out of date, once a frame
// in the drawing step. It is made after the UI system, so meshes are built
// from the frame's final layout.
class GraphicRebuilder : public EngineSystem {
public:
    explicit GraphicRebuilder(Engine& engine);

    void Render() override;
    void Add(Graphic* graphic);
    void Remove(Graphic* graphic);

private:
    Engine& m_engine;
    std::vector<Ref<Graphic>> m_graphics;
};

}  // namespace Engine
