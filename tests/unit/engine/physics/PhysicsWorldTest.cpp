/*
 * Steps a small physics scene and checks which contact events the objects in it hear and how
 * bodies move when they collide. A test places objects, attaches a recorder with Record, calls
 * Step and reads the logged lines with Take, written as "listener:event:other". Take hands back
 * the lines logged since the previous Take, so a bare call serves to drop events a test doesn't
 * care about. Events can also arrive between steps, when a collider is disabled or an object
 * deactivated, and several checks rely on reading the log before the next Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "unit/engine/physics/PhysicsFixture.h"

namespace {

using Engine::BoxCollider;
using Engine::Rigidbody;
using Engine::SphereCollider;

using Log = std::vector<std::string>;

// What drives the collider. None, Kinematic and Dynamic get a BoxCollider, the last two with a
// Rigidbody as well; Controller gets a CharacterController in place of the box.
enum class Body { None, Kinematic, Dynamic, Controller };

struct Side {
    bool trigger;
    Body body;
};

class PhysicsWorldTest : public PhysicsFixture {
protected:
    // An object at x with a unit collider of the given kind; dynamic bodies
    // float (no gravity) so the pair stays put.
    Engine::SceneObject* Make(const std::string& name, float x, Side side) {
        Engine::SceneObject* object = Place(name, glm::vec3(x, 0, 0));
        Engine::Collider* collider = nullptr;
        // A CharacterController is itself a Collider, so it takes the place of the box and
        // isTrigger can be set on either through the same pointer.
        if (side.body == Body::Controller) {
            collider = Add<Engine::CharacterController>(object);
        } else {
            collider = Add<BoxCollider>(object);
            if (side.body != Body::None) {
                auto* body = Add<Rigidbody>(object);
                body->useGravity = false;
                body->isKinematic = side.body == Body::Kinematic;
            }
        }
        collider->isTrigger = side.trigger;
        Record(object);
        return object;
    }
};

TEST_F(PhysicsWorldTest, WhichPairsReportFollowsTheTriggerAndBodyRules) {
    struct Case {
        Side a;
        Side b;
        const char* expected;  // what A hears on the first step
    };
    // Two rules are spelled out here. A pair with a trigger reports as soon as one side has a body
    // or a controller. A pair of solid colliders reports when one side is Dynamic; kinematic
    // against kinematic, or controller against a plain collider, stays silent.
    const Case cases[] = {
        {{true, Body::None}, {false, Body::None}, ""},
        {{true, Body::None}, {false, Body::Kinematic}, "A:TriggerEnter:B"},
        {{true, Body::Dynamic}, {false, Body::None}, "A:TriggerEnter:B"},
        {{true, Body::None}, {true, Body::Dynamic}, "A:TriggerEnter:B"},
        {{true, Body::None}, {false, Body::Controller}, "A:TriggerEnter:B"},
        {{false, Body::None}, {false, Body::None}, ""},
        {{false, Body::None}, {false, Body::Kinematic}, ""},
        {{false, Body::Kinematic}, {false, Body::Kinematic}, ""},
        {{false, Body::None}, {false, Body::Dynamic}, "A:CollisionEnter:B"},
        {{false, Body::Kinematic}, {false, Body::Dynamic}, "A:CollisionEnter:B"},
        {{false, Body::Controller}, {false, Body::None}, ""},
        {{false, Body::Controller}, {false, Body::Dynamic}, "A:CollisionEnter:B"},
    };
    // A sits at 0 and B at 0.5, so two unit boxes overlap by half a unit in x and the silent rows
    // are silent by rule, not by distance.
    for (const Case& c : cases) {
        Engine::SceneObject* a = Make("A", 0.0f, c.a);
        Engine::SceneObject* b = Make("B", 0.5f, c.b);
        Step();
        // B's recorder writes to the same log, so its lines are filtered out before comparing with
        // A's expected line.
        Log heard;
        for (const std::string& line : Take())
            if (line.starts_with("A:")) heard.push_back(line);
        // The first character of an empty string is its terminator, so such a row expects an empty
        // log, not a log holding one empty line.
        EXPECT_EQ(heard, c.expected[0] ? Log{c.expected} : Log{})
            << "A trigger " << c.a.trigger << " body " << int(c.a.body) << ", B trigger " << c.b.trigger
            << " body " << int(c.b.body);
        // The names and positions are reused by the next case, so both objects must be gone before
        // it starts. The Take below drops whatever the destruction logged.
        engine->DestroyImmediate(a);
        engine->DestroyImmediate(b);
        Take();
    }
}

TEST_F(PhysicsWorldTest, AnOverlapEntersStaysEachStepAndExitsWhenItEnds) {
    Engine::SceneObject* zone = Make("Zone", 0.0f, {true, Body::None});
    Engine::SceneObject* mover = Make("Mover", 5.0f, {false, Body::Kinematic});
    Step();
    EXPECT_EQ(Take(), Log{});
    // Setting the transform is enough to start the overlap: the next Step compares the new
    // position 0.5 with the zone at 0.
    mover->GetTransform()->SetPosition(glm::vec3(0.5f, 0, 0));
    Step();
    EXPECT_EQ(Take(), (Log{"Zone:TriggerEnter:Mover", "Mover:TriggerEnter:Zone"}));
    // Two steps are read by one Take, so the pair of Stay lines appears twice.
    Step();
    Step();
    EXPECT_EQ(Take(), (Log{"Zone:TriggerStay:Mover", "Mover:TriggerStay:Zone", "Zone:TriggerStay:Mover",
                           "Mover:TriggerStay:Zone"}));
    mover->GetTransform()->SetPosition(glm::vec3(5, 0, 0));
    Step();
    EXPECT_EQ(Take(), (Log{"Zone:TriggerExit:Mover", "Mover:TriggerExit:Zone"}));
    Step();
    EXPECT_EQ(Take(), Log{});
    // The zone is needed in the scene but its pointer is not used again; the cast avoids an
    // unused-variable warning.
    static_cast<void>(zone);
}

TEST_F(PhysicsWorldTest, DisablingOrDestroyingASideEndsItsContactsAtOnce) {
    Engine::SceneObject* zone = Make("Zone", 0.0f, {true, Body::None});
    Engine::SceneObject* mover = Make("Mover", 0.5f, {false, Body::Kinematic});
    Step();
    Take();
    // A disabled collider: both objects are still active, both hear the exit.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    // No Step has run since the collider was disabled, so SetEnabled itself delivers the exit. The
    // step that follows must not report it a second time.
    EXPECT_EQ(Take(), (Log{"Zone:TriggerExit:Mover", "Mover:TriggerExit:Zone"}));
    Step();
    EXPECT_EQ(Take(), Log{});
    // The overlap counts as new after re-enabling, so the next step gives Enter and not Stay.
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Log{"Zone:TriggerEnter:Mover", "Mover:TriggerEnter:Zone"}));
    // A deactivated object no longer hears anything; the other side does.
    mover->SetActive(false);
    EXPECT_EQ(Take(), Log{"Zone:TriggerExit:Mover"});
    mover->SetActive(true);
    // Lets the reactivated mover touch the zone again and drops those lines, so the destruction
    // below starts from a live contact and an empty log.
    Step();
    Take();
    // A destroyed object: its last step still reports, then only the
    // survivor hears the end, at the frame's destruction point.
    engine->Destroy(zone);
    // Unlike DestroyImmediate, Destroy leaves the object in place until the coming step, so
    // nothing has been logged yet.
    EXPECT_EQ(Take(), Log{});
    Step();
    EXPECT_EQ(Take(), (Log{"Zone:TriggerStay:Mover", "Mover:TriggerStay:Zone", "Mover:TriggerExit:Zone"}));
    Step();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(PhysicsWorldTest, ABodyFallsLandsAndRestsOnTheGround) {
    // The slab is 1 thick and centred at -0.5, which puts its top at y = 0. A ball of radius 0.5
    // therefore rests at y = 0.5, after falling 1.5 from its start at y = 2.
    Engine::SceneObject* ground = Place("Ground", glm::vec3(0, -0.5f, 0));
    Add<BoxCollider>(ground)->size = glm::vec3(20, 1, 20);
    Record(ground);
    Engine::SceneObject* ball = Place("Ball", glm::vec3(0, 2, 0));
    Add<SphereCollider>(ball)->radius = 0.5f;
    auto* body = Add<Rigidbody>(ball);
    ContactRecorder* ballEars = Record(ball);
    Log all;
    for (int i = 0; i < 20; ++i) {
        Step();
        for (const std::string& line : Take()) all.push_back(line);
    }
    // An ASSERT, because the two indexed reads and begin() + 2 below need at least two entries.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0], "Ground:CollisionEnter:Ball");
    EXPECT_EQ(all[1], "Ball:CollisionEnter:Ground");
    // One Exit or a second Enter would fail here, so this also shows that the ball keeps contact
    // after landing.
    EXPECT_TRUE(std::all_of(all.begin() + 2, all.end(),
                            [](const std::string& l) { return l.find("Stay") != std::string::npos; }));
    // At rest on the surface, not sinking, not bouncing.
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.5f, 0.1f);
    EXPECT_NEAR(body->velocity.y, 0.0f, 1.5f);
    // The landing record, from the ball's side: the ground pushes up.
    const Engine::Collision& landing = ballEars->lastCollision;
    EXPECT_TRUE(landing.collider == ground->GetComponent<BoxCollider>());
    EXPECT_TRUE(landing.rigidbody == nullptr);
    // The ball was moving down and the ground was still, so a positive y means the other side's
    // velocity minus the ball's own.
    EXPECT_GT(landing.relativeVelocity.y, 0.0f);
    ASSERT_FALSE(landing.contacts.empty());
    EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 1e-4f);
    EXPECT_GT(landing.impulse.y, 0.0f);
}

TEST_F(PhysicsWorldTest, TwoMovingBodiesPushEachOtherApart) {
    // Both spheres keep their default size. Touching at a gap of 1 means radii that add up to 1,
    // so starting 0.8 apart they overlap by 0.2, and one step has to remove all of it.
    Engine::SceneObject* left = Place("Left", glm::vec3(0, 0, 0));
    Add<SphereCollider>(left);
    auto* a = Add<Rigidbody>(left);
    Engine::SceneObject* right = Place("Right", glm::vec3(0.8f, 0, 0));
    Add<SphereCollider>(right);
    auto* b = Add<Rigidbody>(right);
    a->useGravity = b->useGravity = false;
    a->velocity = glm::vec3(1, 0, 0);
    b->velocity = glm::vec3(-1, 0, 0);
    Step();
    const float gap = right->GetTransform()->GetPosition().x - left->GetTransform()->GetPosition().x;
    EXPECT_NEAR(gap, 1.0f, 1e-3f);
    // Along x the relative velocity starts at -1 - 1 = -2. A rebound would make it positive and
    // break this upper bound.
    EXPECT_LE(glm::dot(b->velocity - a->velocity, glm::vec3(1, 0, 0)), 1e-4f + 0.0f);
    // The velocities can stand in for momentum because both bodies keep the same default mass.
    EXPECT_NEAR(a->velocity.x + b->velocity.x, 0.0f, 1e-5f);  // momentum kept
}

TEST_F(PhysicsWorldTest, CollidersOfOneObjectOrOneBodyNeverTouch) {
    Engine::SceneObject* root = Place("Root", glm::vec3(0));
    Add<BoxCollider>(root);
    // A trigger on an object with a body would report against a foreign collider, so the silence
    // expected below comes from the shared object and body.
    Add<SphereCollider>(root)->isTrigger = true;
    Add<Rigidbody>(root)->useGravity = false;
    Engine::SceneObject* child = engine->CreateSceneObject("Child", root);
    // The child has no Rigidbody of its own, so its box belongs to the body on the root.
    Add<BoxCollider>(child);
    Record(root);
    Record(child);
    Step();
    EXPECT_EQ(Take(), Log{});
}

}  // namespace
