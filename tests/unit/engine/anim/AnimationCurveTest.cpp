/*
 * Checks curves built from keys of time, value, in-tangent and out-tangent: what they return
 * between, at and outside their keys, and how added keys are placed.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(AnimationCurveTest, EvaluatesBetweenHoldsOutsideAndFollowsTangents) {
    const AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 0);
    // Flat tangents make the classic ease: 3s^2 - 2s^3.
    const AnimationCurve ease({{1, 1, 0, 0}, {0, 0, 0, 0}});
    const AnimationCurve constant = AnimationCurve::Constant(0, 1, 0.5f);
    // An infinite out-tangent makes a step: the value stays 2 right up to time 1, where the next
    // key's 4 takes over.
    const AnimationCurve stepped({{0, 2, 0, std::numeric_limits<float>::infinity()}, {1, 4, 0, 0}});
    struct Case {
        const AnimationCurve* curve;
        // For the ease curve at 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
        float time, expected;
    } cases[] = {
        {&line, 1.0f, 0.5f},      {&line, 0.5f, 0.75f},   {&line, -3.0f, 1.0f},    {&line, 9.0f, 0.0f},
        {&ease, 0.25f, 0.15625f}, {&ease, 0.5f, 0.5f},    {&constant, 0.3f, 0.5f}, {&constant, 7.0f, 0.5f},
        {&stepped, 0.9f, 2.0f},   {&stepped, 1.0f, 4.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << c.time;
    EXPECT_EQ(ease.GetKeys().front().time, 0.0f);  // keys given out of order are sorted
    // A NaN time yields the first key's value, and a curve without keys yields 0.
    EXPECT_FLOAT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesAKeyAtTheSameTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    // AddKey returns the index where the key lands, so an earlier time takes index 0 and pushes
    // the key at 2 up.
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    // The same time overwrites the value 10 with 5 and the length stays 3.
    EXPECT_EQ(curve.AddKey(1, 5), 1);
    ASSERT_EQ(curve.GetLength(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5.0f);
    EXPECT_FLOAT_EQ(curve.GetKeys().back().value, 20.0f);
}

}  // namespace
}  // namespace Engine
