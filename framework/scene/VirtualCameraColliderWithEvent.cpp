/*
 * Moves a virtual camera so that colliders do not hide its target, and rates the resulting shot.
 * The body stage casts a ray from near the target out to the camera, pulls the camera in front of
 * the first hit, may walk it back around the obstacle, and pushes it out of colliders that touch
 * its radius. The damped offset is kept in the state of each virtual camera, where the aim stage
 * reads it to adjust the shot quality, so the body stage has to come first. The collide flag and
 * its event are shared by the whole component.
 */
#include "framework/scene/VirtualCameraColliderWithEvent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Shader.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/vcam/VirtualCamera.h"

namespace TesselFramework {

namespace {

using Engine::Collider;
using Engine::QueryTriggerInteraction;
using Engine::Ray;
using Engine::RaycastHit;

// Bounds the number of casts one query may spend on getting past ignored colliders; when they are
// used up, the ray counts as clear.
constexpr int kMaxIgnoredSteps = 21;
// Overlapping colliders beyond this number do not push the camera.
constexpr size_t kMaxRadiusColliders = 5;
// The camera is stopped PrecisionSlush short of a surface, so the probe for corners has to reach
// further than that gap.
constexpr float kCornerProbe = VirtualCameraColliderWithEvent::PrecisionSlush * 5.0f;

// Compares the squared length, so vectors shorter than 0.0001 count as zero.
bool AlmostZero(const glm::vec3& v) {
    return glm::dot(v, v) < 1e-8f;
}

// The normal must have unit length, or the part taken off has the wrong size.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
    return v - normal * glm::dot(v, normal);
}

// Per component: after `time` seconds 99 % of the change is applied.
glm::vec3 Damp(const glm::vec3& v, float time, float deltaTime) {
    constexpr float eps = VirtualCameraColliderWithEvent::Epsilon;
    glm::vec3 out = v;
    if (time < eps) return out;
    // Chosen so that exp(-k * time) is 0.01. With a time of 0.5 s, k is about 9.2, and a step of
    // 0.1 s applies 1 - exp(-0.92), about 60 % of the change.
    const float k = std::log(1.0f / 0.01f) / time;
    for (int i = 0; i < 3; ++i) {
        // A tiny remainder is applied whole, so the damping comes to an end instead of creeping
        // on.
        if (std::abs(v[i]) < eps) continue;
        out[i] = deltaTime < eps ? 0.0f : v[i] * (1.0f - std::exp(-k * deltaTime));
    }
    return out;
}

float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float denominator = glm::length(a) * glm::length(b);
    // A vector without length has no angle; returning 0 avoids dividing by zero.
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can take the cosine slightly past 1, where acos would give NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

}  // namespace

// Copies the settings alone; listeners, the collide flag and the states kept for virtual cameras
// are not carried over.
std::unique_ptr<Engine::Component> VirtualCameraColliderWithEvent::Clone() const {
    auto copy = std::make_unique<VirtualCameraColliderWithEvent>();
    copy->m_CollideAgainst = m_CollideAgainst;
    copy->m_IgnoreTag = m_IgnoreTag;
    copy->m_MinimumDistanceFromTarget = m_MinimumDistanceFromTarget;
    copy->m_AvoidObstacles = m_AvoidObstacles;
    copy->m_DistanceLimit = m_DistanceLimit;
    copy->m_CameraRadius = m_CameraRadius;
    copy->m_Strategy = m_Strategy;
    copy->m_MaximumEffort = m_MaximumEffort;
    copy->m_Damping = m_Damping;
    copy->m_OptimalTargetDistance = m_OptimalTargetDistance;
    return copy;
}

