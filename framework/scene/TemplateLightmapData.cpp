/*
 * Saves which lightmap, and which part of it, each renderer below an object uses, and puts this
 * back later. Saving and loading walk the hierarchy in the same order and pair renderers with
 * entries by position, not by the stored references. The hierarchy must therefore keep its order
 * between the two.
 */
#include "framework/scene/TemplateLightmapData.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LightmapSettings.h"

namespace TesselFramework {

namespace {

// Depth first, an object's own renderers before its children's. Saved entries depend on this
// order.
void CollectRenderers(const Engine::SceneObject& object, std::vector<Engine::Renderer*>& out) {
    for (Engine::Renderer* r : object.GetComponents<Engine::Renderer>()) out.push_back(r);
    for (const auto& child : object.GetChildren()) CollectRenderers(*child, out);
}

std::vector<Engine::Renderer*> RenderersOf(const Engine::SceneObject& object) {
    std::vector<Engine::Renderer*> out;
    CollectRenderers(object, out);
    return out;
}

}  // namespace

std::unique_ptr<Engine::Component> TemplateLightmapData::Clone() const {
    auto copy = std::make_unique<TemplateLightmapData>();
    copy->lightmapTexs = lightmapTexs;
    copy->rendererList = rendererList;
    // The renderer references are registered with the copy, whose Awake resolves them.
    for (size_t i = 0; i < rendererList.size(); ++i)
        copy->m_copies.Add(*this, rendererList[i].renderer, copy->rendererList[i].renderer);
    copy->Load = Load;
    return copy;
}

void TemplateLightmapData::SaveLightmap() {
    const std::vector<Engine::Renderer*> renderers = RenderersOf(*GetSceneObject());
    // Every entry starts from the defaults, index -1 and scale 1, so the skipped non-static
    // renderers keep these and still hold their place.
    rendererList.assign(renderers.size(), RendererInfo{});
    for (size_t i = 0; i < renderers.size(); ++i) {
        Engine::Renderer* r = renderers[i];
        rendererList[i].renderer = r;
        if (!r->GetSceneObject()->IsStatic()) continue;
        rendererList[i].lightmapIndex = r->lightmapIndex;
        rendererList[i].lightmapOffsetScale = r->lightmapScaleOffset;
    }
    lightmapTexs.clear();
    for (const Engine::LightmapData& map : GetEngine().GetSystem<Engine::LightmapSettings>().lightmaps)
        lightmapTexs.push_back(map.lightmapColor);
}

void TemplateLightmapData::LoadLightmap() {
    if (rendererList.empty()) {
        Engine::Console::Instance().Log(GetSceneObject()->GetName() + " 的 光照信息为空");
        return;
    }
    const std::vector<Engine::Renderer*> renderers = RenderersOf(*GetSceneObject());
    // The lists may differ in length: with 5 renderers and 3 entries only the first 3 renderers
    // are set.
    const size_t count = std::min(renderers.size(), rendererList.size());
    for (size_t i = 0; i < count; ++i) {
        renderers[i]->lightmapIndex = rendererList[i].lightmapIndex;
        renderers[i]->lightmapScaleOffset = rendererList[i].lightmapOffsetScale;
    }
    if (lightmapTexs.empty()) {
        Engine::Console::Instance().Error("lightmapTexs不存在！");
        return;
    }
    auto& settings = GetEngine().GetSystem<Engine::LightmapSettings>();
    settings.lightmapsMode = Engine::LightmapsMode::NonDirectional;
    // The list is replaced, not extended, because the saved indices count from the start of the
    // saved maps.
    settings.lightmaps.clear();
    for (const auto& texture : lightmapTexs) settings.lightmaps.push_back({texture, nullptr});
}

void TemplateLightmapData::UnloadLightmap() {
    // The component keeps its own list of maps, so LoadLightmap can put them back.
    GetEngine().GetSystem<Engine::LightmapSettings>().lightmaps.clear();
}

}  // namespace TesselFramework
