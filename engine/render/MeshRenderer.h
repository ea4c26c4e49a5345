#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace Engine {

// A renderer for the mesh of the MeshFilter beside it. The software renderer
// does not draw meshes: the component carries materials and sorting for
// scripts and effects that read them.
class MeshRenderer : public Renderer {
public:
    const char* ClassName() const override { return "MeshRenderer"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields) { ReadRendererFields(fields); }
};

}  // namespace Engine
