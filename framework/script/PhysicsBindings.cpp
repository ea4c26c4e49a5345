// Script surface of physics, navigation, touch controls and animation:
// colliders and bodies, ray casts, layers, the navigation mesh, the
// joystick and buttons, animation clips and controllers, animators and
// particle systems, and the records the contact callbacks hand to scripts.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/touch/Joystick.h"
#include "engine/touch/TouchButton.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/VarArgs.h"

namespace {

using TesselLua::Bind;
using TesselLua::ScriptState;

// The object a record's collider belongs to; null once it is gone.
template <class Record>
Engine::SceneObject* ObjectOf(const Record& record) {
    // Works for a record whose collider handle yields an Engine::Collider, which covers
    // RaycastHit, Collision and ControllerColliderHit. The handle is resolved on each read, so a
    // record kept by a script gives nil after its collider is gone instead of a dangling object.
    const Engine::Collider* collider = record.collider.Get();
    return collider ? collider->GetSceneObject() : nullptr;
}

// Ray casts run against the current engine, so scripts pass no engine argument. A miss becomes a
// default RaycastHit rather than nil, which means a script has to look at the fields of the record
// to tell a miss from a hit.
Engine::RaycastHit Raycast(const Engine::Ray& ray, float maxDistance, int layerMask) {
    return Engine::Physics::Raycast(Engine::Engine::Current(), ray, maxDistance, layerMask)
        .value_or(Engine::RaycastHit{});
}

// The 2D query already returns a plain record, so there is no optional to unwrap as in the 3D
// version. Scripts again receive a record whether or not something was struck.
Engine::RaycastHit2D Raycast2D(const glm::vec2& origin, const glm::vec2& direction, float distance,
                               int layerMask) {
    return Engine::Physics2D::Raycast(Engine::Engine::Current(), origin, direction, distance, layerMask);
}

void BindQueries(ScriptState& state) {
    using Engine::Ray;
    // Assigning direction rebuilds the whole ray from its current origin, so the new direction
    // goes through the same constructor as one given at creation. Origin has no such step and is
    // written directly into the field.
    Bind<Ray>(state, "Engine.Ray")
        .Constructor<glm::vec3, glm::vec3>()
        .Property("origin", &Ray::origin, &Ray::origin)
        .Property("direction", &Ray::direction,
                  [](Ray& ray, const glm::vec3& direction) { ray = Ray(ray.origin, direction); })
        .Method("GetPoint", &Ray::GetPoint);

    using Engine::RaycastHit;
    // These properties have a getter and no setter, so a hit is a result for scripts to read. The
    // sceneObject value is not stored in the record; ObjectOf works it out from the collider at
    // each read.
    Bind<RaycastHit>(state, "Engine.RaycastHit")
        .Property("point", &RaycastHit::point)
        .Property("normal", &RaycastHit::normal)
        .Property("distance", &RaycastHit::distance)
        .Property("collider", &RaycastHit::collider)
        .Property("sceneObject", &ObjectOf<RaycastHit>);

    using Engine::RaycastHit2D;
    // The collider here is an Engine::Collider2D, which ObjectOf cannot take because it expects
    // the 3D type. That is why sceneObject has its own lambda with the same null rule.
    Bind<RaycastHit2D>(state, "Engine.RaycastHit2D")
        .Property("point", &RaycastHit2D::point)
        .Property("normal", &RaycastHit2D::normal)
        .Property("distance", &RaycastHit2D::distance)
        .Property("fraction", &RaycastHit2D::fraction)
        .Property("collider", &RaycastHit2D::collider)
        .Property("sceneObject", [](const RaycastHit2D& hit) {
            // Resolve the handle once and test that pointer, so a collider that is gone gives nil.
            const Engine::Collider2D* collider = hit.collider.Get();
            return collider ? collider->GetSceneObject() : nullptr;
        });

    using Engine::Physics;
    // The shorter Raycast overloads fill in what the script left out and end in the same
    // three-argument wrapper. For example, Raycast(ray, 50) becomes Raycast(ray, 50,
    // kDefaultRaycastLayers), while Raycast(ray) also takes kInfinity as its distance. AllLayers
    // is -1 because that integer has all its bits set, so no layer bit is masked out.
    Bind<Physics>(state, "Engine.Physics")
        .Static("Raycast",
                [](const Ray& ray) {
                    return Raycast(ray, Physics::kInfinity, Engine::LayerMask::kDefaultRaycastLayers);
                })
        .Static("Raycast",
                [](const Ray& ray, float maxDistance) {
                    return Raycast(ray, maxDistance, Engine::LayerMask::kDefaultRaycastLayers);
                })
        .Static("Raycast", &Raycast)
        .StaticProperty(
            "gravity", [] { return Engine::Engine::Current().GetSystem<Engine::PhysicsWorld>().gravity; },
            [](const glm::vec3& g) {
                // The world is looked up on every access, so the value belongs to the engine that
                // is current at that moment. The getter returns a copy: changing one component of
                // the vector a script has read leaves the world as it was, and the script must
                // assign a whole vector to gravity.
                Engine::Engine::Current().GetSystem<Engine::PhysicsWorld>().gravity = g;
            })
        .Constant("DefaultRaycastLayers", Engine::LayerMask::kDefaultRaycastLayers)
        .Constant("AllLayers", -1);

    using Engine::Physics2D;
    // Follows the 3D pattern with origin and direction as separate arguments instead of a ray, so
    // the overloads take two, three or four arguments. A third argument is read as the distance,
    // so a caller who wants a custom mask must give the distance too.
    Bind<Physics2D>(state, "Engine.Physics2D")
        .Static("Raycast",
                [](const glm::vec2& origin, const glm::vec2& direction) {
                    return Raycast2D(origin, direction, Physics2D::kInfinity,
                                     Engine::LayerMask::kDefaultRaycastLayers);
                })
        .Static("Raycast",
                [](const glm::vec2& origin, const glm::vec2& direction, float distance) {
                    return Raycast2D(origin, direction, distance, Engine::LayerMask::kDefaultRaycastLayers);
                })
        .Static("Raycast", &Raycast2D);

    using Engine::LayerMask;
    // Layer names and numbers are converted by the engine's own table, and SetLayerName lets
    // scripts change it. Numbers from NameToLayer are layer indices, whereas the ray casts take a
    // mask, which is what GetMask builds from names.
    Bind<LayerMask>(state, "Engine.LayerMask")
        .Static("NameToLayer", [](const std::string& name) { return LayerMask::NameToLayer(name); })
        .Static("LayerToName", &LayerMask::LayerToName)
        .Static("GetMask",
                [](const TesselLua::VarArgs& names) {
                    // The names are gathered in full before the engine is asked, so a bad argument
                    // raises without a partial mask being returned. A call with no arguments
                    // passes an empty list on.
                    std::vector<std::string> list;
                    for (int k = 0; k < names.Size(); ++k) {
                        // This tests the type and not whether the layer exists; an unknown name
                        // still goes on to LayerMask::GetMask. The loop counts from 0 but the
                        // message counts from 1 as Lua does: a bad second argument has k = 1 and
                        // is reported as argument 2.
                        if (!names.Is<std::string>(k))
                            throw Engine::ArgumentError("LayerMask.GetMask: argument " +
                                                        std::to_string(k + 1) + " is not a layer name");
                        list.push_back(names.Get<std::string>(k));
                    }
                    return LayerMask::GetMask(list);
                })
        .Static("SetLayerName", &LayerMask::SetLayerName);

    using Engine::NavMeshHit;
    Bind<NavMeshHit>(state, "Engine.NavMeshHit")
        .Property("position", &NavMeshHit::position)
        .Property("normal", &NavMeshHit::normal)
        .Property("distance", &NavMeshHit::distance)
        .Property("mask", &NavMeshHit::mask)
        .Property("hit", &NavMeshHit::hit);

    // When no position is found within the distance and area mask, the script gets a default
    // NavMeshHit instead of nil, as with a ray cast that misses.
    Bind<Engine::NavMesh>(state, "Engine.NavMesh")
        .Static("SamplePosition",
                [](const glm::vec3& position, float maxDistance, int areaMask) {
                    return Engine::NavMesh::SamplePosition(Engine::Engine::Current(), position, maxDistance,
                                                           areaMask)
                        .value_or(NavMeshHit{});
                })
        .Constant("AllAreas", Engine::NavMesh::AllAreas);
}

// Within this function a base is bound ahead of the shapes that name it: Collider before the 3D
// shapes and the character controller, Collider2D before the box and the circle. Keep that order
// when adding a shape.
void BindColliders(ScriptState& state) {
    using Engine::Collider;
    // A member pointer given twice serves as getter and setter; given once, the property has no
    // setter. The bounds are split into two corner vectors, so scripts need no separate bounds
    // type. Each read calls GetBounds again and returns a copy, so a saved corner does not follow
    // the collider.
    Bind<Collider>(state, "Engine.Collider")
        .Base<Engine::Component>()
        .Property("isTrigger", &Collider::isTrigger, &Collider::isTrigger)
        .Property("attachedRigidbody", &Collider::GetAttachedRigidbody)
        .Property("boundsMin", [](const Collider& c) { return c.GetBounds().min; })
        .Property("boundsMax", [](const Collider& c) { return c.GetBounds().max; })
        .Method("ClosestPoint", &Collider::ClosestPoint);

    using Engine::BoxCollider;
    Bind<BoxCollider>(state, "Engine.BoxCollider")
        .Base<Collider>()
        .Property("center", &BoxCollider::center, &BoxCollider::center)
        .Property("size", &BoxCollider::size, &BoxCollider::size);

    using Engine::SphereCollider;
    Bind<SphereCollider>(state, "Engine.SphereCollider")
        .Base<Collider>()
        .Property("center", &SphereCollider::center, &SphereCollider::center)
        .Property("radius", &SphereCollider::radius, &SphereCollider::radius);

    using Engine::CapsuleCollider;
    Bind<CapsuleCollider>(state, "Engine.CapsuleCollider")
        .Base<Collider>()
        .Property("center", &CapsuleCollider::center, &CapsuleCollider::center)
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::radius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::height)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::direction);

    using Engine::CharacterController;
    // Velocity and isGrounded have no setters here, so a script drives the controller through Move
    // or SimpleMove and reads the outcome. The collision flags are cast to plain integers, both
    // from the property and as the result of Move, so a script can compare or mask them as
    // numbers.
    Bind<CharacterController>(state, "Engine.CharacterController")
        .Base<Collider>()
        .Property("center", &CharacterController::center, &CharacterController::center)
        .Property("radius", &CharacterController::radius, &CharacterController::radius)
        .Property("height", &CharacterController::height, &CharacterController::height)
        .Property("velocity", &CharacterController::velocity)
        .Property("isGrounded", &CharacterController::IsGrounded)
        .Property("collisionFlags",
                  [](const CharacterController& c) { return static_cast<int>(c.GetCollisionFlags()); })
        .Method("Move", [](CharacterController& c,
                           const glm::vec3& motion) { return static_cast<int>(c.Move(motion)); })
        .Method("SimpleMove", &CharacterController::SimpleMove);

    using Engine::Rigidbody;
    // Unlike the character controller's velocity, a body's velocity can be assigned. That replaces
    // the stored value outright, while AddImpulse leaves the change to the body's own method.
    Bind<Rigidbody>(state, "Engine.Rigidbody")
        .Base<Engine::Component>()
        .Property("mass", &Rigidbody::mass, &Rigidbody::mass)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::isKinematic)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::useGravity)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::velocity)
        .Method("AddImpulse", &Rigidbody::AddImpulse);

    using Engine::Collider2D;
    // Offset is bound on the base, so the box and the circle below get it by inheritance and add
    // just their size or radius. The 3D shapes differ: each binds a center of its own.
    Bind<Collider2D>(state, "Engine.Collider2D")
        .Base<Engine::Component>()
        .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::isTrigger)
        .Property("offset", &Collider2D::offset, &Collider2D::offset)
        .Method("OverlapPoint", &Collider2D::OverlapPoint);

    using Engine::BoxCollider2D;
    Bind<BoxCollider2D>(state, "Engine.BoxCollider2D")
        .Base<Collider2D>()
        .Property("size", &BoxCollider2D::size, &BoxCollider2D::size);

    using Engine::CircleCollider2D;
    Bind<CircleCollider2D>(state, "Engine.CircleCollider2D")
        .Base<Collider2D>()
        .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::radius);

    using Engine::NavMeshSurface;
    // AddTriangle is bound twice because a member pointer does not carry C++ default arguments.
    // The three-corner lambda makes an ordinary call, where the defaults apply; the second form
    // expects the full argument list. The count is narrowed from size_t to int for scripts.
    Bind<NavMeshSurface>(state, "Engine.NavMeshSurface")
        .Base<Engine::Component>()
        .Property("triangleCount",
                  [](const NavMeshSurface& s) { return static_cast<int>(s.GetTriangles().size()); })
        .Method("AddTriangle", [](NavMeshSurface& s, const glm::vec3& a, const glm::vec3& b,
                                  const glm::vec3& c) { s.AddTriangle(a, b, c); })
        .Method("AddTriangle", &NavMeshSurface::AddTriangle)
        .Method("Clear", &NavMeshSurface::Clear);
}

