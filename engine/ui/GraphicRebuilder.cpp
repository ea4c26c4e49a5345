/*
 * Keeps a list of graphics without duplicates and, on each Render, rebuilds those that are active,
 * enabled and stale.
 */
#include "engine/ui/GraphicRebuilder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

GraphicRebuilder::GraphicRebuilder(Engine& engine) : m_engine(engine) {
    engine.GetSystem<UiSystem>();
}

void GraphicRebuilder::Add(Graphic* graphic) {
    if (std::find(m_graphics.begin(), m_graphics.end(), graphic) == m_graphics.end())
        m_graphics.emplace_back(graphic);
}

void GraphicRebuilder::Remove(Graphic* graphic) {
    // Refs that have become null are swept out here too, as Render only skips them.
    std::erase_if(m_graphics, [graphic](const Ref<Graphic>& g) { return g == graphic || !g; });
}

void GraphicRebuilder::Render() {
    // A copy: a rebuild may enable or disable other graphics.
    const std::vector<Ref<Graphic>> graphics = m_graphics;
    for (const Ref<Graphic>& ref : graphics) {
        // Looked up and tested just before its turn, since an earlier rebuild in this loop may
        // have changed its state.
        Graphic* graphic = ref.Get();
        if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->IsMeshStale()) continue;
        m_engine.Guard(graphic, "Rebuild", [graphic] { graphic->Rebuild(); });
    }
}

}  // namespace Engine
