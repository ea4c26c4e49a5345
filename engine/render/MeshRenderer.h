#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace Engine {

// A renderer for the mesh of the MeshFilter beside it: drawn unlit, depth
// tested, with its material's "_Color" and "_MainTex" (see MeshDrawer).
class MeshRenderer : public Renderer {
public:
    const char* ClassName() const override { return "MeshRenderer"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields) { ReadRendererFields(fields); }
};

}  // namespace Engine
