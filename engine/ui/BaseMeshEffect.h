#pragma once
#include "engine/core/Component.h"

namespace Engine {

class Graphic;
class VertexHelper;

// A modifier of the mesh of the graphic on its object: each time that graphic
// rebuilds, every enabled modifier on the object runs on the mesh, in
// component order. Turning one on or off rebuilds the graphic; a subclass
// calls SetGraphicDirty when one of its settings changes.
class BaseMeshEffect : public Component {
public:
    BaseMeshEffect() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "BaseMeshEffect"; }
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }

    virtual void ModifyMesh(VertexHelper& vh) = 0;

    Graphic* GetGraphic() const;

protected:
    void SetGraphicDirty() const;
};

}  // namespace Engine
