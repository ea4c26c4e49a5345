/*
 * Pins down what one engine frame does and when, with components that append the name of each
 * callback to a shared trace. Step moves the manual clock and runs a frame, so the tests choose
 * how much time passes and compare the trace exactly, clearing it between phases. Other tests
 * cover the lifetime of objects and references, scene loads, scaled time and messages by name.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GUI.h"

namespace {

using Trace = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    // The trace is borrowed, so it has to live longer than the component.
    explicit Recorder(Trace* trace) : m_trace(trace) {}
    void Awake() override { m_trace->push_back("Awake"); }
    void OnEnable() override { m_trace->push_back("OnEnable"); }
    void Start() override { m_trace->push_back("Start"); }
    void FixedUpdate() override { m_trace->push_back("FixedUpdate"); }
    void Update() override { m_trace->push_back("Update"); }
    void LateUpdate() override { m_trace->push_back("LateUpdate"); }
    void OnGUI() override { m_trace->push_back("OnGUI"); }
    void OnDisable() override { m_trace->push_back("OnDisable"); }
    void OnDestroy() override { m_trace->push_back("OnDestroy"); }

private:
    Trace* m_trace;
};

// GetSystem builds a system from the engine alone, so the trace cannot be passed to the
// constructor. It must be set here before a frame steps the recorder.
Trace* g_systemTrace = nullptr;

// A subsystem that records when the engine steps it.
class SystemRecorder : public Engine::EngineSystem {
public:
    explicit SystemRecorder(Engine::Engine&) {}
    void FixedStep() override { g_systemTrace->push_back("FixedStep"); }
    void Render() override { g_systemTrace->push_back("Render"); }
};

class Thrower : public Engine::Component {
public:
    // The console trace is expected to contain this name, as "Thrower.Update".
    const char* ClassName() const override { return "Thrower"; }
    void Update() override { throw std::runtime_error("boom"); }
};

// The trace outlives the engine, whose teardown still calls the recorders.
class FrameLoopTest : public EngineFixture {
protected:
    Trace trace;
};

TEST_F(FrameLoopTest, CallbacksRunInFrameOrder) {
    auto* obj = engine->CreateSceneObject("A");
    obj->AddComponent<Recorder>(&trace);
    EXPECT_EQ(trace, (Trace{"Awake", "OnEnable"}));  // creation hooks run at once
    trace.clear();
    g_systemTrace = &trace;
    // The first call creates the system and the second must return the same one. It has to exist
    // before Step for its entries to show up in the trace.
    EXPECT_EQ(&engine->GetSystem<SystemRecorder>(), &engine->GetSystem<SystemRecorder>());
    // A step of 0.02 is enough for exactly one fixed step. In it the components' FixedUpdate comes
    // before the system's FixedStep, and Render closes the frame after OnGUI.
    Step(0.02);
    EXPECT_EQ(trace, (Trace{"Start", "FixedUpdate", "FixedStep", "Update", "LateUpdate", "OnGUI", "Render"}));
    trace.clear();
    engine->Destroy(obj);
    EXPECT_TRUE(trace.empty());  // destruction waits for the end of the frame
    // No time passes, so there is no fixed step, yet the object still gets its last Update before
    // OnDisable and OnDestroy follow Render.
    Step(0.0);
    EXPECT_EQ(trace, (Trace{"Update", "LateUpdate", "OnGUI", "Render", "OnDisable", "OnDestroy"}));
}

TEST_F(FrameLoopTest, DestroyedObjectRefIsNull) {
    auto* obj = engine->CreateSceneObject("A");
    Engine::Ref<Engine::SceneObject> ref(obj);
    Engine::Ref<Engine::Transform> tr(obj->GetTransform());
    EXPECT_TRUE(ref);
    engine->Destroy(obj);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Step();
    EXPECT_TRUE(ref == nullptr);
    // A reference to the transform turns null together with the object that owns it.
    EXPECT_TRUE(tr == nullptr);
    EXPECT_EQ(engine->Find("A"), nullptr);
}

TEST_F(FrameLoopTest, InactiveObjectGetsNoCallbacksAndFindSkipsIt) {
    auto* parent = engine->CreateSceneObject("P");
    auto* child = engine->CreateSceneObject("C", parent);
    child->AddComponent<Recorder>(&trace);
    parent->SetActive(false);
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
    // Switching off the parent disables the child at once, without a frame. Start is absent
    // because no frame has run yet; it comes after the object is active again.
    EXPECT_EQ(trace, (Trace{"Awake", "OnEnable", "OnDisable"}));
    trace.clear();
    Step();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(engine->Find("C"), nullptr);
    parent->SetActive(true);
    Step(0.01);
    // How many fixed steps fall in this frame depends on time left over from earlier ones, so they
    // are taken out before comparing.
    std::erase(trace, "FixedUpdate");
    EXPECT_EQ(trace, (Trace{"OnEnable", "Start", "Update", "LateUpdate", "OnGUI"}));
    EXPECT_EQ(parent->FindChild("C"), child);
}

TEST_F(FrameLoopTest, ExceptionInCallbackIsReportedAndFrameGoesOn) {
    auto* obj = engine->CreateSceneObject("Bad");
    obj->AddComponent<Thrower>();
    // The recorder shares the object with the thrower, so its two updates show that an exception
    // ends only the callback that threw.
    obj->AddComponent<Recorder>(&trace);
    Step();
    Step();
    int exceptions = 0;
    for (auto& l : lines)
        if (l.type == Engine::LogType::Exception) {
            ++exceptions;
            EXPECT_EQ(l.text, "boom");
            EXPECT_NE(l.trace.find("Thrower.Update"), std::string::npos);
        }
    // One report per frame means the thrower keeps being called after its first failure.
    EXPECT_EQ(exceptions, 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Update"), 2);
}

TEST_F(FrameLoopTest, PersistentObjectsSurviveSceneLoads) {
    auto* keep = engine->CreateSceneObject("GameManager");
    auto* drop = engine->CreateSceneObject("Level");
    engine->DontDestroyOnLoad(keep);
    Engine::Ref<Engine::SceneObject> dropRef(drop);
    // The load takes effect within this call: the old object is gone and the new one can be found
    // without a Step.
    engine->LoadScene("Second", [&](Engine::Scene&) { engine->CreateSceneObject("Fresh"); });
    EXPECT_EQ(engine->Find("GameManager"), keep);
    EXPECT_TRUE(dropRef == nullptr);
    EXPECT_NE(engine->Find("Fresh"), nullptr);
    EXPECT_TRUE(keep->IsDontDestroyOnLoad());
}

TEST_F(FrameLoopTest, TimeScalesAndCountsFrames) {
    engine->SetTimeScale(0.5);
    Step(0.2);
    // A scale of 0.5 turns 0.2 seconds into 0.1. At scale 0 the next frame adds nothing, so time
    // stays at 0.1 while real time reaches 0.4 and the frame is still counted.
    EXPECT_DOUBLE_EQ(engine->GetTime().deltaTime, 0.1);
    EXPECT_DOUBLE_EQ(engine->GetTime().unscaledDeltaTime, 0.2);
    engine->SetTimeScale(0.0);
    Step(0.2);
    EXPECT_DOUBLE_EQ(engine->GetTime().time, 0.1);
    EXPECT_DOUBLE_EQ(engine->GetRealtimeSinceStartup(), 0.4);
    EXPECT_EQ(engine->GetTime().frameCount, 2);
    EXPECT_THROW(engine->SetTimeScale(-1), Engine::ArgumentError);
}

class Named : public Engine::Component {
public:
    bool ReceiveMessage(std::string_view method, const std::string& arg) override {
        // SendMessage passes this result on: false is returned both when the object does not know
        // the method and when no object has the name.
        if (method != "HandleNativeMessage") return false;
        got = arg;
        return true;
    }
    std::string got;
};

TEST_F(FrameLoopTest, MessageReachesNamedObjectMethod) {
    auto* c = engine->CreateSceneObject("GameManager")->AddComponent<Named>();
    EXPECT_TRUE(engine->SendMessage("GameManager", "HandleNativeMessage", "{\"a\":1}"));
    EXPECT_EQ(c->got, "{\"a\":1}");
    EXPECT_FALSE(engine->SendMessage("GameManager", "Other"));
    EXPECT_FALSE(engine->SendMessage("Nobody", "HandleNativeMessage"));
}

}  // namespace
