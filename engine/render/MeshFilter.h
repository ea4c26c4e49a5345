#pragma once
#include <memory>

#include "engine/assets/Mesh.h"
#include "engine/core/Component.h"

namespace Engine {

class ComponentFields;

// Holds the mesh a MeshRenderer beside it shows. Template field: "mesh" (asset).
class MeshFilter : public Component {
public:
    MeshFilter() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "MeshFilter"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
