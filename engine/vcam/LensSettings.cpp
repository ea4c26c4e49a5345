/*
 * Moves lens values between a Camera and LensSettings and mixes two lenses for a blend.
 */
#include "engine/vcam/LensSettings.h"

#include <glm/common.hpp>

#include "engine/render/Camera.h"

namespace Engine {

LensSettings LensSettings::FromCamera(const Camera& camera) {
    // The braces fill fields in declaration order, here and in Lerp, so reordering the struct's
    // floats would swap values without a compile error. The last one is Dutch.
    return {camera.fieldOfView, camera.orthographicSize, camera.nearClipPlane, camera.farClipPlane, 0.0f};
}

void LensSettings::ApplyTo(Camera& camera) const {
    camera.fieldOfView = FieldOfView;
    camera.orthographicSize = OrthographicSize;
    camera.nearClipPlane = NearClipPlane;
    camera.farClipPlane = FarClipPlane;
}

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    return {glm::mix(a.FieldOfView, b.FieldOfView, t), glm::mix(a.OrthographicSize, b.OrthographicSize, t),
            glm::mix(a.NearClipPlane, b.NearClipPlane, t), glm::mix(a.FarClipPlane, b.FarClipPlane, t),
            glm::mix(a.Dutch, b.Dutch, t)};
}

}  // namespace Engine