void VirtualCameraColliderWithEvent::ReadFields(const Engine::ComponentFields& fields) {
    m_CollideAgainst = fields.Get("m_CollideAgainst", m_CollideAgainst);
    m_IgnoreTag = fields.Get("m_IgnoreTag", m_IgnoreTag);
    m_MinimumDistanceFromTarget = fields.Get("m_MinimumDistanceFromTarget", m_MinimumDistanceFromTarget);
    m_AvoidObstacles = fields.Get("m_AvoidObstacles", m_AvoidObstacles);
    m_DistanceLimit = fields.Get("m_DistanceLimit", m_DistanceLimit);
    m_CameraRadius = fields.Get("m_CameraRadius", m_CameraRadius);
    const int strategy = fields.Get("m_Strategy", static_cast<int>(m_Strategy));
    // Checked before the cast, so that m_Strategy holds one of the known values.
    if (strategy < 0 || strategy > 2)
        throw Engine::FormatError("field 'm_Strategy': " + std::to_string(strategy) + " is not 0..2");
    m_Strategy = static_cast<ResolutionStrategy>(strategy);
    m_MaximumEffort = fields.Get("m_MaximumEffort", m_MaximumEffort);
    m_Damping = fields.Get("m_Damping", m_Damping);
    m_OptimalTargetDistance = fields.Get("m_OptimalTargetDistance", m_OptimalTargetDistance);
    // Runs once all fields are in, so template values obey the same lower limits as others.
    OnValidate();
}

void VirtualCameraColliderWithEvent::OnValidate() {
    // Stays above zero, which keeps the start of the sight ray off the target itself.
    m_MinimumDistanceFromTarget = std::max(0.01f, m_MinimumDistanceFromTarget);
    m_DistanceLimit = std::max(0.0f, m_DistanceLimit);
    // A negative radius becomes 0, which turns the radius push off.
    m_CameraRadius = std::max(0.0f, m_CameraRadius);
    m_OptimalTargetDistance = std::max(0.0f, m_OptimalTargetDistance);
}

void VirtualCameraColliderWithEvent::OnDestroy() {
    Disconnect();
}

void VirtualCameraColliderWithEvent::Disconnect() {
    DisconnectFromVirtualCamera();
}

bool VirtualCameraColliderWithEvent::IsTargetObscured(const Engine::VirtualCamera& vcam) {
    return GetExtraState<VcamExtraState>(vcam).targetObscured;
}

bool VirtualCameraColliderWithEvent::CameraWasDisplaced(const Engine::VirtualCamera& vcam) {
    return GetExtraState<VcamExtraState>(vcam).colliderDisplacement > 0.0f;
}

void VirtualCameraColliderWithEvent::AddCollideEvent(TesselLua::ScriptFunction func) {
    m_CollideEvent.AddListener([func = std::move(func)](bool isCollide) {
        // A null function may be registered; it is passed over when the event fires.
        if (!func.IsNull()) func.Call(isCollide);
    });
}

std::vector<std::vector<glm::vec3>> VirtualCameraColliderWithEvent::GetDebugPaths() const {
    std::vector<std::vector<glm::vec3>> paths;
    for (const VcamExtraState* extra : GetAllExtraStates<VcamExtraState>())
        paths.push_back(extra->debugResolutionPath);
    return paths;
}

void VirtualCameraColliderWithEvent::PostPipelineStageCallback(Engine::VirtualCamera& vcam, Stage stage,
                                                               Engine::CameraState& state, float deltaTime) {
    VcamExtraState& extra = GetExtraState<VcamExtraState>(vcam);
    if (stage == Stage::Body)
        BodyStage(extra, state, deltaTime);
    else
        AimStage(extra, state);
}

