#pragma once
#include <glm/vec4.hpp>
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Draws a sprite as a quad in its object's XY plane: one world unit is the
// sprite's pixelsPerUnit texels, the pivot sits at the object's position.
// The texture is tinted by `color` and blended by its alpha.
// Template fields: "sprite" (asset), "color", "sortingOrder", "flipX",
// "flipY", "material" (asset).
class SpriteRenderer : public Renderer {
public:
    const char* ClassName() const override { return "SpriteRenderer"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
};

}  // namespace Engine
