/*
 * Checks how Standard and Cluster responses are decoded from bytes, and how their content is
 * uncompressed, logged and printed. Messages are mostly assembled by hand with the WireBytes
 * helpers and passed through Decode, which also checks that the reader was drained. Both codecs
 * share a 32-byte command, a big-endian id and trailing content; Cluster puts one tag byte in
 * front. Compressed input comes from zlib itself and from a python3 child process, so the tests
 * need python3 on the path. The log tests attach a sink to the shared console and must detach it
 * before the fixture goes away.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "framework/log/Log.h"
#include "framework/net/BigEndianReader.h"
#include "framework/net/cluster/Request.h"
#include "framework/net/cluster/Response.h"
#include "framework/net/standard/Request.h"
#include "framework/net/standard/Response.h"
#include "tests/unit/framework/net/WireBytes.h"

namespace TesselFramework::Network {
namespace {

using namespace WireBytes;
using namespace std::string_literals;

// Lengths are signed 32-bit in the response constructors, which is why the rejection test below
// can also pass negative ones.
std::int32_t Len(const Bytes& message) {
    return static_cast<std::int32_t>(message.size());
}

// Treats the whole buffer as one message, so bytes left in the reader mean that the decoder
// consumed too few. The check is an EXPECT because gtest's ASSERT macros need a function returning
// void.
template <typename ResponseType>
ResponseType Decode(const Bytes& message) {
    BigEndianReader reader(message);
    ResponseType response(reader, Len(message));
    EXPECT_EQ(reader.Remaining(), 0u);
    return response;
}

TEST(ResponseTest, StandardFields) {
    // 32 command bytes, 4 id bytes and 11 content bytes make 47; the id bytes 01 02 03 04 must be
    // read high byte first.
    const Bytes message = Concat({Field("login"), {0x01, 0x02, 0x03, 0x04}, Text("{\"ok\":true}")});
    const auto response = Decode<Standard::Response>(message);
    EXPECT_EQ(response.GetCommand(), "login");
    EXPECT_EQ(response.GetRequestId(), 0x01020304);
    EXPECT_EQ(response.GetContent(), "{\"ok\":true}");

    // The id is signed: FF FF FF FE is -2. The message stops right after the id, which is valid
    // and means empty content.
    const auto negative = Decode<Standard::Response>(Concat({Field("x"), {0xFF, 0xFF, 0xFF, 0xFE}}));
    EXPECT_EQ(negative.GetRequestId(), -2);
    EXPECT_EQ(negative.GetContent(), "");
}

TEST(ResponseTest, ClusterTagIsIgnored) {
    // Tags from both ends of the byte range must give the same result, so decoding may not branch
    // on the tag.
    for (std::uint8_t tag : {0, 1, 5, 255}) {
        SCOPED_TRACE(int(tag));
        const auto response =
            Decode<Cluster::Response>(Concat({{tag}, Field("chat"), {0, 0, 0, 9}, Text("你好")}));
        EXPECT_EQ(response.GetCommand(), "chat");
        EXPECT_EQ(response.GetRequestId(), 9);
        EXPECT_EQ(response.GetContent(), "你好");
    }
    const auto empty = Decode<Cluster::Response>(Concat({{1}, Field("chat"), {0, 0, 0, 9}}));
    EXPECT_EQ(empty.GetContent(), "");
}

// Only NULs at the ends go; everything else in the field is the command.
TEST(ResponseTest, CommandFieldTrimsNulsAtBothEndsOnly) {
    // Rows with an inner NUL need the s suffix, since a plain literal would stop at that NUL. The
    // row of 32 'z' fills the field, so there is no NUL to mark its end and the width alone must
    // bound the command.
    const struct {
        Bytes field;
        std::string command;
    } cases[] = {
        {Field("login"), "login"}, {Concat({{0, 0}, Field("abc")}), "abc"},
        {Field("a\0b"s), "a\0b"s}, {Field(" a "), " a "},
        {Field(""), ""},           {Text(std::string(32, 'z')), std::string(32, 'z')},
        {Field("登录"), "登录"},
    };
    for (const auto& c : cases) {
        Bytes field = c.field;
        // Brings each row to the fixed width. The row with two leading NULs starts out as 2 + 32 =
        // 34 bytes and loses two padding bytes here; longer fields would shift the id.
        field.resize(32, 0);
        EXPECT_EQ(Decode<Standard::Response>(Concat({field, {0, 0, 0, 1}})).GetCommand(), c.command);
        EXPECT_EQ(Decode<Cluster::Response>(Concat({{1}, field, {0, 0, 0, 1}})).GetCommand(), c.command);
    }
}

// What a request encodes, a response of the same codec decodes (Cluster
// short form; the routed form has fields responses do not carry).
TEST(ResponseTest, RequestsRoundTrip) {
    // The width counts bytes, not characters: 29 'a' plus the three UTF-8 bytes of the last
    // character fill exactly 32, so nothing may be cut from the end.
    for (const std::string& command : {"a"s, std::string(32, 'q'), std::string(29, 'a') + "中"}) {
        Standard::Request standard(command, "payload é");
        const auto s = Decode<Standard::Response>(standard.ToBytes());
        EXPECT_EQ(s.GetCommand(), command);
        // The id is not chosen by the test, so the request's own value is what the decoded one is
        // compared with.
        EXPECT_EQ(s.GetRequestId(), standard.GetRequestId());
        EXPECT_EQ(s.GetContent(), "payload é");

        Cluster::Request cluster(command, "");
        // The integer becomes the content: 1 is written as 00 00 00 01 and comes back as a
        // four-byte string holding three NULs.
        cluster.WriteInt(1);
        const auto c = Decode<Cluster::Response>(cluster.ToBytes());
        EXPECT_EQ(c.GetCommand(), command);
        EXPECT_EQ(c.GetRequestId(), cluster.GetRequestId());
        EXPECT_EQ(c.GetContent(), "\0\0\0\1"s);
    }
}

TEST(ResponseTest, DecodingConsumesExactlyOneMessage) {
    const Bytes first = Concat({{1}, Field("one"), {0, 0, 0, 1}, Text("first")});
    const Bytes second = Concat({{1}, Field("two"), {0, 0, 0, 2}});
    // The parts are 42, 37 and 4 bytes long, so the reader must stand at 42 after the first
    // message and at 79 after the second. The second has no content; a decoder that read to the
    // end of the buffer would hand it "rest".
    const Bytes buffer = Concat({first, second, Text("rest")});
    BigEndianReader reader(buffer);
    const Cluster::Response a(reader, Len(first));
    EXPECT_EQ(reader.Position(), first.size());
    const Cluster::Response b(reader, Len(second));
    EXPECT_EQ(reader.Position(), first.size() + second.size());
    EXPECT_EQ(a.GetContent(), "first");
    EXPECT_EQ(b.GetCommand(), "two");
    EXPECT_EQ(b.GetContent(), "");
}

TEST(ResponseTest, LengthShorterThanTheHeaderIsRejectedBeforeReading) {
    // The buffer holds more than a full header for either codec, so a refusal can only come from
    // the length argument, not from running out of data.
    const Bytes buffer = Concat({{1}, Field("x"), {0, 0, 0, 1}, Text("more bytes of the next frame")});
    const struct {
        bool cluster;
        std::int32_t dataLen;
    } cases[] = {{false, 35}, {false, 0}, {false, -1}, {true, 36}, {true, 0}, {true, -100}};
    // The largest lengths are one below the header size: 35 against 32 + 4 for Standard, 36
    // against 1 + 32 + 4 for Cluster.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataLen);
        BigEndianReader reader(buffer);
        if (c.cluster) {
            EXPECT_THROW(Cluster::Response(reader, c.dataLen), Engine::ArgumentError);
        } else {
            EXPECT_THROW(Standard::Response(reader, c.dataLen), Engine::ArgumentError);
        }
        // An unmoved reader shows that the length was checked before the first field was taken.
        EXPECT_EQ(reader.Position(), 0u);
    }
}

TEST(ResponseTest, ReaderEndingEarly) {
    // Inside the header: an end-of-data error.
    for (std::size_t size : {0, 20, 35}) {
        // This is a complete 36-byte Standard header, of which the reader sees 0, 20 or 35 bytes:
        // nothing, part of the command, or an id lacking its last byte. The claimed length of 40
        // passes the length check, so the error has to come from the reader.
        const Bytes cut = Concat({Field("x"), {0, 0, 0, 1}});
        BigEndianReader reader{std::span<const std::uint8_t>(cut).first(size)};
        EXPECT_THROW(Standard::Response(reader, 40), Engine::IoError);
    }
    // Inside the content: the bytes that are there.
    const Bytes message = Concat({{1}, Field("x"), {0, 0, 0, 1}, Text("abc")});
    BigEndianReader reader(message);
    // A length of 100 promises 63 content bytes after the 37-byte header, but only three exist.
    // Short content is accepted, unlike a short header.
    EXPECT_EQ(Cluster::Response(reader, 100).GetContent(), "abc");
}

// --- Uncompressing -------------------------------------------------------

Bytes ZlibCompress(std::string_view text) {
    // The size goes in as the capacity, at its worst case, and comes back from compress as the
    // bytes really written; the resize below cuts off the unused tail.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
                       static_cast<uLong>(text.size())),
              Z_OK);
    out.resize(size);
    return out;
}

// Standard output of a Python program, binary-safe.
Bytes Python(const std::string& program) {
    // The shell sees the program inside double quotes, so it must not contain double quotes,
    // dollar signs or backticks. The callers below use single-quoted Python strings.
    const std::string command = "python3 -c \"" + program + "\"";
    // The deleter closes the pipe if the function is left early; a null pipe is never passed to
    // it.
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        ADD_FAILURE() << "cannot start python3";
        return {};
    }
    Bytes out;
    std::uint8_t buffer[4096];
    // fread returns 0 at the end of the data or on an error, and either one ends the loop.
    while (const std::size_t got = fread(buffer, 1, sizeof buffer, pipe.get()))
        out.insert(out.end(), buffer, buffer + got);
    // Releasing the pointer first means pclose runs once, here, where the exit status of the
    // program can be checked.
    EXPECT_EQ(pclose(pipe.release()), 0) << command;
    return out;
}

// Python writing zlib.compressobj(level, method, wbits) output of `expression`.
Bytes PythonCompress(const std::string& expression, int level, int wbits) {
    // The callers pass a wbits of 15, which gives a stream with the zlib header and checksum.
    return Python("import zlib,sys; c=zlib.compressobj(" + std::to_string(level) + ", zlib.DEFLATED, " +
                  std::to_string(wbits) + "); sys.stdout.buffer.write(c.compress(" + expression +
                  ")+c.flush())");
}

// Must stay in step with the Python expression in the "python level 1, long" row, which builds the
// same text. It begins with the numbers 0, 7919 and 5831, the last being 15838 % 10007, so
// neighbouring entries differ.
std::string LongText() {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "行" + std::to_string(i * 7919 % 10007) + ";";
    return text;
}

Cluster::Response ClusterWithContent(const Bytes& content, std::string_view command = "data") {
    // The id is fixed at 3, which the print test below relies on.
    return Decode<Cluster::Response>(Concat({{1}, Field(command), {0, 0, 0, 3}, content}));
}

TEST(ResponseTest, UncompressesZlibStreams) {
    const std::string longText = LongText();
    // Stops the test if the text is 16384 bytes or less, since the rows using it are meant to need
    // more than one pass of the output buffer.
    ASSERT_GT(longText.size(), 8u * 2048u);
    const struct {
        const char* name;
        Bytes content;
        std::string text;
    } cases[] = {
        {"zlib compress()", ZlibCompress("{\"name\":\"张三\",\"level\":12}"),
         "{\"name\":\"张三\",\"level\":12}"},
        {"zlib compress(), many work buffers", ZlibCompress(longText), longText},
        {"zlib compress(), empty text", ZlibCompress(""), ""},
        {"python level 9", PythonCompress("'张三 level 12'.encode()", 9, 15), "张三 level 12"},
        {"python level 1, long",
         PythonCompress("''.join('行%d;' % (i*7919%10007) for i in range(3000)).encode()", 1, 15), longText},
        {"trailing bytes after the stream", Concat({ZlibCompress("end"), Text("garbage")}), "end"},
    };
    // Each row goes through both codecs and must give the same text. In the last row the stream's
    // own end decides where the text stops, so the bytes after it are ignored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClusterWithContent(c.content).GetUnCompressContent(), c.text);
        EXPECT_EQ(
            Decode<Standard::Response>(Concat({Field("d"), {0, 0, 0, 1}, c.content})).GetUnCompressContent(),
            c.text);
    }
}

// A fresh logger echoing to the console, whose lines are captured.
class ResponseLogTest : public ::testing::Test {
protected:
    struct Line {
        Engine::LogType type;
        std::string text;
    };
    void SetUp() override {
        // The logger is reset before the sink is added and again after it is removed, so no test
        // inherits another's logger state.
        Log::ResetForNewEngine();
        // The callback captures this fixture, so the handle has to be kept and the sink removed in
        // TearDown, before the fixture is destroyed.
        m_sink = Engine::Console::Instance().AddSink(
            [this](Engine::LogType type, const std::string& text, const std::string&) {
                lines.push_back({type, text});
            });
    }
    void TearDown() override {
        Engine::Console::Instance().Remove(m_sink);
        Log::ResetForNewEngine();
    }
    std::vector<Line> lines;

private:
    Engine::Console::Handle m_sink = 0;
};

// Each failure gives "" and one ERROR line naming the command, the payload in
// base64 and the zlib failure.
TEST_F(ResponseLogTest, UncompressFailuresLogAndGiveEmptyText) {
    // The offsets follow from where zlib gives up: 2 once both header bytes are read, 6 after the
    // header and a four-byte dictionary id, 13 after the last checksum byte. Where data is missing
    // the offset is the whole input, 0 or 9 bytes.
    const struct {
        const char* name;
        Bytes content;
        const char* base64;
        const char* failure;
        const char* result;
        const char* offset;  // input bytes consumed when the failure was found
    } cases[] = {
        {"empty", {}, "", "the data ends before the zlib stream does", "Z_BUF_ERROR", "0"},
        {"raw deflate", {0x4b, 0x04, 0x00}, "SwQA", "incorrect header check", "Z_DATA_ERROR", "2"},
        {"gzip",
         {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xcb,
          0xc8, 0x04, 0x00, 0xac, 0x2a, 0x93, 0xd8, 0x02, 0x00, 0x00, 0x00},
         "H4sIAAAAAAAAA8vIBACsKpPYAgAAAA==",
         "incorrect header check",
         "Z_DATA_ERROR",
         "2"},
        {"no checksum",
         {0x78, 0x9c, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x07, 0x00},
         "eJzLSM3JyQcA",
         "the data ends before the zlib stream does",
         "Z_BUF_ERROR",
         "9"},
        {"wrong checksum",
         {0x78, 0x9c, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x07, 0x00, 0x06, 0x2c, 0x02, 0x14},
         "eJzLSM3JyQcABiwCFA==",
         "incorrect data check",
         "Z_DATA_ERROR",
         "13"},
        {"preset dictionary",
         {0x78, 0xbb, 0x06, 0x2c, 0x02, 0x15, 0xcb, 0x00, 0x11, 0x00, 0x06, 0x2c, 0x02, 0x15},
         "eLsGLAIVywARAAYsAhU=",
         "need dictionary",
         "Z_NEED_DICT",
         "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of the previous row, so the count of one below belongs to this row
        // alone.
        lines.clear();
        EXPECT_EQ(ClusterWithContent(c.content, "登录").GetUnCompressContent(), "");
        // Fatal, because the next checks index the first line.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].type, Engine::LogType::Error);
        EXPECT_EQ(lines[0].text, "uncompress error, command:登录, content:"s + c.base64 +
                                     "\n#1: zlib inflate failed: " + c.failure +
                                     "\n\n    Data: \n\tzlibResult: " + c.result +
                                     "\n\tinputOffset: " + c.offset);
    }
    lines.clear();
    EXPECT_EQ(Decode<Standard::Response>(Concat({Field("s"), {0, 0, 0, 1}, {0x4b, 0x04, 0x00}}))
                  .GetUnCompressContent(),
              "");
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(lines[0].text.rfind("uncompress error, command:s, content:SwQA\n", 0), 0u);
}

TEST_F(ResponseLogTest, PrintWritesFiveInfoLines) {
    const auto response = ClusterWithContent(ZlibCompress("x"), "chat");
    response.Print();
    // Print writes the content as received, still compressed, so the expected line is built from
    // GetContent and not from the text "x".
    const std::string compressed = response.GetContent();
    ASSERT_EQ(lines.size(), 5u);
    for (const Line& line : lines) EXPECT_EQ(line.type, Engine::LogType::Log);
    EXPECT_EQ(lines[0].text, "-------Print Reponse Start-----------------");
    EXPECT_EQ(lines[1].text, "requestId:3");
    EXPECT_EQ(lines[2].text, "command:chat");
    EXPECT_EQ(lines[3].text, "content:" + compressed);
    EXPECT_EQ(lines[4].text, "-------Print Reponse End-------------------");
}

}  // namespace
}  // namespace TesselFramework::Network
