/*
 * Checks the exact bytes of both request codecs by comparing ToBytes with sequences put together
 * from the WireBytes helpers. A Standard request is a 32-byte zero-padded command, a 4-byte id and
 * the content; Cluster puts a byte 1 in front, and its routed form adds two integers after that
 * byte. Typed writers append behind the content. Ids come from running counters shared between
 * tests, so expectations read the id from the request or count from a first one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/net/cluster/Request.h"
#include "framework/net/standard/Request.h"
#include "tests/unit/framework/net/WireBytes.h"

namespace TesselFramework::Network {
namespace {

using namespace WireBytes;

// The content follows the id directly, with no length in front of it. The 32-letter command fills
// its field completely, leaving neither padding nor a terminator.
TEST(RequestTest, StandardLayout) {
    const struct {
        std::string command, content;
    } cases[] = {
        {"login", ""},
        {"login", "{\"user\":\"ann\"}"},
        {"登录", "你好"},
        {std::string(32, 'c'), "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Standard::Request request(c.command, c.content);
        EXPECT_EQ(request.ToBytes(),
                  Concat({Field(c.command), Int32(request.GetRequestId()), Text(c.content)}));
        EXPECT_EQ(request.GetCommand(), c.command);
    }
}

// Spells the command field out by hand instead of using Field, so a mistake in that helper cannot
// hide one in the codec. The sizes are 32 + 4 = 36, one more for the leading byte, and eight more
// for the routing integers.
TEST(RequestTest, FiveLetterCommandWithEmptyContentIsExactlyTheHeader) {
    Standard::Request standard("login", "");
    Cluster::Request shortForm("login", "");
    Cluster::Request routed(2, 7, "login", "");
    const Bytes command = {'l', 'o', 'g', 'i', 'n'};
    // Fills the 5 command bytes up to 32.
    const Bytes zeros(27, 0);

    EXPECT_EQ(standard.ToBytes(), Concat({command, zeros, Int32(standard.GetRequestId())}));
    EXPECT_EQ(standard.ToBytes().size(), 36u);
    EXPECT_EQ(shortForm.ToBytes(), Concat({{1}, command, zeros, Int32(shortForm.GetRequestId())}));
    EXPECT_EQ(shortForm.ToBytes().size(), 37u);
    EXPECT_EQ(routed.ToBytes(),
              Concat({{1, 0, 0, 0, 2, 0, 0, 0, 7}, command, zeros, Int32(routed.GetRequestId())}));
    EXPECT_EQ(routed.ToBytes().size(), 45u);
}

TEST(RequestTest, ClusterLayoutWithContent) {
    Cluster::Request shortForm("chat", "héllo");
    // -1 shows that a negative routing value is written as four FF bytes, and 0x01020304 has four
    // different bytes, so a wrong byte order would be noticed.
    Cluster::Request routed(-1, 0x01020304, "chat", "héllo");
    EXPECT_EQ(shortForm.ToBytes(),
              Concat({{1}, Field("chat"), Int32(shortForm.GetRequestId()), Text("héllo")}));
    EXPECT_EQ(
        routed.ToBytes(),
        Concat(
            {{1}, Int32(-1), Int32(0x01020304), Field("chat"), Int32(routed.GetRequestId()), Text("héllo")}));
}

// The short and routed Cluster forms draw from one counter, while Standard has its own. Each round
// takes one Standard id and two Cluster ids, so round 2 expects standardStart + 2, then
// clusterStart + 3 and + 4.
TEST(RequestTest, EachCodecCountsItsOwnIds) {
    const int standardStart = Standard::Request("a", "").GetRequestId();
    const int clusterStart = Cluster::Request("a", "").GetRequestId();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Standard::Request("a", "").GetRequestId(), standardStart + i);
        EXPECT_EQ(Cluster::Request(1, 2, "a", "").GetRequestId(), clusterStart + 2 * i - 1);
        EXPECT_EQ(Cluster::Request("a", "").GetRequestId(), clusterStart + 2 * i);
        // Empty requests take no id.
        EXPECT_EQ(Standard::Request().GetRequestId(), -1);
        EXPECT_EQ(Cluster::Request().GetRequestId(), -1);
    }
}

// Commands at and around the 32-byte limit, counted in UTF-8 bytes.
TEST(RequestTest, CommandLimitIsThirtyTwoUtf8Bytes) {
    const struct {
        std::string command;
        bool fits;
    } cases[] = {
        {std::string(32, 'a'), true},         {std::string(33, 'a'), false},
        {std::string(30, 'a') + "é", true},   // 30 + 2 bytes
        {std::string(31, 'a') + "é", false},  // 31 + 2: 32 characters, 33 bytes
        {std::string(29, 'a') + "中", true},  // 29 + 3 bytes
        {std::string(30, 'a') + "中", false}, {"中文命令中文命令中文命令", false},  // 12 characters, 36 bytes
    };
    // One entry for each constructor that takes a command, so the limit is checked on the short
    // and routed forms as well as on Standard.
    const std::function<std::int32_t(const std::string&)> makers[] = {
        [](const std::string& c) { return Standard::Request(c, "").GetRequestId(); },
        [](const std::string& c) { return Cluster::Request(c, "").GetRequestId(); },
        [](const std::string& c) { return Cluster::Request(3, 4, c, "").GetRequestId(); },
    };
    for (const auto& c : cases) {
        for (const auto& make : makers) {
            SCOPED_TRACE(c.command);
            if (c.fits) {
                EXPECT_NO_THROW(make(c.command));
            } else {
                EXPECT_THROW(make(c.command), Engine::ArgumentError);
            }
        }
    }
    // 30 letters plus the two bytes of "é" fill the field exactly. Text adds no padding, so the id
    // must follow at once.
    Standard::Request full(std::string(30, 'a') + "é", "");
    EXPECT_EQ(full.ToBytes(), Concat({Text(std::string(30, 'a') + "é"), Int32(full.GetRequestId())}));
}

// The id is taken before the command is checked. If the first request got 10, the rejected one
// used up 11 and the next gets 12. Both codecs behave this way.
TEST(RequestTest, RejectedCommandUsesUpItsId) {
    const int before = Standard::Request("a", "").GetRequestId();
    EXPECT_THROW(Standard::Request(std::string(33, 'a'), ""), Engine::ArgumentError);
    EXPECT_EQ(Standard::Request("a", "").GetRequestId(), before + 2);

    const int clusterBefore = Cluster::Request("a", "").GetRequestId();
    EXPECT_THROW(Cluster::Request(1, 1, std::string(33, 'a'), ""), Engine::ArgumentError);
    EXPECT_EQ(Cluster::Request("a", "").GetRequestId(), clusterBefore + 2);
}

TEST(RequestTest, RejectedEncodeWritesNothing) {
    Cluster::Request request("a", "b");
    const Bytes before = request.ToBytes();
    // The command has to be checked before anything reaches the buffer; otherwise a failed Encode
    // would leave half a message behind the valid one. Both overloads are tried.
    EXPECT_THROW(request.Encode(9, 9, std::string(33, 'a'), "c"), Engine::ArgumentError);
    EXPECT_THROW(request.Encode(std::string(33, 'a'), "c"), Engine::ArgumentError);
    EXPECT_EQ(request.ToBytes(), before);
}

// Each row names a writer, the call and the bytes it must add, highest byte first. -2 as a short
// is FF FE, and -0.15625f is -1.25 / 8, which IEEE 754 stores as BE 20 00 00. Strings are added as
// bare UTF-8 with no length or terminator, so an empty one adds nothing.
TEST(RequestTest, TypedWritersAppendBigEndianAfterTheContent) {
    const struct {
        const char* name;
        std::function<void(MessageRequest&)> write;
        Bytes bytes;
    } cases[] = {
        {"byte", [](MessageRequest& r) { r.WriteByte(0xAB); }, {0xAB}},
        {"short", [](MessageRequest& r) { r.WriteShort(-2); }, {0xFF, 0xFE}},
        {"ushort", [](MessageRequest& r) { r.WriteUShort(0xBEEF); }, {0xBE, 0xEF}},
        {"int", [](MessageRequest& r) { r.WriteInt(1); }, {0, 0, 0, 1}},
        {"negative int", [](MessageRequest& r) { r.WriteInt(-2147483647 - 1); }, {0x80, 0, 0, 0}},
        {"long", [](MessageRequest& r) { r.WriteLong(0x0102030405060708); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"negative long",
         [](MessageRequest& r) { r.WriteLong(-2); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"float", [](MessageRequest& r) { r.WriteFloat(1.0f); }, {0x3F, 0x80, 0, 0}},
        {"float fraction", [](MessageRequest& r) { r.WriteFloat(-0.15625f); }, {0xBE, 0x20, 0, 0}},
        {"double", [](MessageRequest& r) { r.WriteDouble(-2.5); }, {0xC0, 0x04, 0, 0, 0, 0, 0, 0}},
        {"double pi",
         [](MessageRequest& r) { r.WriteDouble(3.141592653589793); },
         {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}},
        {"bytes",
         [](MessageRequest& r) {
             r.WriteBytes(Bytes{0, 1, 0xFF});
         },
         {0, 1, 0xFF}},
        {"string", [](MessageRequest& r) { r.WriteString("é中"); }, {0xC3, 0xA9, 0xE4, 0xB8, 0xAD}},
        {"empty string", [](MessageRequest& r) { r.WriteString(""); }, {}},
    };
    // Every writer runs on both codecs, once behind existing content and once directly behind the
    // header, so the appended bytes may not depend on what precedes them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Standard::Request standard("cmd", "body");
        c.write(standard);
        EXPECT_EQ(standard.ToBytes(),
                  Concat({Field("cmd"), Int32(standard.GetRequestId()), Text("body"), c.bytes}));
        Cluster::Request cluster("cmd", "");
        c.write(cluster);
        EXPECT_EQ(cluster.ToBytes(), Concat({{1}, Field("cmd"), Int32(cluster.GetRequestId()), c.bytes}));
    }
}

// A request lacks a buffer if it was made without arguments or has been cleared. Writing, reading
// and flushing must then raise InvalidOperationError instead of starting a new message.
TEST(RequestTest, RequestWithoutBufferRefusesEveryWrite) {
    const std::function<void(MessageRequest&)> uses[] = {
        [](MessageRequest& r) { r.WriteByte(1); },     [](MessageRequest& r) { r.WriteShort(1); },
        [](MessageRequest& r) { r.WriteUShort(1); },   [](MessageRequest& r) { r.WriteInt(1); },
        [](MessageRequest& r) { r.WriteLong(1); },     [](MessageRequest& r) { r.WriteFloat(1); },
        [](MessageRequest& r) { r.WriteDouble(1); },   [](MessageRequest& r) { r.WriteBytes(Bytes{1}); },
        [](MessageRequest& r) { r.WriteString("x"); }, [](MessageRequest& r) { r.ToBytes(); },
        [](MessageRequest& r) { r.Flush(); },
    };
    Standard::Request emptyStandard;
    Cluster::Request emptyCluster;
    Cluster::Request cleared(5, 6, "bye", "now");
    const int clearedId = cleared.GetRequestId();
    // Flush is accepted while the buffer exists, so the later refusal comes from Clear alone.
    EXPECT_NO_THROW(cleared.Flush());
    cleared.Clear();
    cleared.Clear();  // a second clear is harmless
    // The casts give the list one element type, the shared base, which the compiler could not
    // deduce from two different classes.
    for (MessageRequest* request :
         {static_cast<MessageRequest*>(&emptyStandard), static_cast<MessageRequest*>(&emptyCluster),
          static_cast<MessageRequest*>(&cleared)}) {
        for (const auto& use : uses) EXPECT_THROW(use(*request), Engine::InvalidOperationError);
    }
    // Encode cannot supply the missing buffer, so a request made without arguments stays unusable.
    EXPECT_THROW(emptyStandard.Encode("a", "b"), Engine::InvalidOperationError);
    // Id and command are kept apart from the buffer and survive Clear, so a cleared request can
    // still be identified.
    EXPECT_EQ(cleared.GetRequestId(), clearedId);
    EXPECT_EQ(cleared.GetCommand(), "bye");
    EXPECT_EQ(emptyCluster.GetCommand(), "");
}

// Changing the returned bytes must not reach the request, and taking them must not end it: a later
// WriteInt still appends, giving 36 + 4 = 40 bytes.
TEST(RequestTest, ToBytesIsACopy) {
    Standard::Request request("a", "");
    Bytes first = request.ToBytes();
    first[0] = 'z';
    request.WriteInt(7);
    const Bytes second = request.ToBytes();
    EXPECT_EQ(second[0], 'a');
    EXPECT_EQ(second.size(), 40u);
}

}  // namespace
}  // namespace TesselFramework::Network