void VirtualCameraColliderWithEvent::BodyStage(VcamExtraState& extra, Engine::CameraState& state,
                                               float deltaTime) {
    // Cleared before the early return, so that the aim stage does not see the last frame's
    // displacement when avoidance is off.
    extra.colliderDisplacement = 0.0f;
    extra.targetObscured = false;
    extra.debugResolutionPath.clear();
    if (!m_AvoidObstacles) return;
    glm::vec3 displacement = PreserveLineOfSight(state);
    // A negative deltaTime skips the damping and applies the displacement at once. Otherwise only
    // the change since the last frame is damped: from 0 towards 2 units, with damping 0.5 and a
    // step of 0.1 s, the camera moves about 1.2 units.
    if (m_Damping > 0.0f && deltaTime >= 0.0f)
        displacement = extra.m_previousDisplacement +
                       Damp(displacement - extra.m_previousDisplacement, m_Damping, deltaTime);
    // The damped value is stored, not the wanted one, so the next step goes on from where the
    // camera really was.
    extra.m_previousDisplacement = displacement;
    state.positionCorrection += displacement;
    extra.colliderDisplacement += glm::length(displacement);
}

void VirtualCameraColliderWithEvent::AimStage(VcamExtraState& extra, Engine::CameraState& state) const {
    extra.targetObscured = CheckForTargetObstructions(state);
    // The factors multiply: a shot both obscured and displaced keeps 0.2 * 0.8 = 0.16 of its
    // quality.
    if (extra.targetObscured) state.shotQuality *= 0.2f;
    if (extra.colliderDisplacement > 0.0f) state.shotQuality *= 0.8f;
    const float optimal = m_OptimalTargetDistance;
    if (optimal > 0.0f && state.hasLookAt) {
        const float distance = glm::length(state.GetFinalPosition() - state.referenceLookAt);
        float boost = 0.0f;
        // The boost rises from 0 at half the optimal distance to 0.2 at the optimum, then falls to
        // 0 at four times the optimum. For an optimum of 10, distances of 7.5 and 25 both give
        // 0.1, while 5 and 40 give none.
        if (distance <= optimal) {
            const float half = optimal * 0.5f;
            if (distance >= half) boost = 0.2f * (distance - half) / (optimal - half);
        } else {
            const float excess = distance - optimal;
            if (excess < 3.0f * optimal) boost = 0.2f * (1.0f - excess / (3.0f * optimal));
        }
        state.shotQuality *= 1.0f + boost;
    }
}

// Returns the offset from the camera's corrected position, not a new position. Without a look-at
// target there is no line to keep clear, so the offset is zero and the radius push is skipped too.
glm::vec3 VirtualCameraColliderWithEvent::PreserveLineOfSight(const Engine::CameraState& state) {
    if (!state.hasLookAt) return glm::vec3(0.0f);
    const glm::vec3 camera = state.GetCorrectedPosition();
    const glm::vec3 lookAt = state.referenceLookAt;
    glm::vec3 result = camera;
    glm::vec3 dir = camera - lookAt;
    const float targetDistance = glm::length(dir);
    const float minimum = std::max(m_MinimumDistanceFromTarget, Epsilon);
    if (targetDistance > minimum) {
        dir /= targetDistance;
        // With the camera 10 away and a minimum of 1, the ray starts 1 from the target and covers
        // 9. A distance limit of 4 makes it start 6 away, so obstacles nearer to the target are
        // not looked at.
        float reach = targetDistance - minimum;
        if (m_DistanceLimit > Epsilon) reach = std::min(m_DistanceLimit, reach);
        // From near the target out to just past the camera: the first surface
        // met is the one that hides the target.
        const Ray ray(camera - reach * dir, dir);
        if (const std::optional<RaycastHit> hit = RaycastIgnoreTag(ray, reach + PrecisionSlush)) {
            // Measured from the start of the ray, not from the target.
            Engine::Shader::SetGlobalFloat("_GlobalCameraDist", hit->distance);
            SetCollideObstacles(true);
            // A hit closer than PrecisionSlush would otherwise put the camera behind the start of
            // the ray.
            result = ray.GetPoint(std::max(0.0f, hit->distance - PrecisionSlush));
            if (m_Strategy != ResolutionStrategy::PullCameraForward)
                result = PushCameraBack(result, dir, *hit, lookAt, Plane{state.referenceUp, camera},
                                        targetDistance, m_MaximumEffort);
        } else {
            SetCollideObstacles(false);
        }
    }
    // Done last, because the pull or the walk may have brought the camera close to other
    // colliders.
    if (m_CameraRadius > Epsilon) result += RespectCameraRadius(result);
    return result - camera;
}