// None of the records bound here has a constructor or a setter, so scripts can read what a contact
// callback passes them but cannot create or alter one through these bindings.
void BindContactRecords(ScriptState& state) {
    using Engine::ContactPoint;
    Bind<ContactPoint>(state, "Engine.ContactPoint")
        .Property("point", &ContactPoint::point)
        .Property("normal", &ContactPoint::normal)
        .Property("separation", &ContactPoint::separation);

    using Engine::Collision;
    // The contact list is not exposed as a whole. A script reads contactCount and then fetches
    // points one at a time through GetContact.
    Bind<Collision>(state, "Engine.Collision")
        .Property("collider", &Collision::collider)
        .Property("rigidbody", &Collision::rigidbody)
        .Property("sceneObject", &ObjectOf<Collision>)
        .Property("relativeVelocity", &Collision::relativeVelocity)
        .Property("impulse", &Collision::impulse)
        .Property("contactCount", [](const Collision& c) { return static_cast<int>(c.contacts.size()); })
        .Method("GetContact", [](const Collision& c, int index) {
            // Indices start at 0, unlike Lua tables: with contactCount 2, indices 0 and 1 are
            // valid, while -1 and 2 raise an ArgumentError. With no contacts, any index raises.
            // The negative test must come before the cast to size_t below, which would turn -1
            // into a huge value.
            if (index < 0 || index >= static_cast<int>(c.contacts.size()))
                throw Engine::ArgumentError("contact index " + std::to_string(index) + " is out of range");
            // The lambda returns by value, so the script holds its own copy of the point, which
            // stays valid after the collision record is released.
            return c.contacts[static_cast<size_t>(index)];
        });

    using Engine::ControllerColliderHit;
    // Both parties are available, but sceneObject is taken from the collider and not from the
    // controller. For the controller's own object, a script must start from the controller
    // property.
    Bind<ControllerColliderHit>(state, "Engine.ControllerColliderHit")
        .Property("collider", &ControllerColliderHit::collider)
        .Property("controller", &ControllerColliderHit::controller)
        .Property("sceneObject", &ObjectOf<ControllerColliderHit>)
        .Property("point", &ControllerColliderHit::point)
        .Property("normal", &ControllerColliderHit::normal)
        .Property("moveDirection", &ControllerColliderHit::moveDirection)
        .Property("moveLength", &ControllerColliderHit::moveLength);
}

