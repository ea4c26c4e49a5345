// What the player did reaches the game at the start of the next frame.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

TEST(InputTest, PointerChangesShowFromTheNextFrame) {
    Engine::Input input;
    EXPECT_FALSE(input.HasPointer());
    input.PointerDown({10, 20});
    EXPECT_FALSE(input.GetMouseButton());  // not before the frame starts
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown() && input.GetMouseButton() && input.HasPointer());
    EXPECT_EQ(input.GetMousePosition(), glm::vec2(10, 20));
    input.PointerMove({30, 40});
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_EQ(input.GetMousePosition(), glm::vec2(30, 40));
    // A tap within one frame shows as both a press and a release.
    input.PointerUp({30, 40});
    input.PointerDown({5, 5});
    input.PointerUp({6, 6});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp() && input.GetMouseButtonDown());
    EXPECT_FALSE(input.GetMouseButton());
    EXPECT_EQ(input.GetMousePosition(), glm::vec2(6, 6));
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonUp() || input.GetMouseButtonDown());
}

}  // namespace