void VirtualCameraColliderWithEvent::SetCollideObstacles(bool collide) {
    // Listeners hear of changes only, not of every frame in which the camera is blocked.
    if (m_IsCollideObstacles == collide) return;
    m_IsCollideObstacles = collide;
    m_CollideEvent.Invoke(collide);
}

bool VirtualCameraColliderWithEvent::IsIgnored(const Collider& collider) const {
    // An empty tag ignores nothing, so untagged objects still block the view.
    return !m_IgnoreTag.empty() && collider.GetSceneObject()->GetTag() == m_IgnoreTag;
}

// Finds the first hit whose collider lacks the ignored tag, by restarting the ray behind each
// ignored collider. The ray is taken by value because its origin moves.
std::optional<RaycastHit> VirtualCameraColliderWithEvent::RaycastIgnoreTag(Ray ray, float length) const {
    Engine::Engine& engine = GetEngine();
    float skipped = 0.0f;  // how far the origin has moved past ignored colliders
    for (int step = 0; step < kMaxIgnoredSteps; ++step) {
        std::optional<RaycastHit> hit =
            Engine::Physics::Raycast(engine, ray, length, m_CollideAgainst, QueryTriggerInteraction::Ignore);
        if (!hit) return std::nullopt;
        if (!IsIgnored(*hit->collider)) {
            // Distances count from where the caller's ray starts.
            hit->distance += skipped;
            return hit;
        }
        // Out through the far side of the ignored collider, by casting back at it.
        const Ray back(ray.GetPoint(length), -ray.direction);
        // With a length of 10 and an ignored box between 3 and 5, the cast back from 10 meets the
        // box after 5. The ray goes on from just past the box with slightly less than 5 left, and
        // slightly more than 5 is added to skipped.
        const std::optional<RaycastHit> exit = Engine::Physics::Raycast(*hit->collider, back, length);
        // No far side was found within the length, so the rest of the ray counts as clear.
        if (!exit) return std::nullopt;
        const float remaining = exit->distance - PrecisionSlush;
        if (remaining < Epsilon) return std::nullopt;
        skipped += length - remaining;
        ray.origin = back.GetPoint(remaining);
        length = remaining;
    }
    return std::nullopt;
}

// Tries to win back the distance lost by the pull: first sideways along the obstacle, then outward
// from the target. Each leg that meets another obstacle goes through StopAtObstacle, which may
// call this method again from there. If no walk is possible, the camera stays at pos.
glm::vec3 VirtualCameraColliderWithEvent::PushCameraBack(const glm::vec3& pos, const glm::vec3& pushDir,
                                                         const RaycastHit& obstacle, const glm::vec3& lookAt,
                                                         const Plane& startPlane, float targetDistance,
                                                         int iterations) const {
    const std::optional<glm::vec3> walk = GetWalkingDirection(pos, pushDir, obstacle);
    if (!walk) return pos;
    const Ray ray(pos, *walk);
    float distance = GetPushBackDistance(ray, startPlane, targetDistance, lookAt);
    if (distance <= Epsilon) return pos;
    // The walk ends just past the obstacle's bounds, where the camera may come clear of it,
    // instead of using up the whole distance alongside.
    if (const Collider* collider = obstacle.collider.Get())
        distance =
            std::min(distance, ClampRayToBounds(ray, distance, collider->GetBounds()) + PrecisionSlush);
    if (const std::optional<RaycastHit> hit = RaycastIgnoreTag(ray, distance))
        return StopAtObstacle(ray, *hit, lookAt, startPlane, targetDistance, iterations);

    glm::vec3 walked = ray.GetPoint(distance);
    const glm::vec3 fromTarget = walked - lookAt;
    const float length = glm::length(fromTarget);
    // Walking on would hide the target: stay where the pull left the camera.
    if (length < Epsilon || RaycastIgnoreTag(Ray(lookAt, fromTarget), length - PrecisionSlush)) return pos;

    // From beside the obstacle the camera backs away from the target, on a line just found clear
    // up to this point.
    const Ray outward(walked, fromTarget);
    // Measured again, since the sideways walk has already changed the distance to the target.
    const float back = GetPushBackDistance(outward, startPlane, targetDistance, lookAt);
    if (back > Epsilon) {
        if (const std::optional<RaycastHit> hit = RaycastIgnoreTag(outward, back))
            return StopAtObstacle(outward, *hit, lookAt, startPlane, targetDistance, iterations);
        walked = outward.GetPoint(back);
    }
    return walked;
}

