/*
 * Turns joystick, key and pointer input into movement of a character body and its camera rig.
 * Joystick events only store a horizontal velocity in moveDir; the per-frame update adds gravity,
 * turns that velocity by the rig's yaw and hands the step to the character controller. Pointer
 * drags turn the focus child, whose yaw then steers the next walk. Start must run before the first
 * update, since it finds the controller, the animator and the two children. A missing controller,
 * animator or child is tolerated and its part is skipped.
 */
#include "framework/scene/MoveControl.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/WorldPose.h"
#include "engine/touch/Joystick.h"
#include "framework/scene/Orientation.h"

namespace TesselFramework {

namespace {

// Degrees of local pitch as ToEuler reports it in x, where negative values raise the view.
constexpr float kPitchUpLimit = -20.0f;
constexpr float kPitchDownLimit = 1.3f;

Engine::Transform* ChildTransform(const Engine::Transform& parent, const char* name) {
    Engine::SceneObject* child = parent.GetSceneObject()->FindChild(name);
    return child ? child->GetTransform() : nullptr;
}

// Holds a transform's world rotation across the body's turn.
struct HeldRotation {
    // A null transform leaves the identity here, which is never applied because Restore tests the
    // reference first.
    explicit HeldRotation(Engine::Transform* t) : transform(t) {
        if (t) rotation = Engine::GetWorldRotation(*t);
    }
    void Restore() const {
        if (Engine::Transform* t = transform.Get()) Engine::SetWorldRotation(*t, rotation);
    }
    Engine::Ref<Engine::Transform> transform;
    glm::quat rotation{1, 0, 0, 0};
};

}  // namespace

// Plain settings are copied at once, while the two references go through m_copies and are
// completed in Awake. The velocity, controller and rig children are not copied; Start looks up the
// last three on the new object.
std::unique_ptr<Engine::Component> MoveControl::Clone() const {
    auto copy = std::make_unique<MoveControl>();
    copy->m_copies.Add(*this, hTransform, copy->hTransform);
    copy->speed = speed;
    copy->m_copies.Add(*this, animator, copy->animator);
    copy->rotateSpeed = rotateSpeed;
    return copy;
}

void MoveControl::Awake() {
    m_copies.Resolve(*this);
}

void MoveControl::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::Transform>("hTransform",
                                           [this](Engine::Transform* target) { hTransform = target; });
    fields.GetReference<Engine::Animator>("animator",
                                          [this](Engine::Animator* target) { animator = target; });
    speed = fields.Get("speed", speed);
    rotateSpeed = fields.Get("rotateSpeed", rotateSpeed);
}

// Each listener holds its own Ref and tests it, so an event that arrives once the Ref is empty
// does nothing. Nothing here removes listeners, so a second call for the same joystick adds a
// second set.
void MoveControl::Connect(Engine::Joystick& joystick) {
    const Engine::Ref<MoveControl> self(this);
    joystick.onMoveStart.AddPersistentListener([self] {
        if (self) self->OnMoveStart();
    });
    joystick.onMove.AddPersistentListener([self](float x, float y) {
        if (self) self->OnMove({x, y});
    });
    joystick.onMoveEnd.AddPersistentListener([self] {
        if (self) self->OnMoveEnd();
    });
}

// Stick y becomes forward z: with speed 3, a stick at (0.5, 1) gives x 1.5 and z 3. The y part
// belongs to gravity and Jump and stays untouched. The velocity persists between events until
// OnMoveEnd clears it.
void MoveControl::OnMove(const glm::vec2& vect) {
    moveDir.x = speed * vect.x;
    moveDir.z = speed * vect.y;
}

void MoveControl::OnMoveEnd() {
    moveDir.x = 0.0f;
    moveDir.z = 0.0f;
}

void MoveControl::Jump() {
    if (IsGrounded()) moveDir.y = kJumpSpeed;
}

bool MoveControl::IsGrounded() const {
    const Engine::CharacterController* controller = cc.Get();
    return controller && controller->IsGrounded();
}