void BindTouchControls(ScriptState& state) {
    using Engine::Joystick;
    // Placement can be set by scripts, while isMoving and value are read-only results of the
    // joystick's own input handling.
    Bind<Joystick>(state, "Engine.Joystick")
        .Base<Engine::Component>()
        .Property("center", &Joystick::center, &Joystick::center)
        .Property("radius", &Joystick::radius, &Joystick::radius)
        .Property("isMoving", &Joystick::IsMoving)
        .Property("value", &Joystick::GetValue);

    using Engine::TouchButton;
    Bind<TouchButton>(state, "Engine.TouchButton")
        .Base<Engine::Component>()
        .Property("buttonName", &TouchButton::buttonName, &TouchButton::buttonName)
        .Property("isPressed", &TouchButton::IsPressed)
        .Method("SetRect", [](TouchButton& b, float x, float y, float width, float height) {
            // The vector holds x, y, width and height in that order, so the last two are extents
            // and not a far corner. SetRect(10, 20, 100, 40) stores (10, 20, 100, 40), not (10,
            // 20, 110, 60). All four parts are replaced together, and no property reads the
            // rectangle back.
            b.rect = glm::vec4(x, y, width, height);
        });
}

void BindAnimation(ScriptState& state) {
    using Engine::AnimationClipEvent;
    Bind<AnimationClipEvent>(state, "Engine.AnimationClipEvent")
        .Property("time", &AnimationClipEvent::time)
        .Property("functionName", &AnimationClipEvent::functionName)
        .Property("stringParameter", &AnimationClipEvent::stringParameter);

    using Engine::AnimationClip;
    // Clips are made by a static New rather than a constructor because they are handed out as
    // shared pointers. A script and several controllers can then hold the same clip, and it lives
    // until the last of them lets go.
    Bind<AnimationClip>(state, "Engine.AnimationClip")
        .Static("New",
                [](const std::string& name, float length) {
                    // Name and length are set here; isLooping keeps the default of the class until
                    // the script assigns it, and the event list is filled through AddEvent.
                    auto clip = std::make_shared<AnimationClip>();
                    clip->name = name;
                    clip->length = length;
                    return clip;
                })
        .Property("name", &AnimationClip::name, &AnimationClip::name)
        .Property("length", &AnimationClip::length, &AnimationClip::length)
        .Property("isLooping", &AnimationClip::isLooping, &AnimationClip::isLooping)
        .Property("events",
                  [](const AnimationClip& clip) {
                      // Scripts get a snapshot: a new list with a separate copy of each event. An
                      // event added later does not appear in a list read earlier, and dropping or
                      // reordering entries in that list leaves the clip unchanged. A clip without
                      // events gives an empty list.
                      std::vector<std::shared_ptr<AnimationClipEvent>> events;
                      for (const AnimationClipEvent& e : clip.events)
                          events.push_back(std::make_shared<AnimationClipEvent>(e));
                      return events;
                  })
        .Method("AddEvent", [](AnimationClip& clip, float time, const std::string& functionName,
                               const std::string& stringParameter) {
            // Events are appended in call order and not sorted here. Adding one at time 2.0 and
            // then one at 0.5 leaves the 2.0 event first in the list.
            clip.events.push_back({time, functionName, stringParameter});
        });

    using Engine::RuntimeAnimatorController;
    Bind<RuntimeAnimatorController>(state, "Engine.RuntimeAnimatorController")
        .Constructor<>()
        .Property("name", &RuntimeAnimatorController::name, &RuntimeAnimatorController::name)
        .Property("animationClips", &RuntimeAnimatorController::animationClips)
        .Method("AddClip", [](RuntimeAnimatorController& c, std::shared_ptr<AnimationClip> clip) {
            // Refusing nil here keeps null entries from entering the clip list through scripts,
            // and the error is raised before the list is touched.
            if (!clip) throw Engine::NullObjectError("AddClip: the clip is nil");
            // The controller shares the clip instead of copying it, so a later change to its
            // length or events is seen by each controller that holds it. Adding the same clip
            // twice gives two entries.
            c.animationClips.push_back(std::move(clip));
        });

    using Engine::Animator;
    // The current state and its time have no setters; scripts change what is playing through Play
    // and Stop. Parameters are reached by name, with a separate setter and getter for floats,
    // integers and booleans. Triggers can be set and reset, but no getter for them is bound.
    Bind<Animator>(state, "Engine.Animator")
        .Base<Engine::Component>()
        .Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                  &Animator::runtimeAnimatorController)
        .Property("defaultState", &Animator::defaultState, &Animator::defaultState)
        .Property("speed", &Animator::GetSpeed, &Animator::SetSpeed)
        .Property("isPlaying", &Animator::IsPlaying)
        .Property("currentState", &Animator::GetCurrentState)
        .Property("stateTime", &Animator::GetStateTime)
        .Method("Play", &Animator::Play)
        .Method("Stop", &Animator::Stop)
        .Method("SetFloat",
                [](Animator& a, const std::string& name, float value) { a.SetFloat(name, value); })
        .Method("GetFloat", [](const Animator& a, const std::string& name) { return a.GetFloat(name); })
        .Method("SetInteger",
                [](Animator& a, const std::string& name, int value) { a.SetInteger(name, value); })
        .Method("GetInteger", [](const Animator& a, const std::string& name) { return a.GetInteger(name); })
        .Method("SetBool", [](Animator& a, const std::string& name, bool value) { a.SetBool(name, value); })
        .Method("GetBool", [](const Animator& a, const std::string& name) { return a.GetBool(name); })
        .Method("SetTrigger", [](Animator& a, const std::string& name) { a.SetTrigger(name); })
        .Method("ResetTrigger", [](Animator& a, const std::string& name) { a.ResetTrigger(name); });

    using Engine::ParticleSystem;
    // The emission settings are plain fields that scripts may read and write. Whether the system
    // is playing, its particle count and its time are read-only, since they result from running
    // it; Play and Stop are the controls.
    Bind<ParticleSystem>(state, "Engine.ParticleSystem")
        .Base<Engine::Component>()
        .Property("duration", &ParticleSystem::duration, &ParticleSystem::duration)
        .Property("loop", &ParticleSystem::loop, &ParticleSystem::loop)
        .Property("emissionEnabled", &ParticleSystem::emissionEnabled, &ParticleSystem::emissionEnabled)
        .Property("emissionRate", &ParticleSystem::emissionRate, &ParticleSystem::emissionRate)
        .Property("startDelay", &ParticleSystem::startDelay, &ParticleSystem::startDelay)
        .Property("startLifetime", &ParticleSystem::startLifetime, &ParticleSystem::startLifetime)
        .Property("maxParticles", &ParticleSystem::maxParticles, &ParticleSystem::maxParticles)
        .Property("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::playOnAwake)
        .Property("isPlaying", &ParticleSystem::IsPlaying)
        .Property("particleCount", &ParticleSystem::GetParticleCount)
        .Property("time", &ParticleSystem::GetTime)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace

// The macro supplies the state variable used in the body, so the five groups register into the
// same VM. A new group has to be called here as well, otherwise its types never reach scripts.
TESSEL_LUA_BINDINGS(PhysicsBindings) {
    BindQueries(state);
    BindColliders(state);
    BindContactRecords(state);
    BindTouchControls(state);
    BindAnimation(state);
}
