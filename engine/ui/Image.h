#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

class Sprite;

// A sprite drawn in a rect. Its preferred size is the sprite's pixel size
// (at 100 pixels per unit, the canvas reference), none without a sprite.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    const char* ClassName() const override { return "Image"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: the graphic's, "sprite" (asset reference), "type", "fillMethod",
    // "fillAmount", "fillOrigin", "fillClockwise", "preserveAspect".
    void ReadFields(const ComponentFields& fields);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    float GetFillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float GetMinWidth() const override { return 0.0f; }
    float GetPreferredWidth() const override;
    float GetMinHeight() const override { return 0.0f; }
    float GetPreferredHeight() const override;

protected:
    // One quad over the rect (Simple, and Sliced and Tiled, as sprites have no
    // borders), or the filled part for Filled, with the sprite's texture
    // coordinates and the colour in every vertex.
    void OnPopulateMesh(VertexHelper& vh) override;
    bool MeshSettingsChanged() const override;
    void RememberMeshSettings() override;

private:
    struct MeshSettings {
        const Sprite* sprite = nullptr;
        Type type = Type::Simple;
        FillMethod fillMethod = FillMethod::Radial360;
        float fillAmount = 0.0f;
        int fillOrigin = 0;
        bool fillClockwise = true;
        bool preserveAspect = false;
        bool operator==(const MeshSettings&) const = default;
    };
    MeshSettings CurrentMeshSettings() const;

    std::shared_ptr<Sprite> m_sprite;
    float m_fillAmount = 1.0f;
    MeshSettings m_builtSettings;
};

}  // namespace Engine
