#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "unit/engine/EngineFixture.h"

// Writes the contact callbacks its object receives as
// "<object>:<callback>:<other object>".
class ContactRecorder : public Engine::Component {
public:
    explicit ContactRecorder(std::vector<std::string>* log) : m_log(log) {}

    void OnTriggerEnter(Engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Engine::Collision& c) override {
        Note("CollisionEnter", *c.collider);
        lastCollision = c;
    }
    void OnCollisionStay(const Engine::Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(const Engine::Collision& c) override { Note("CollisionExit", *c.collider); }
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override {
        Note("ControllerHit", *hit.collider);
        hits.push_back(hit);
    }

    Engine::Collision lastCollision;
    std::vector<Engine::ControllerColliderHit> hits;

private:
    void Note(const char* what, const Engine::Collider& other) {
        m_log->push_back(GetSceneObject()->GetName() + ":" + what + ":" + other.GetSceneObject()->GetName());
    }
    std::vector<std::string>* m_log;
};

// An engine whose frames are one fixed step each, with helpers to place
// objects and collect contact callbacks. The step is a binary fraction so
// that the clock's sums stay exact and every frame runs exactly one step.
class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->SetFixedDeltaTime(kStep);
    }
    static constexpr double kStep = 0.125;
    void Step() { EngineFixture::Step(kStep); }

    Engine::SceneObject* Place(const std::string& name, const glm::vec3& position) {
        Engine::SceneObject* object = engine->CreateSceneObject(name);
        object->GetTransform()->SetPosition(position);
        return object;
    }
    template <class C>
    C* Add(Engine::SceneObject* object) {
        return object->AddComponent<C>();
    }
    ContactRecorder* Record(Engine::SceneObject* object) {
        return object->AddComponent<ContactRecorder>(&log);
    }
    // The callbacks since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
};
