/*
 * Checks that a line's point list resizes, refuses indices outside it and survives cloning
 * together with the line's settings.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "unit/engine/EngineFixture.h"

namespace {

class LineRendererTest : public EngineFixture {};

TEST_F(LineRendererTest, PointsGrowShrinkAndRejectBadIndices) {
    auto* line = engine->CreateSceneObject("Rope")->AddComponent<Engine::LineRenderer>();
    EXPECT_EQ(line->GetPositionCount(), 0);
    line->SetPositionCount(3);
    line->SetPosition(2, {1, 2, 3});
    // Points added by growing start at zero until they are set.
    EXPECT_EQ(line->GetPosition(0), glm::vec3(0.0f));
    EXPECT_EQ(line->GetPosition(2), glm::vec3(1, 2, 3));
    line->SetPositionCount(2);  // drops the last point
    EXPECT_EQ(line->GetPositionCount(), 2);
    // With two points left the valid indices are 0 and 1, so these are the nearest bad ones on
    // either side. Index 2 was valid before the shrink.
    for (int bad : {-1, 2}) {
        EXPECT_THROW(line->SetPosition(bad, {}), Engine::ArgumentError) << bad;
        EXPECT_THROW(line->GetPosition(bad), Engine::ArgumentError) << bad;
    }
    EXPECT_THROW(line->SetPositionCount(-1), Engine::ArgumentError);

    line->startWidth = 0.5f;
    line->loop = true;
    auto copy = line->Clone();
    // Clone hands back a more general type, hence the cast.
    const auto& cloned = static_cast<const Engine::LineRenderer&>(*copy);
    EXPECT_EQ(cloned.GetPositions(), line->GetPositions());
    EXPECT_EQ(cloned.startWidth, 0.5f);
    EXPECT_TRUE(cloned.loop);
}

}  // namespace