void MoveControl::Start() {
    if (!hTransform) hTransform = GetTransform();
    Engine::SceneObject* body = hTransform->GetSceneObject();
    cc = body->GetComponent<Engine::CharacterController>();
    if (!animator) animator = body->GetComponentInChildren<Engine::Animator>();
    if (Engine::SceneObject* mainCamera = GetEngine().Find("MainCamera")) mainCamera->SetActive(false);
    look_transform = ChildTransform(*hTransform, "lookat");
    focus_transform = ChildTransform(*hTransform, "focus");
}

// Jump comes after Walk, so its upward speed first moves the body on the next frame.
void MoveControl::Update() {
    if (!hTransform) return;
    const float deltaTime = static_cast<float>(GetEngine().GetTime().deltaTime);
    Walk(deltaTime);
    Drag(deltaTime);
    if (Engine::Animator* a = animator.Get()) a->SetBool("OnAir", !IsGrounded());
    if (GetEngine().GetInput().GetKeyDown("space")) Jump();
}

void MoveControl::Walk(float deltaTime) {
    // Both rotations must be taken before the body turns below, since turning a parent carries its
    // children along.
    const HeldRotation focus(focus_transform.Get());
    const HeldRotation look(look_transform.Get());
    moveDir.y -= deltaTime * kGravity;
    // Only the yaw is used, so a tilted camera doesn't push the walk up or down. With yaw 90, a
    // stick pushed forward walks towards +x.
    const float yaw =
        focus_transform ? Orientation::ToEuler(Engine::GetWorldRotation(*focus_transform)).y : 0.0f;
    const glm::vec3 d = glm::angleAxis(glm::radians(yaw), Orientation::kWorldUp) * moveDir * deltaTime;
    if (Engine::CharacterController* controller = cc.Get()) {
        controller->Move(d);
        // Standing still must not build up a fall speed that the next
        // step off a ledge would release all at once.
        if (controller->IsGrounded() && moveDir.y < 0.0f) moveDir.y = 0.0f;
    }
    const glm::vec3 flat(d.x, 0.0f, d.z);
    if (flat != glm::vec3(0.0f)) Orientation::LookAt(*hTransform, hTransform->GetPosition() + flat);
    if (Engine::Animator* a = animator.Get())
        a->SetFloat("RunValue", moveDir.x == 0.0f && moveDir.z == 0.0f ? 0.0f : 1.0f);
    focus.Restore();
    look.Restore();
}

void MoveControl::Drag(float deltaTime) {
    const Engine::Input& input = GetEngine().GetInput();
    if (input.GetMouseButtonDown(0)) lastMousePosition = input.GetMousePosition();
    Engine::Transform* focus = focus_transform.Get();
    if (!input.GetMouseButton(0) || !focus) return;
    // Measured from the previous frame, or from the press itself, so a new drag never jumps by the
    // distance between two drags.
    const glm::vec2 delta = input.GetMousePosition() - lastMousePosition;
    const float pitch = Orientation::ToEuler(focus->GetLocalRotation()).x;
    // Only movement further past a limit is blocked. At pitch -20 an upward drag changes nothing
    // but yaw, while a downward drag still lowers the view.
    const bool atLimit =
        (delta.y > 0.0f && pitch <= kPitchUpLimit) || (delta.y < 0.0f && pitch >= kPitchDownLimit);
    const float pitchChange = atLimit ? 0.0f : -delta.y;
    const glm::quat turned =
        focus->GetLocalRotation() *
        Orientation::FromEuler({pitchChange * deltaTime * 2.0f, delta.x * deltaTime * rotateSpeed, 0.0f});
    glm::vec3 euler = Orientation::ToEuler(turned);
    // Yaw applied about an already pitched axis brings in some roll; clearing it keeps the horizon
    // level.
    euler.z = 0.0f;
    focus->SetLocalRotation(Orientation::FromEuler(euler));
    lastMousePosition = input.GetMousePosition();
}

}  // namespace TesselFramework