glm::vec3 VirtualCameraColliderWithEvent::StopAtObstacle(const Ray& ray, const RaycastHit& hit,
                                                         const glm::vec3& lookAt, const Plane& startPlane,
                                                         float targetDistance, int iterations) const {
    const glm::vec3 stop = ray.GetPoint(std::max(0.0f, hit.distance - PrecisionSlush));
    // The count falls with each obstacle, which ends the mutual recursion: an effort of 3 allows
    // at most 3 nested walks, and 1 stops at the first new obstacle.
    if (iterations > 1)
        return PushCameraBack(stop, ray.direction, hit, lookAt, startPlane, targetDistance, iterations - 1);
    return stop;
}

// Picks a unit direction along the obstacle, or none if the camera cannot usefully move. One
// surface gives a slide along the wall; two surfaces with different normals give the line where
// they meet, which is the cross product of the normals.
std::optional<glm::vec3> VirtualCameraColliderWithEvent::GetWalkingDirection(
    const glm::vec3& pos, const glm::vec3& pushDir, const RaycastHit& obstacle) const {
    const glm::vec3 normalA = obstacle.normal;
    // Starting with equal normals makes the cross product zero, which selects the flat wall case
    // unless a second surface turns up.
    glm::vec3 normalB = normalA;
    std::vector<Collider*> near = Engine::Physics::OverlapSphere(
        GetEngine(), pos, kCornerProbe, m_CollideAgainst, QueryTriggerInteraction::Ignore);
    if (near.size() > 1) {
        // The obstacle itself last, so that a second surface at a corner is
        // found whatever order the colliders were enabled in.
        std::stable_partition(near.begin(), near.end(),
                              [&](const Collider* c) { return !(obstacle.collider == c); });
        for (Collider* collider : near) {
            if (IsIgnored(*collider)) continue;
            const glm::vec3 toSurface = collider->ClosestPoint(pos) - pos;
            // A collider that touches or contains the position gives no direction to cast in.
            if (glm::length(toSurface) <= 1e-5f) continue;
            if (const auto hit = Engine::Physics::Raycast(*collider, Ray(pos, toSurface), kCornerProbe)) {
                // An equal normal means a surface facing the same way, which makes no corner. The
                // search ends at the first collider hit either way.
                if (!AlmostZero(hit->normal - normalA)) normalB = hit->normal;
                break;
            }
        }
    }
    glm::vec3 dir = glm::cross(normalA, normalB);
    if (AlmostZero(dir)) {
        // A flat wall: slide along it.
        dir = ProjectOnPlane(pushDir, normalA);
    } else {
        // A corner: walk along its edge, away from the target.
        const float along = glm::dot(dir, pushDir);
        // The edge runs square to the push, so neither way along it leads away from the target.
        if (std::abs(along) < Epsilon) return std::nullopt;
        // The sign of a cross product depends on the order of the normals, so it is turned to
        // agree with the push.
        if (along < 0.0f) dir = -dir;
    }
    // Pushing straight into the wall leaves nothing to slide along, and a zero vector cannot be
    // normalized.
    if (AlmostZero(dir)) return std::nullopt;
    return glm::normalize(dir);
}

