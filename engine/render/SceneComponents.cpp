/*
 * Binds component types to the names they are registered under, in one call on the given registry.
 */
#include "engine/render/SceneComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"

namespace Engine {

// Each name is a string separate from the C++ type, so renaming a class leaves its key unchanged,
// while changing the string breaks lookups that use the old one.
void RegisterSceneComponents(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<TextMesh>("TextMesh");
    registry.Register<PlayableDirector>("PlayableDirector");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<VirtualCameraBrain>("VirtualCameraBrain");
}

}  // namespace Engine
