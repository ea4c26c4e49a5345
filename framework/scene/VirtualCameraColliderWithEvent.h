#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Signal.h"
#include "engine/physics/Physics.h"
#include "engine/vcam/VirtualCameraExtension.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Keeps a virtual camera from ending up behind or inside scene geometry:
// pulls it in front of whatever blocks the line from its look-at target,
// optionally walks it back around the obstacle, keeps it its radius away
// from colliders and damps these corrections over time. It grades the shot
// (obscured target, displaced camera, distance from an ideal), tells
// subscribers when the line of sight becomes blocked or clear, and puts the
// blocking distance in the global shader value "_GlobalCameraDist".
// Template fields: the settings below by their names, "m_Strategy" 0..2.
class VirtualCameraColliderWithEvent : public Engine::VirtualCameraExtension {
public:
    enum class ResolutionStrategy {
        PullCameraForward = 0,
        PreserveCameraHeight = 1,
        PreserveCameraDistance = 2
    };

    static constexpr float PrecisionSlush = 0.001f;  // kept in front of a hit surface
    static constexpr float AngleThreshold = 0.1f;    // degrees
    static constexpr float Epsilon = 0.0001f;

    const char* ClassName() const override { return "VirtualCameraColliderWithEvent"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void OnDestroy() override;

    // Applies the settings' lower bounds (as an editor does after an edit).
    void OnValidate();

    void PostPipelineStageCallback(Engine::VirtualCamera& vcam, Stage stage, Engine::CameraState& state,
                                   float deltaTime) override;

    bool IsTargetObscured(const Engine::VirtualCamera& vcam);
    bool CameraWasDisplaced(const Engine::VirtualCamera& vcam);
    // `func(isCollide)` on every change of the blocked state; a null function is skipped.
    void AddCollideEvent(TesselLua::ScriptFunction func);
    void Disconnect();
    // One (empty) path per camera served.
    std::vector<std::vector<glm::vec3>> GetDebugPaths() const;
    bool IsCollideObstacles() const { return m_IsCollideObstacles; }

    int m_CollideAgainst = 1;
    std::string m_IgnoreTag;
    float m_MinimumDistanceFromTarget = 0.1f;
    bool m_AvoidObstacles = true;
    float m_DistanceLimit = 0.0f;
    float m_CameraRadius = 0.1f;
    ResolutionStrategy m_Strategy = ResolutionStrategy::PreserveCameraHeight;
    int32_t m_MaximumEffort = 4;
    float m_Damping = 0.0f;
    float m_OptimalTargetDistance = 0.0f;

    Engine::Signal<bool> m_CollideEvent;

private:
    struct VcamExtraState : ExtraState {
        glm::vec3 m_previousDisplacement{0.0f};
        float colliderDisplacement = 0.0f;
        bool targetObscured = false;
        std::vector<glm::vec3> debugResolutionPath;
    };
    struct Plane {
        glm::vec3 normal;
        glm::vec3 point;
    };

    void BodyStage(VcamExtraState& extra, Engine::CameraState& state, float deltaTime);
    void AimStage(VcamExtraState& extra, Engine::CameraState& state) const;
    glm::vec3 PreserveLineOfSight(const Engine::CameraState& state);
    void SetCollideObstacles(bool collide);
    std::optional<Engine::RaycastHit> RaycastIgnoreTag(Engine::Ray ray, float length) const;
    glm::vec3 PushCameraBack(const glm::vec3& pos, const glm::vec3& pushDir,
                             const Engine::RaycastHit& obstacle, const glm::vec3& lookAt,
                             const Plane& startPlane, float targetDistance, int iterations) const;
    glm::vec3 StopAtObstacle(const Engine::Ray& ray, const Engine::RaycastHit& hit, const glm::vec3& lookAt,
                             const Plane& startPlane, float targetDistance, int iterations) const;
    std::optional<glm::vec3> GetWalkingDirection(const glm::vec3& pos, const glm::vec3& pushDir,
                                                 const Engine::RaycastHit& obstacle) const;
    float GetPushBackDistance(const Engine::Ray& ray, const Plane& startPlane, float targetDistance,
                              const glm::vec3& lookAt) const;
    static float ClampRayToBounds(const Engine::Ray& ray, float distance, const Engine::Bounds& bounds);
    glm::vec3 RespectCameraRadius(const glm::vec3& position) const;
    bool CheckForTargetObstructions(const Engine::CameraState& state) const;
    bool IsIgnored(const Engine::Collider& collider) const;

    bool m_IsCollideObstacles = false;
};

}  // namespace TesselFramework