float VirtualCameraColliderWithEvent::GetPushBackDistance(const Ray& ray, const Plane& startPlane,
                                                          float targetDistance,
                                                          const glm::vec3& lookAt) const {
    // If the camera was 10 from the target and now stands at 6, it may move 4. Whatever the
    // direction, such a move cannot take it further out than the original 10.
    const float maxDistance = targetDistance - glm::length(ray.origin - lookAt);
    if (maxDistance < Epsilon) return 0.0f;
    if (m_Strategy == ResolutionStrategy::PreserveCameraDistance) return maxDistance;
    float distance = 0.0f;
    const float facing = glm::dot(startPlane.normal, ray.direction);
    if (std::abs(facing) > 1e-12f) {
        // Distance along the ray to the plane through the original camera position. A plane behind
        // the ray gives a negative value, which leaves the distance at 0.
        const float t = glm::dot(startPlane.point - ray.origin, startPlane.normal) / facing;
        if (t > 0.0f) distance = t;
    }
    distance = std::min(maxDistance, distance);
    if (distance < Epsilon) return 0.0f;
    // Nearly parallel to the plane: the crossing is too far off to trust.
    const float angle = std::abs(AngleDegrees(startPlane.normal, ray.direction) - 90.0f);
    // Fades the distance out instead of cutting it off, so the camera does not jump at the
    // threshold: at half the threshold angle, half the distance remains.
    if (angle < AngleThreshold) distance *= angle / AngleThreshold;
    return distance;
}

// Shortens the distance to where the ray passes the first face it is heading for. From x = 0 along
// +x with a box ending at x = 3, a distance of 5 becomes 3.
float VirtualCameraColliderWithEvent::ClampRayToBounds(const Ray& ray, float distance,
                                                       const Engine::Bounds& bounds) {
    for (int axis = 0; axis < 3; ++axis) {
        const float along = ray.direction[axis];
        if (along == 0.0f) continue;
        const float face = along > 0.0f ? bounds.max[axis] : bounds.min[axis];
        const float t = (face - ray.origin[axis]) / along;
        // A face already reached or passed does not limit the ray; otherwise the distance would
        // drop to zero or below.
        if (t > Epsilon) distance = std::min(distance, t);
    }
    return distance;
}

// Sums the pushes out of the overlapping colliders, each measured from the same unmoved position,
// so the result is an offset to add to it.
glm::vec3 VirtualCameraColliderWithEvent::RespectCameraRadius(const glm::vec3& position) const {
    glm::vec3 result(0.0f);
    std::vector<Collider*> near = Engine::Physics::OverlapSphere(
        GetEngine(), position, m_CameraRadius, m_CollideAgainst, QueryTriggerInteraction::Ignore);
    if (near.size() > kMaxRadiusColliders) near.resize(kMaxRadiusColliders);
    const Engine::ColliderShape sphere = Engine::ColliderShape::Sphere(position, m_CameraRadius);
    for (const Collider* collider : near) {
        if (IsIgnored(*collider)) continue;
        if (const auto penetration = Engine::Physics::ComputePenetration(sphere, *collider))
            result += penetration->direction * penetration->distance;
    }
    return result;
}

// Looks the other way from PreserveLineOfSight, from the camera towards the target, and stops the
// minimum distance short so that colliders right around the target do not count. A camera closer
// than that minimum is reported as obscured without a cast.
bool VirtualCameraColliderWithEvent::CheckForTargetObstructions(const Engine::CameraState& state) const {
    if (!state.hasLookAt) return false;
    const glm::vec3 camera = state.GetCorrectedPosition();
    const glm::vec3 toTarget = state.referenceLookAt - camera;
    const float distance = glm::length(toTarget);
    if (distance < std::max(m_MinimumDistanceFromTarget, Epsilon)) return true;
    return RaycastIgnoreTag(Ray(camera, toTarget), distance - m_MinimumDistanceFromTarget).has_value();
}

}  // namespace TesselFramework
