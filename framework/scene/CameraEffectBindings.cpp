// Script surface of the camera collider.
#include <type_traits>

#include "engine/core/Errors.h"

#include "engine/vcam/VirtualCamera.h"
#include "framework/scene/VirtualCameraColliderWithEvent.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using TesselFramework::VirtualCameraColliderWithEvent;
using Collider = VirtualCameraColliderWithEvent;

// An empty tag: Bind takes a C++ type, and the strategy numbers have no class of their own to be
// bound under.
struct ResolutionStrategyConstants {};

// A setting written from a script gets the same lower bounds as one read from a scene.
template <auto Member>
auto Validated() {
    using Value = std::remove_cvref_t<decltype(std::declval<Collider&>().*Member)>;
    // The value is stored first and then OnValidate runs over the whole collider, so the limits
    // stay in one place and a script may read back a different number than it wrote. Stripping the
    // reference from Value matters: the member expression yields a reference type, and the setter
    // must take its argument by value.
    return [](Collider& c, Value value) {
        c.*Member = value;
        c.OnValidate();
    };
}

// The lambda's deduced return type drops the reference, so a script gets a copy of the member and
// has to assign the property to change the collider.
template <auto Member>
auto Read() {
    return [](const Collider& c) { return c.*Member; };
}

}  // namespace

TESSEL_LUA_BINDINGS(CameraEffectBindings) {
    using TesselLua::Bind;
    // Members that OnValidate may correct go through Validated. m_IsCollideObstacles and
    // DebugPaths are given a getter alone, so they have no setter here.
    Bind<Collider>(state, "TesselFramework.VirtualCameraColliderWithEvent")
        .Base<Engine::Component>()
        .Property("m_CollideAgainst", Read<&Collider::m_CollideAgainst>(),
                  Validated<&Collider::m_CollideAgainst>())
        .Property("m_IgnoreTag", Read<&Collider::m_IgnoreTag>(), Validated<&Collider::m_IgnoreTag>())
        .Property("m_MinimumDistanceFromTarget", Read<&Collider::m_MinimumDistanceFromTarget>(),
                  Validated<&Collider::m_MinimumDistanceFromTarget>())
        .Property("m_AvoidObstacles", Read<&Collider::m_AvoidObstacles>(),
                  Validated<&Collider::m_AvoidObstacles>())
        .Property("m_DistanceLimit", Read<&Collider::m_DistanceLimit>(),
                  Validated<&Collider::m_DistanceLimit>())
        .Property("m_CameraRadius", Read<&Collider::m_CameraRadius>(), Validated<&Collider::m_CameraRadius>())
        .Property(
            "m_Strategy", [](const Collider& c) { return static_cast<int>(c.m_Strategy); },
            [](Collider& c, int strategy) {
                // Checked before the cast, because the cast itself would accept any number: 3
                // throws and leaves m_Strategy as it was, while 2 is stored.
                if (strategy < 0 || strategy > 2) throw Engine::ArgumentError("m_Strategy must be 0..2");
                c.m_Strategy = static_cast<Collider::ResolutionStrategy>(strategy);
            })
        .Property("m_MaximumEffort", Read<&Collider::m_MaximumEffort>(),
                  Validated<&Collider::m_MaximumEffort>())
        .Property("m_Damping", Read<&Collider::m_Damping>(), Validated<&Collider::m_Damping>())
        .Property("m_OptimalTargetDistance", Read<&Collider::m_OptimalTargetDistance>(),
                  Validated<&Collider::m_OptimalTargetDistance>())
        .Property("m_IsCollideObstacles", &Collider::IsCollideObstacles)
        .Property("DebugPaths", &Collider::GetDebugPaths)
        .Method("IsTargetObscured", &Collider::IsTargetObscured)
        .Method("CameraWasDisplaced", &Collider::CameraWasDisplaced)
        .Method("AddCollideEvent",
                [](Collider& c, TesselLua::ScriptFunction func) { c.AddCollideEvent(std::move(func)); })
        .Method("Disconnect", &Collider::Disconnect);

    // These numbers are the ones the m_Strategy setter accepts, so a script can assign a constant
    // straight to the property. A fourth strategy needs a constant here and a higher upper bound
    // in that setter.
    Bind<ResolutionStrategyConstants>(state,
                                      "TesselFramework.VirtualCameraColliderWithEvent.ResolutionStrategy")
        .Constant("PullCameraForward", 0)
        .Constant("PreserveCameraHeight", 1)
        .Constant("PreserveCameraDistance", 2);
}
