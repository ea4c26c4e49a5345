/*
 * Pins the text StringFormat produces for composite formats such as "[{0,4:F1}]", covering default
 * texts, numeric specifiers, alignment, brace escapes and errors. The tables send one argument per
 * row through the list form of Format, while the alignment tests pass arguments directly. A format
 * that does not suit its arguments raises FormatError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Errors.h"
#include "framework/core/StringFormat.h"

namespace TesselFramework {
namespace {

// One row with a single argument, so its format may refer only to {0}. The C++ type of the value
// matters: 0.1 and 0.1f, or an int and an int8_t, are formatted by different rules.
struct Case {
    const char* format;
    FormatArg arg;
    const char* expected;
};

// Shows that a class with a const ToString can be passed as an argument and is printed through it.
struct Named {
    std::string ToString() const { return "named"; }
};

// Floating-point values switch to an exponent by size: a double at 1E+15, a float by 1E+08, and
// small values below 0.0001. Null prints as nothing, whether given as nullptr or as a null char
// pointer.
TEST(StringFormatTest, DefaultTextsPrintAsDotNetDoes) {
    const Case cases[] = {
        {"{0}", true, "True"},
        {"{0}", false, "False"},
        {"[{0}]", nullptr, "[]"},
        {"[{0}]", static_cast<const char*>(nullptr), "[]"},
        {"{0}", 42, "42"},
        {"{0}", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {"{0}", std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 1.0 / 3.0, "0.3333333333333333"},
        {"{0}", 5.0, "5"},
        {"{0}", -60.0, "-60"},
        {"{0}", 123456789012345.0, "123456789012345"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 1.5e300, "1.5E+300"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", -0.0, "-0"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 16777216.0f, "16777216"},
        {"{0}", 1e8f, "1E+08"},
        {"{0}", std::nan(""), "NaN"},
        {"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"{0}", 'x', "x"},
        {"{0}", std::string("text"), "text"},
        {"{0}", Named{}, "named"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringFormat::Format(c.format, {c.arg}), c.expected) << c.format;
}

// Rounding looks at the exact stored value: 2.25 is a true tie and goes up, while 0.05 is stored
// slightly above and becomes 0.1. Negative hex takes its width from the argument type, so -1 gives
// 8 digits as int and 16 as int64_t. D5 pads the digits without counting the sign.
TEST(StringFormatTest, NumericSpecifiers) {
    const Case cases[] = {
        {"{0:F1}", 2.25, "2.3"},  // an exact tie rounds away from zero
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", -2.5, "-3"},
        {"{0:F2}", 2.675, "2.67"},  // the binary value is just below 2.675
        {"{0:F1}", 0.05, "0.1"},
        {"{0:F2}", 5, "5.00"},
        {"{0:F}", 1.0, "1.00"},
        {"{0:F3}", 0.0005, "0.001"},
        {"{0:F1}", 99.96, "100.0"},
        {"{0:N2}", 1234567.891, "1,234,567.89"},
        {"{0:N0}", 1234, "1,234"},
        {"{0:N1}", -1234.56, "-1,234.6"},
        {"{0:N0}", 999.5, "1,000"},
        {"{0:D5}", 42, "00042"},
        {"{0:D5}", -42, "-00042"},
        {"{0:D}", 7u, "7"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"{0:X2}", static_cast<int8_t>(-2), "FE"},
        {"{0:P1}", 0.1234, "12.3 %"},
        {"{0:P0}", 1, "100 %"},
        {"{0:E2}", 12345.6789, "1.23E+004"},
        {"{0:e3}", -0.00012346, "-1.235e-004"},
        {"{0:E}", 0.0, "0.000000E+000"},
        {"{0:G6}", 1234.5678, "1234.57"},
        {"{0:G3}", 0.000012345, "1.23E-05"},
        {"{0:G2}", 12345, "1.2E+04"},
        {"{0:R}", 0.1, "0.1"},
        {"{0:F2}", true, "True"},  // texts and booleans ignore the specifier
        {"{0:F2}", "abc", "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringFormat::Format(c.format, {c.arg}), c.expected) << c.format;
}

// A positive width pads on the left, a negative one on the right, and neither cuts a longer text.
// "中" has three UTF-8 bytes but is one UTF-16 unit, so width 3 adds two spaces.
TEST(StringFormatTest, AlignmentAndEscapes) {
    EXPECT_EQ(StringFormat::Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(StringFormat::Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(StringFormat::Format("[{0,4:F1}]", 1.25), "[ 1.3]");
    EXPECT_EQ(StringFormat::Format("[{0 , -3 :D2}]", 7), "[07 ]");
    EXPECT_EQ(StringFormat::Format("[{0,3}]", "中"), "[  中]");  // widths count UTF-16 units
    EXPECT_EQ(StringFormat::Format("[{0,2}]", "abc"), "[abc]");
    EXPECT_EQ(StringFormat::Format("[{0,3}]", nullptr), "[   ]");
    // Read from the left: "{{" gives a brace, "{0}" gives 7, and "}}" gives the closing brace.
    EXPECT_EQ(StringFormat::Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(StringFormat::Format("a}}b{{c"), "a}b{c");
    EXPECT_EQ(StringFormat::Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(StringFormat::Format("当前分辨率{0} x {1}", 1280, 720), "当前分辨率1280 x 720");
}

TEST(StringFormatTest, MismatchedFormatRaisesAndLeavesOutputAlone) {
    // Two arguments are supplied, so {2} is out of range. In the last entry the error comes only
    // after a valid item.
    const char* bad[] = {"{2}",  "{",    "}",     "x}y",   "{0",     "{a}",
                         "{-1}", "{0,}", "{0,x}", "{0:F2", "{0:{}}", "{0}{2}"};
    for (const char* format : bad)
        EXPECT_THROW(StringFormat::Format(format, "a", "b"), Engine::FormatError) << format;

    // D and X take integers only, R takes floating-point only, Q is unknown and digit pictures
    // such as 0.00 are not supported. The third column is not compared here.
    const Case badSpecifiers[] = {
        {"{0:D}", 1.5, ""}, {"{0:X}", 2.0, ""}, {"{0:Q}", 1, ""}, {"{0:0.00}", 1.5, ""}, {"{0:R}", 3, ""}};
    for (const Case& c : badSpecifiers)
        EXPECT_THROW(StringFormat::Format(c.format, {c.arg}), Engine::FormatError) << c.format;

    std::string out = "kept";
    const FormatArg args[] = {1};
    // "-1-" could already have been produced when {1} turns out to have no argument; the caller's
    // string must still be untouched.
    EXPECT_THROW(StringFormat::AppendFormat(out, "-{0}-{1}", args), Engine::FormatError);
    EXPECT_EQ(out, "kept");
}

}  // namespace
}  // namespace TesselFramework
