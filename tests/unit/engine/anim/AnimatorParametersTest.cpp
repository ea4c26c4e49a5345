// Animator parameters and the inverse-kinematics pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "unit/engine/EngineFixture.h"

namespace {

using Engine::Animator;

// Builds animators on demand and counts warnings, which is how the animator reports misuse of a
// parameter.
class AnimatorParametersTest : public EngineFixture {
protected:
    Animator* MakeAnimator() { return engine->CreateSceneObject("Hero")->AddComponent<Animator>(); }
    int Warnings() {
        int n = 0;
        // The count covers the whole test so far, so later checks expect running totals.
        for (const Line& l : lines) n += l.type == Engine::LogType::Warning;
        return n;
    }
};

TEST_F(AnimatorParametersTest, EachNameKeepsItsKindAndUnknownNamesReadAsZero) {
    Animator* animator = MakeAnimator();
    // The first set under a name fixes its kind; no declaration is needed beforehand.
    animator->SetFloat("RunValue", 0.75f);
    animator->SetInteger("Combo", 3);
    animator->SetBool("Walk", true);
    EXPECT_EQ(animator->GetFloat("RunValue"), 0.75f);
    EXPECT_EQ(animator->GetInteger("Combo"), 3);
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_EQ(Warnings(), 0);
    // Another kind under a taken name warns and changes nothing.
    animator->SetBool("RunValue", true);
    animator->SetFloat("Walk", 2.0f);
    EXPECT_EQ(Warnings(), 2);
    EXPECT_EQ(animator->GetFloat("RunValue"), 0.75f);
    EXPECT_TRUE(animator->GetBool("Walk"));
    // Reading a float parameter as a bool gives false, even though its value 0.75 is not zero.
    EXPECT_FALSE(animator->GetBool("RunValue"));
    EXPECT_EQ(animator->GetFloat("Missing"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Missing"), 0);
    EXPECT_FALSE(animator->GetBool("Missing"));
}

TEST_F(AnimatorParametersTest, ATriggerStaysSetAcrossFramesUntilReset) {
    Animator* animator = MakeAnimator();
    animator->SetTrigger("IdleS");
    // Nothing consumes the trigger during these frames, so it stays set; GetBool reads triggers as
    // well as bools.
    Step();
    Step();
    EXPECT_TRUE(animator->GetBool("IdleS"));
    animator->ResetTrigger("IdleS");
    EXPECT_FALSE(animator->GetBool("IdleS"));
    animator->SetTrigger("IdleS");
    EXPECT_TRUE(animator->GetBool("IdleS"));
}

// Sets the look-at goal it is told to in every pass, and notes the passes.
class LookHandler : public Engine::Component, public Engine::IAnimatorIKHandler {
public:
    explicit LookHandler(std::vector<std::string>* log) : m_log(log) {}
    void Update() override { m_log->push_back("Update"); }
    void LateUpdate() override { m_log->push_back("LateUpdate"); }
    void OnAnimatorIK(int layerIndex) override {
        m_log->push_back("IK" + std::to_string(layerIndex));
        // The pass is logged before this exit, so an inactive handler still shows that it was
        // called.
        if (!active) return;
        GetSceneObject()->GetComponent<Animator>()->SetLookAtWeight(weight);
        GetSceneObject()->GetComponent<Animator>()->SetLookAtPosition({1, 2, 3});
    }
    bool active = true;
    float weight = 0.5f;

private:
    // Borrowed from the test, which must keep the vector alive while frames run.
    std::vector<std::string>* m_log;
};

TEST_F(AnimatorParametersTest, TheIKPassRunsAfterUpdateAndItsWeightHoldsForOneFrame) {
    Animator* animator = MakeAnimator();
    std::vector<std::string> log;
    auto* handler = animator->GetSceneObject()->AddComponent<LookHandler>(&log);
    Step();
    // The animator was added first, so its pass comes before the handler's own LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "IK0", "LateUpdate"}));
    EXPECT_EQ(animator->GetLookAtWeight(), 0.5f);
    EXPECT_EQ(animator->GetLookAtPosition(), glm::vec3(1, 2, 3));
    // Weights are limited to at most 1, so 7 reads back as 1.
    handler->weight = 7.0f;  // clamped
    Step();
    EXPECT_EQ(animator->GetLookAtWeight(), 1.0f);
    // A pass that sets nothing leaves the head to the animation.
    handler->active = false;
    // The weight was 1 in the frame before, so reading 0 shows that it is reset for each pass
    // rather than carried over.
    Step();
    EXPECT_EQ(animator->GetLookAtWeight(), 0.0f);
    // Disabled handlers are skipped.
    handler->SetEnabled(false);
    // Drops the entries of the three earlier frames so that the empty log speaks for this frame
    // alone.
    log.clear();
    Step();
    EXPECT_EQ(log, std::vector<std::string>{});
}

}  // namespace
