/*
 * Runs a LuaBehaviour component through real engine frames and checks when it calls the Lua
 * functions bound to it. A test binds named functions with SetLuaBehaviourFunc, often through the
 * Lua helper bind, and calls OnAwake from the script where per-frame functions must enter the
 * update lists. Frames, physics contacts or messages then trigger the functions, which log to one
 * shared Lua list. Take reads and empties that list, so an expected string covers just what
 * happened since the previous Take. Errors raised during engine-driven calls are looked up in the
 * collected log lines instead.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/core/ManagerName.h"
#include "framework/script/LuaBehaviour.h"
#include "framework/services/UpdateManager.h"
#include "unit/framework/FrameworkFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// A power of two is exact in binary, so summing frame times builds up no rounding error that could
// add or drop a fixed step.
constexpr double kFrame = 0.125;  // one fixed step per frame

// A real VM and a running UpdateManager; the script behaviour on "Hero" is
// `b` in Lua, and every bound function appends its name (and first
// argument) to the Lua list `calls`.
class LuaBehaviourTest : public FrameworkFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine->SetFixedDeltaTime(kFrame);
        TesselAppFacade::Instance().AddManager<UpdateManager>(ManagerName::Update);
        Frame();  // the dispatcher's lists exist from its first frame
        hero = engine->CreateSceneObject("Hero");
        behaviour = hero->AddComponent<LuaBehaviour>();
        // rec tests the argument count, not the value, so a nil first argument is still logged.
        // rec('Update') called bare appends "Update", while rec('OnEventListener') called with
        // 'jump' appends "OnEventListener:jump". bind creates one recorder per name and looks up b
        // when it is called, which is why b may be assigned last.
        RunLua(
            "calls = {} "
            "function rec(name) return function(...) "
            "  local n = select('#', ...) "
            "  calls[#calls + 1] = n > 0 and (name .. ':' .. tostring((...))) or name end end "
            "function take() local c = table.concat(calls, ' ') calls = {} return c end "
            "function bind(names, display) local fs = {} for i, n in ipairs(names) do fs[i] = rec(n) end "
            "  b:SetLuaBehaviourFunc(names, fs, display or 'hero') end "
            "b = Engine.SceneObject.Find('Hero'):GetComponent('LuaBehaviour')");
    }
    // The VM closes while the engine and its components still exist; the base fixture is torn down
    // after it.
    void TearDown() override {
        state.Dispose();
        FrameworkFixture::TearDown();
    }
    void Frame() { Step(kFrame); }
    std::string Take() { return Eval("take()"); }
    // Copies the matching texts out under the lock, so callers can examine them without holding
    // it.
    std::vector<std::string> Exceptions() {
        std::lock_guard lock(linesLock);
        std::vector<std::string> out;
        for (const Line& line : lines)
            if (line.type == Engine::LogType::Exception) out.push_back(line.text);
        return out;
    }

    Engine::SceneObject* hero = nullptr;
    LuaBehaviour* behaviour = nullptr;
};

TEST_F(LuaBehaviourTest, OnlyTheBoundPerFrameFunctionsAreListed) {
    RunLua("bind({'Update', 'OnAwake'}) b:OnAwake()");
    EXPECT_EQ(Take(), "OnAwake");
    Frame();
    Frame();
    EXPECT_EQ(Take(), "Update Update");

    // A second behaviour with two per-frame functions sits in two lists.
    engine->CreateSceneObject("Second")->AddComponent<LuaBehaviour>();
    // The functions are bound late-first on purpose: the log below follows the frame's phases
    // (fixed, normal, late), not the order of binding.
    RunLua(
        "s = Engine.SceneObject.Find('Second'):GetComponent('LuaBehaviour') "
        "s:SetLuaBehaviourFunc({'LateUpdate', 'FixedUpdate'}, {rec('Late'), rec('Fixed')}, 'second') "
        "s:OnAwake()");
    Frame();
    EXPECT_EQ(Take(), "Fixed Update Late");
    ExpectAll({{"s.displayName", "second"}, {"b.displayName", "hero"}});
}

TEST_F(LuaBehaviourTest, TheDisplayNameStartsUndefinedAndStartRunsOnTheFirstFrame) {
    EXPECT_EQ(Eval("b.displayName"), "Undefine");
    // OnAwake is called here but not bound, so it leaves no entry of its own; Start must appear
    // once although two frames run.
    RunLua("bind({'Start', 'OnEnable'}) b:OnAwake()");
    EXPECT_EQ(Take(), "");  // the first enable happened before binding
    Frame();
    Frame();
    EXPECT_EQ(Take(), "Start");
}

TEST_F(LuaBehaviourTest, DisableAndEnableCallTheScriptAndKeepOneEntryPerList) {
    RunLua("bind({'Update', 'LateUpdate', 'OnEnable', 'OnDisable'}) b:OnAwake()");
    Frame();
    EXPECT_EQ(Take(), "Update LateUpdate");
    // Disabling calls OnDisable at once or by the next frame, and that frame adds no Update or
    // LateUpdate entry.
    RunLua("b.enabled = false");
    Frame();
    EXPECT_EQ(Take(), "OnDisable");
    RunLua("b.enabled = true");
    Frame();
    EXPECT_EQ(Take(), "OnEnable Update LateUpdate");
    // The object's active state does the same; repeated OnAwake never doubles an entry.
    hero->SetActive(false);
    hero->SetActive(true);
    // Off and on again leaves one entry per list, and this extra OnAwake must not add another, or
    // the frame below would log Update twice.
    RunLua("b:OnAwake()");
    Frame();
    EXPECT_EQ(Take(), "OnDisable OnEnable Update LateUpdate");
}

TEST_F(LuaBehaviourTest, DestroyingCallsOnDisableThenOnDestroyAndLeavesTheLists) {
    RunLua("bind({'Update', 'FixedUpdate', 'OnDisable', 'OnDestroy'}) b:OnAwake()");
    Frame();
    EXPECT_EQ(Take(), "FixedUpdate Update");
    // Destruction waits for the end of the frame: the next frame still runs FixedUpdate and
    // Update, then OnDisable and OnDestroy. The frame after that logs nothing.
    RunLua("Engine.Object.Destroy(b)");
    Frame();
    EXPECT_EQ(Take(), "FixedUpdate Update OnDisable OnDestroy");
    Frame();
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(Eval("Engine.Object.IsNull(b)"), "true");
}

TEST_F(LuaBehaviourTest, BindingANameTwiceRaisesAndKeepsWhatCameBefore) {
    RunLua("bind({'Update'}, 'first')");
    // Names are bound in order until one fails. OnAwake is taken, Update raises because it is
    // already bound, and Start is never reached. The display name stays 'first', so it is not
    // changed by a call that raises. boundNames lists OnAwake ahead of the earlier Update, so it
    // does not follow binding order.
    EXPECT_EQ(ErrorOf("bind({'OnAwake', 'Update', 'Start'}, 'second')"),
              "test.lua:1: SetLuaBehaviourFunc: the script function 'Update' is already bound");
    ExpectAll({
        {"table.concat(b.boundNames, ' ')", "OnAwake Update"},
        {"b.displayName", "first"},
    });
    // The two lists differ in length, zero names against one function, which must raise.
    EXPECT_NE(ErrorOf("b:SetLuaBehaviourFunc({}, {function() end}, 'x')"), "");
}

TEST_F(LuaBehaviourTest, NamedEventsArriveThroughOnEventListener) {
    RunLua("bind({'OnEventListener'})");
    // SendMessage reports whether anything took the message: true for the bound listener, false
    // below for a name nobody handles.
    EXPECT_TRUE(hero->SendMessage("OnEventListener", "jump"));
    RunLua("b:OnEventListener('land')");
    EXPECT_EQ(Take(), "OnEventListener:jump OnEventListener:land");
    EXPECT_FALSE(hero->SendMessage("OnSomethingElse", "x"));
}

TEST_F(LuaBehaviourTest, ContactCallbacksHandTheRecordsToTheScript) {
    // These functions read fields of the records they receive, so a wrong or empty record would
    // fail here rather than just log a name.
    RunLua(
        "b:SetLuaBehaviourFunc({'OnTriggerEnter', 'OnTriggerExit', 'OnCollisionEnter', "
        "'OnControllerColliderHit'}, {"
        "  function(other) calls[#calls + 1] = 'enter ' .. other.sceneObject.name .. ' ' .. "
        "tostring(other.isTrigger) end,"
        "  function(other) calls[#calls + 1] = 'exit ' .. other.sceneObject.name end,"
        "  function(c) calls[#calls + 1] = string.format('hit %s %d %.0f', c.collider.sceneObject.name,"
        "      c.contactCount, c:GetContact(0).normal.y) end,"
        "  function(h) calls[#calls + 1] = string.format('bump %s %.1f', h.collider.sceneObject.name, "
        "h.normal.x) end"
        "}, 'hero')");
    // The hero falls from y = 3 through the trigger zone centred at y = 2. The ground box is 1
    // high and centred at -0.5, so its top lies at y = 0. Twelve frames of 0.125 s give 1.5 s for
    // the fall.
    hero->GetTransform()->SetPosition(glm::vec3(0, 3, 0));
    hero->AddComponent<Engine::SphereCollider>();
    hero->AddComponent<Engine::Rigidbody>();
    Engine::SceneObject* zone = engine->CreateSceneObject("Zone");
    zone->GetTransform()->SetPosition(glm::vec3(0, 2, 0));
    zone->AddComponent<Engine::BoxCollider>()->isTrigger = true;
    Engine::SceneObject* ground = engine->CreateSceneObject("Ground");
    ground->GetTransform()->SetPosition(glm::vec3(0, -0.5f, 0));
    ground->AddComponent<Engine::BoxCollider>()->size = glm::vec3(10, 1, 10);
    for (int i = 0; i < 12; ++i) Frame();
    // The ground's contact normal has y = 1, pointing up at the hero, and the zone is both entered
    // and left before the landing.
    EXPECT_EQ(Take(), "enter Zone true exit Zone hit Ground 1 1");

    Engine::SceneObject* walker = engine->CreateSceneObject("Walker");
    walker->GetTransform()->SetPosition(glm::vec3(3, 1.0f, 0));
    auto* controller = walker->AddComponent<Engine::CharacterController>();
    // The walker gets its own behaviour because the hit is reported to the object that moves. Its
    // function logs two numbers and the hero's logs one, so the expected text also shows which of
    // them ran.
    walker->AddComponent<LuaBehaviour>();
    RunLua(
        "Engine.SceneObject.Find('Walker'):GetComponent('LuaBehaviour'):SetLuaBehaviourFunc("
        "  {'OnControllerColliderHit'}, {function(h) calls[#calls + 1] = string.format('bump %s %.1f %.0f',"
        "  h.collider.sceneObject.name, h.normal.x, h.moveDirection.x) end}, 'walker')");
    // The walker comes from x = 3 towards negative x, so the normal points back at it (1.0) while
    // the move direction is -1.
    controller->Move(glm::vec3(-5, 0, 0));  // into the hero's sphere at the origin
    EXPECT_EQ(Take(), "bump Hero 1.0 -1");
}

TEST_F(LuaBehaviourTest, ScriptErrorsAreNotCaughtAndADeadVmCallsNothing) {
    RunLua(
        "b:SetLuaBehaviourFunc({'OnAwake', 'Update'}, {function() error('awake failed') end,"
        " function() error('update failed') end}, 'hero')");
    // Called from a script, OnAwake passes its error straight to that script. Update is called by
    // the engine, so its error ends up as an exception line in the log.
    EXPECT_EQ(ErrorOf("b:OnAwake()"), "test.lua:1: awake failed");
    Frame();
    const std::vector<std::string> reported = Exceptions();
    // One frame gives one report, which also shows that Update was listed even though OnAwake
    // raised.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("update failed"), std::string::npos);
    // TearDown disposes the VM again, so a second Dispose must do no harm. The count below stays
    // at 1 after another frame and a disable.
    state.Dispose();
    Frame();
    behaviour->SetEnabled(false);
    EXPECT_EQ(Exceptions().size(), 1u);
}

}  // namespace
}  // namespace TesselFramework
