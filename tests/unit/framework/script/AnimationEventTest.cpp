/*
 * Drives an AnimationEvent component from a Lua VM, first by hand and then through animation clip
 * events. Listeners made by `rec` append `tag(args)` to the global `calls`, and Take reads that
 * log and empties it, so each check sees just the calls made since the one before. The first test
 * raises events with OnEvent; the second lets an Animator raise them while the engine steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "framework/script/AnimationEvent.h"
#include "framework/script/LuaBehaviour.h"
#include "unit/framework/FrameworkFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// An animated "Hero" with an AnimationEvent (`ev` in Lua) and a script
// behaviour listening for named events.
class AnimationEventTest : public FrameworkFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        hero = engine->CreateSceneObject("Hero");
        hero->AddComponent<AnimationEvent>();
        hero->AddComponent<LuaBehaviour>();
        RunLua(
            "calls = {} "
            "function rec(tag) return function(...) calls[#calls + 1] = tag .. '(' .. table.concat({...}, "
            "',') .. ')' end end "
            "function take() local c = table.concat(calls, ' ') calls = {} return c end "
            "ev = Engine.SceneObject.Find('Hero'):GetComponent('AnimationEvent')");
    }
    // The script state goes before the base fixture, because Lua globals such as `ev` refer to
    // objects created in the fixture's engine.
    void TearDown() override {
        state.Dispose();
        FrameworkFixture::TearDown();
    }
    std::string Take() { return Eval("take()"); }
    Engine::SceneObject* hero = nullptr;
};

TEST_F(AnimationEventTest, OnEventCallsTheFunctionBoundToTheName) {
    RunLua(
        "ev:AddEventListener('hit', rec('first')) ev:AddEventListener('hit', rec('second')) "
        "ev:AddEventListeners({'step', 'land'}, {rec('step'), rec('land')}) "
        "ev:AddEventListener('', rec('empty'))");
    RunLua("ev:OnEvent('hit') ev:OnEvent('land') ev:OnEvent('unknown') ev:OnEvent('')");
    EXPECT_EQ(Take(), "second(hit) land(land)");  // replaced; unknown and empty names call nothing
    // Two names with one function raise an error, but the pair that did match, 'a', is bound by
    // then, as the next call shows.
    EXPECT_NE(ErrorOf("ev:AddEventListeners({'a', 'b'}, {rec('a')})"), "");
    RunLua("ev:OnEvent('a')");
    EXPECT_EQ(Take(), "a(a)");
}

TEST_F(AnimationEventTest, ClipEventsReachAnimationEventAndLuaBehaviour) {
    RunLua(
        "ev:AddEventListener('slash', rec('slash')) "
        "Engine.SceneObject.Find('Hero'):GetComponent('LuaBehaviour'):SetLuaBehaviourFunc("
        "  {'OnEventListener'}, {rec('listener')}, 'hero')");
    RunLua(
        "local clip = Engine.AnimationClip.New('Attack', 1) "
        "clip:AddEvent(0.2, 'OnEvent', 'slash') clip:AddEvent(0.4, 'OnEventListener', 'combo') "
        "clip:AddEvent(0.6, 'OnEvent', '') "
        "local controller = Engine.RuntimeAnimatorController.New() controller:AddClip(clip) "
        "anim = Engine.SceneObject.Find('Hero'):AddComponent('Animator') "
        "anim.runtimeAnimatorController = controller anim:Play('Attack')");
    // Eight frames of 0.125 s cover the 1 s clip, so the events at 0.2, 0.4 and 0.6 s all come
    // due; the last has an empty name and calls nothing.
    for (int i = 0; i < 8; ++i) Step(0.125);
    EXPECT_EQ(Take(), "slash(slash) listener(combo)");
}

}  // namespace
}  // namespace TesselFramework
