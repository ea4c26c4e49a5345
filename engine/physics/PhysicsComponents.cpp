/*
 * Ties component classes to the name strings they are registered under in the registry the caller
 * passes in.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/touch/Joystick.h"
#include "engine/touch/TouchButton.h"

namespace Engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // Each class is a template argument, so a new entry needs its header included above as well as
    // a line here. The string is written separately from the type, so renaming a class leaves its
    // registered name unchanged until the string is edited too.
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<CharacterController>("CharacterController");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    // From here on the classes come from the navigation, touch and animation folders, not from
    // physics.
    registry.Register<NavMeshSurface>("NavMeshSurface");
    registry.Register<Joystick>("Joystick");
    registry.Register<TouchButton>("TouchButton");
    registry.Register<Animator>("Animator");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace Engine
