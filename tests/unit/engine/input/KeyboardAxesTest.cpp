// Keys and the two movement axes follow the same next-frame rule as the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/input/Input.h"

namespace {

TEST(KeyboardAxesTest, KeysShowFromTheNextFrameWithTheirEdges) {
    Engine::Input input;
    input.KeyDown("space");
    EXPECT_FALSE(input.GetKey("space"));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKey("space") && input.GetKeyDown("space"));
    input.KeyDown("space");  // a repeat of a held key is no new press
    input.BeginFrame();
    EXPECT_TRUE(input.GetKey("space"));
    EXPECT_FALSE(input.GetKeyDown("space"));
    // A tap within one frame shows both edges, and leaves the key up.
    input.KeyUp("space");
    input.KeyDown("a");
    input.KeyUp("a");
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp("space") && input.GetKeyDown("a") && input.GetKeyUp("a"));
    EXPECT_FALSE(input.GetKey("space") || input.GetKey("a"));
    // Keys leave the pointer alone.
    EXPECT_FALSE(input.HasPointer());
}

TEST(KeyboardAxesTest, AxesComeFromArrowAndLetterKeys) {
    struct Case {
        std::vector<std::string> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{"right"}, 1, 0},
        {{"a"}, -1, 0},
        {{"left", "d"}, 0, 0},  // opposite keys cancel
        {{"up", "w"}, 0, 1},    // two keys of one side are still 1
        {{"s", "right"}, 1, -1},
    };
    for (const Case& c : cases) {
        Engine::Input input;
        for (const std::string& key : c.held) input.KeyDown(key);
        input.BeginFrame();
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal) << testing::PrintToString(c.held);
        EXPECT_EQ(input.GetAxis("Vertical"), c.vertical) << testing::PrintToString(c.held);
    }
    Engine::Input input;
    EXPECT_THROW(input.GetAxis("Mouse Wheel"), Engine::ArgumentError);
}

TEST(KeyboardAxesTest, MouseButtonZeroIsThePointer) {
    Engine::Input input;
    input.PointerDown({1, 1});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(0) && input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(1) || input.GetMouseButtonDown(1));
    input.PointerUp({1, 1});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

}  // namespace
