#pragma once

namespace Engine {

class Camera;

// What a virtual camera gives the real camera beside its pose.
struct LensSettings {
    float FieldOfView = 60.0f;  // vertical, degrees
    float OrthographicSize = 5.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    float Dutch = 0.0f;  // roll about the view direction, degrees

    // The lens of a camera as it is set now (no roll).
    static LensSettings FromCamera(const Camera& camera);
    // Puts the lens on a camera (the roll is part of the pose, not the camera).
    void ApplyTo(Camera& camera) const;
    // Each value from a to b by t (0..1).
    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

}  // namespace Engine
