/*
 * Checks how UpdateManager calls its registered components in the fixed, normal and late passes of
 * a frame. Probe components append their names to a shared trace, and a test compares that trace
 * with the exact order expected after Step. Most of the cases change a list while it is being
 * walked, or break the pass with an error, because the outcome then depends on the manager walking
 * its live list by position. Tests run one frame before they register, as the manager refuses
 * registration until then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "framework/core/ManagerName.h"
#include "framework/services/UpdateManager.h"
#include "unit/framework/services/ServiceFixture.h"

namespace TesselFramework {
namespace {

using Trace = std::vector<std::string>;

// A script-driven component as the dispatcher sees it: it records its calls
// and runs an optional hook inside its per-frame call.
class Probe : public Engine::Component, public IUpdateTarget {
public:
    Probe(std::string name, Trace* trace) : m_name(std::move(name)), m_trace(trace) {}
    void ManagerUpdate() override {
        m_trace->push_back(m_name);
        // The hook runs after the name is recorded, so a probe that throws or removes itself still
        // shows up in the trace.
        if (onUpdate) onUpdate();
    }
    void ManagerFixedUpdate() override { m_trace->push_back("fixed:" + m_name); }
    void ManagerLateUpdate() override { m_trace->push_back("late:" + m_name); }
    std::function<void()> onUpdate;

private:
    std::string m_name;
    // Not owned; it points to the fixture's trace, which the probes of a test share so that their
    // calls appear in one order.
    Trace* m_trace;
};

class UpdateManagerTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        manager = AddManager<UpdateManager>(ManagerName::Update);
        host = engine->CreateSceneObject("Scripts");
    }
    Probe* Make(const std::string& name) { return host->AddComponent<Probe>(name, &trace); }

    UpdateManager* manager = nullptr;
    Engine::SceneObject* host = nullptr;
    Trace trace;
};

TEST_F(UpdateManagerTest, RegisteringBeforeTheFirstFrameRaises) {
    Probe* a = Make("a");
    // Adding and removing both raise before the first frame, and the same add succeeds after it.
    EXPECT_THROW(manager->AddUpdateTask(a), Engine::NullObjectError);
    EXPECT_THROW(manager->RemoveLateUpdateTask(a), Engine::NullObjectError);
    Step();
    EXPECT_NO_THROW(manager->AddUpdateTask(a));
}

TEST_F(UpdateManagerTest, EachListHoldsAComponentOnceAndRemovingAnUnlistedOneDoesNothing) {
    Step();
    Probe* a = Make("a");
    Probe* b = Make("b");
    manager->AddUpdateTask(a);
    // The second add is ignored without an error, which is why "a" appears only once in the trace.
    manager->AddUpdateTask(a);
    manager->AddLateUpdateTask(a);
    manager->RemoveUpdateTask(b);
    manager->RemoveFixedUpdateTask(b);
    Step();
    EXPECT_EQ(trace, (Trace{"a", "late:a"}));
}

TEST_F(UpdateManagerTest, PassesRunInEngineOrderWithOnePhysicsCallPerStep) {
    Step();
    Probe* a = Make("a");
    manager->AddUpdateTask(a);
    manager->AddFixedUpdateTask(a);
    manager->AddLateUpdateTask(a);
    // A frame of 0.25 s holds two whole steps of 0.1 s, so the fixed call comes twice, ahead of
    // the single normal and late calls.
    engine->SetFixedDeltaTime(0.1);
    Step(0.25);  // two physics steps
    EXPECT_EQ(trace, (Trace{"fixed:a", "fixed:a", "a", "late:a"}));
}

TEST_F(UpdateManagerTest, RemovalDuringAPassSkipsTheFollowingComponent) {
    Step();
    Probe* a = Make("a");
    Probe* b = Make("b");
    Probe* c = Make("c");
    for (Probe* p : {a, b, c}) manager->AddUpdateTask(p);
    // The hook removes its probe in the middle of the pass. It clears itself last, because that
    // discards the very function being run.
    a->onUpdate = [&] {
        manager->RemoveUpdateTask(a);
        a->onUpdate = nullptr;
    };
    Step();
    EXPECT_EQ(trace, (Trace{"a", "c"}));  // b moved into a's slot and was passed over
    trace.clear();
    Step();
    // The skip lasts for one pass only: b is still listed and runs again in the next frame.
    EXPECT_EQ(trace, (Trace{"b", "c"}));
}

TEST_F(UpdateManagerTest, AComponentAddedDuringAPassRunsLaterInTheSamePass) {
    Step();
    Probe* a = Make("a");
    Probe* late = Make("added");
    manager->AddUpdateTask(a);
    // The pass picks up entries appended while it runs. The next pass would add the probe again,
    // which the list ignores.
    a->onUpdate = [&] { manager->AddUpdateTask(late); };
    Step();
    EXPECT_EQ(trace, (Trace{"a", "added"}));
}

TEST_F(UpdateManagerTest, AnErrorEndsThePassUntilTheNextFrame) {
    Step();
    Probe* a = Make("a");
    Probe* b = Make("b");
    manager->AddUpdateTask(a);
    manager->AddUpdateTask(b);
    a->onUpdate = [] { throw std::runtime_error("script failed"); };
    Step();
    // The exception from a ends the pass before b is reached, but it does not escape from Step.
    EXPECT_EQ(trace, Trace{"a"});
    EXPECT_TRUE(HasLine(Engine::LogType::Exception, "script failed"));
}

TEST_F(UpdateManagerTest, ADestroyedComponentIsNeverCalled) {
    Step();
    Probe* a = Make("a");
    Probe* b = Make("b");
    manager->AddUpdateTask(a);
    manager->AddUpdateTask(b);
    // No remove call is made for a; the manager itself has to pass over the destroyed component
    // and still reach b.
    engine->DestroyImmediate(a);
    Step();
    EXPECT_EQ(trace, Trace{"b"});
}

}  // namespace
}  // namespace TesselFramework
