/*
 * Spreads a label's characters by editing its finished mesh. ModifyMesh hands the stored spacing
 * to Apply, which reads the mesh as a triangle stream, shifts each character after the first and
 * writes its four corners back by index.
 */
#include "framework/ui/TextSpacing.h"

#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/ui/VertexHelper.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> TextSpacing::Clone() const {
    auto copy = std::make_unique<TextSpacing>();
    copy->_textSpacing = _textSpacing;
    return copy;
}

void TextSpacing::ReadFields(const Engine::ComponentFields& fields) {
    _textSpacing = fields.Get("_textSpacing", _textSpacing);
}

void TextSpacing::SetTextSpacing(float spacing) {
    _textSpacing = spacing;
    // The new value shows only when the mesh effect runs again, so the graphic is marked dirty.
    SetGraphicDirty();
}

void TextSpacing::Apply(Engine::VertexHelper& vh, float spacing) {
    if (vh.currentVertCount() == 0) return;
    std::vector<Engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    if (stream.size() <= 6) return;
    // Stream vertices 0, 1, 2 and 4 of a character are its quad's 0, 1, 2 and 3.
    constexpr int kQuadCorner[6] = {0, 1, 2, -1, 3, -1};
    // Starts at 6 because character 0 never moves. With spacing 2, stream vertex 13 belongs to
    // character 2, corner 1: it moves by 4 and is written to mesh vertex 9.
    for (size_t i = 6; i < stream.size(); ++i) {
        const int character = static_cast<int>(i / 6);
        stream[i].position.x += spacing * static_cast<float>(character);
        const int corner = kQuadCorner[i % 6];
        if (corner >= 0 && character * 4 + corner < vh.currentVertCount())
            vh.SetUIVertex(stream[i], character * 4 + corner);
    }
}

}  // namespace TesselFramework
