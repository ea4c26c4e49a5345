/*
 * Checks CodecUtil against independent tools: AES-128-ECB encryption and the MD5 and SHA-1 digests
 * against the openssl command, and the seeded base key against a Python script in the source tree.
 * Inputs are written to a scratch folder, a shell command processes them, and its output is
 * compared with the result of CodecUtil. Other tests fix the error type for bad ciphertext and
 * unreadable files. Running them needs a POSIX shell, openssl, python3 and the TESSEL_SOURCE_DIR
 * environment variable.
 */
#include "framework/io/CodecUtil.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Errors.h"

namespace TesselFramework {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Standard output of a shell command; the test fails when the command does.
std::string RunShell(const std::string& command) {
    // The smart pointer closes the pipe if an exception leaves the function early. On the normal
    // path release() hands it over, so pclose runs exactly once and its exit status can be
    // checked.
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        ADD_FAILURE() << "cannot start: " << command;
        return {};
    }
    std::string output;
    char buffer[4096];
    while (const std::size_t got = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, got);
    const int status = pclose(pipe.release());
    EXPECT_EQ(status, 0) << command;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

// Writes two lower-case digits per byte, high half first, so 0xe4 becomes "e4". This is the form
// that openssl expects after -K.
std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string hex;
    for (std::uint8_t b : bytes) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A scratch folder per test, removed afterwards.
class CodecUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterized tests contain slashes, which would otherwise turn into nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id and the test name keep test runs that happen at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path() / ("tessel-codec-" + std::to_string(getpid()) + "-" + name);
        // A crashed run may have left a folder of the same name, since process ids are reused.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string WriteFile(const std::string& name, std::string_view content) {
        const fs::path path = m_dir / name;
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before a shell command reads it. Binary mode keeps the bytes unchanged.
        std::ofstream(path, std::ios::binary)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
        return path.string();
    }

    // What `openssl enc -aes-128-ecb` makes of `data` under the raw key bytes, in base64.
    std::string OpensslEncrypt(std::string_view data, const std::string& keyHex) {
        const std::string in = WriteFile("plain.bin", data);
        // With -K the key bytes are used as given, without a password or salt. The -a and -A
        // options produce base64 on a single line, which can be compared directly.
        return RunShell("openssl enc -aes-128-ecb -K " + keyHex + " -a -A -in '" + in + "'");
    }

    std::string OpensslDigest(const char* algorithm, const std::string& file) {
        // The -binary option passes on the raw digest instead of hex text, because CodecUtil
        // returns its digests as base64 of the raw bytes.
        return RunShell(std::string("openssl dgst -") + algorithm + " -binary '" + file +
                        "' | openssl base64 -A");
    }

    fs::path m_dir;
};

// A key is padded with spaces or cut to 16 bytes, then each byte is optionally shifted left by its
// index modulo 8, dropping overflow. For "abc", 0x62 << 1 is 0xc4, 0x63 << 2 is 0x18c and leaves
// 0x8c, and the space at index 3 becomes 0x00. At index 8 the shift is 0 again, so that space
// stays 0x20. The cut counts bytes, not characters: a three-byte character at index 15 keeps only
// its first byte, 0xe4.
struct KeyCase {
    const char* key;
    bool shift;
    const char* keyHex;
};

// Expected key bytes written out by hand from the padding, cut and shift rules.
const KeyCase kKeyCases[] = {
    {"abc", false, "61626320202020202020202020202020"},
    {"abc", true, "61c48c00000000002040800000000000"},
    {"AAAAAAAAAAAAAAAA", true, "41820408102040804182040810204080"},
    {"abcdefghijklmnopqrst", false, "6162636465666768696a6b6c6d6e6f70"},
    {"abcdefghijklmno中", false, "6162636465666768696a6b6c6d6e6fe4"},
    {"", false, "20202020202020202020202020202020"},
};

const char* const kPlainTexts[] = {"", "hello", "中文 text that spans more than two AES blocks."};

TEST_F(CodecUtilTest, CiphertextMatchesOpensslForPreparedKey) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string("key '") + c.key + "' shift " + (c.shift ? "on" : "off"));
        // The prepared key is checked on its own first, which tells a key mistake from a cipher
        // mistake when the comparisons below fail.
        EXPECT_EQ(Hex(CodecUtil::PrepareKey(c.key, c.shift)), c.keyHex);
        for (const char* text : kPlainTexts) {
            SCOPED_TRACE(std::string("text '") + text + "'");
            const std::string expected = OpensslEncrypt(text, c.keyHex);
            EXPECT_EQ(CodecUtil::AESEncrypt(text, c.key, c.shift), expected);
            // Decrypts what openssl produced rather than CodecUtil's own output, so matching
            // mistakes in both directions cannot cancel out.
            EXPECT_EQ(CodecUtil::AESDecrypt(expected, c.key, c.shift), text);
        }
    }
}

TEST_F(CodecUtilTest, EmptyTextEncryptsToOnePaddingBlock) {
    const std::string encrypted = CodecUtil::AESEncrypt("", "k");
    // Padding is added even when there is no text, which makes one block of 16 bytes, or 24
    // characters in base64.
    EXPECT_EQ(encrypted.size(), 24u);
    EXPECT_EQ(CodecUtil::AESDecrypt(encrypted, "k"), "");
}

TEST_F(CodecUtilTest, TwoArgumentFormsShiftTheKey) {
    const std::string text = "payload 数据";
    // Leaving out the third argument must mean shift on. Changing that default would make text
    // encrypted by existing two-argument callers unreadable to them.
    EXPECT_EQ(CodecUtil::AESEncrypt(text, "secret"), CodecUtil::AESEncrypt(text, "secret", true));
    EXPECT_NE(CodecUtil::AESEncrypt(text, "secret"), CodecUtil::AESEncrypt(text, "secret", false));
    EXPECT_EQ(CodecUtil::AESDecrypt(CodecUtil::AESEncrypt(text, "secret", true), "secret"), text);
}

TEST_F(CodecUtilTest, ByteDecryptionReturnsExactPlaintext) {
    // The s suffix builds the string with its full length. A plain literal would end at the
    // embedded zero byte and never test it.
    const std::string text = "binary\0payload of 23 b"s;
    const std::string in = WriteFile("plain.bin", text);
    const std::string out = (m_dir / "cipher.bin").string();
    // Without -a the output is raw bytes, the input that the byte overload takes.
    RunShell("openssl enc -aes-128-ecb -K " + Hex(CodecUtil::PrepareKey("bytes-key", true)) + " -in '" + in +
             "' -out '" + out + "'");
    std::ifstream stream(out, std::ios::binary);
    const std::vector<std::uint8_t> cipher{std::istreambuf_iterator<char>(stream), {}};
    // The text is longer than one block and shorter than two, so padding brings it to 32 bytes.
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(CodecUtil::AESDecrypt(cipher, "bytes-key", true), Bytes(text));
}

TEST_F(CodecUtilTest, BadCiphertextRaisesToCaller) {
    const std::string good = CodecUtil::AESEncrypt("secret message", "key-one", true);
    struct Case {
        const char* name;
        std::string data;
        std::string key;
        bool shift;
        // Tells the two stages apart: true when decoding the base64 fails, false when the decoded
        // bytes cannot be decrypted.
        bool formatError;
    };
    // "QUJD" is valid base64 but holds only three bytes, not a multiple of 16, so it gets past
    // decoding and fails in the cipher. A wrong key or shift shows only as bad padding after
    // decryption. Other texts or keys could end in valid padding by chance, so changing these
    // values can change the outcome.
    const Case cases[] = {
        {"non-base64 character", "not*base64", "key-one", true, true},
        {"base64 without its padding", good.substr(0, good.size() - 1), "key-one", true, true},
        {"three padding characters", "Q===", "key-one", true, true},
        {"wrong key", good, "key-two", true, false},
        {"wrong shift", good, "key-one", false, false},
        {"not a whole block", "QUJD", "key-one", true, false},
        {"no block at all", "", "key-one", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.formatError)
            EXPECT_THROW(CodecUtil::AESDecrypt(c.data, c.key, c.shift), Engine::FormatError);
        else
            EXPECT_THROW(CodecUtil::AESDecrypt(c.data, c.key, c.shift), Engine::ArgumentError);
    }
    // One byte short of a block. This overload takes bytes and has no base64 stage, so only
    // ArgumentError fits.
    const std::vector<std::uint8_t> truncated(15, 0x41);
    EXPECT_THROW(CodecUtil::AESDecrypt(truncated, "key-one", true), Engine::ArgumentError);
}

TEST_F(CodecUtilTest, TextDigestsMatchOpenssl) {
    for (const char* text : {"", "abc", "中文", "The quick brown fox jumps over the lazy dog"}) {
        SCOPED_TRACE(text);
        const std::string file = WriteFile("text.bin", text);
        const std::string md5 = CodecUtil::md5(text);
        const std::string sha1 = CodecUtil::sha1(text);
        EXPECT_EQ(md5, OpensslDigest("md5", file));
        EXPECT_EQ(sha1, OpensslDigest("sha1", file));
        // An MD5 digest has 16 bytes, five groups of three and one left over, hence 24 characters
        // ending in "==". The 20 bytes of SHA-1 leave two over, hence 28 characters and a single
        // '='.
        EXPECT_EQ(md5.size(), 24u);
        EXPECT_EQ(md5.substr(22), "==");
        EXPECT_EQ(sha1.size(), 28u);
        EXPECT_EQ(sha1.back(), '=');
    }
}

TEST_F(CodecUtilTest, FileDigestsMatchOpenssl) {
    // The fixed seed gives the same content on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    // The extra 17 bytes keep the length off a multiple of the 64-byte hash block, so the end of
    // the file is a partial block.
    std::string large(3 * 1024 * 1024 + 17, '\0');
    for (char& c : large) c = static_cast<char>(random());
    for (const auto& [name, content] :
         {std::pair<std::string, std::string>{"empty.bin", ""}, {"large.bin", large}}) {
        SCOPED_TRACE(name);
        const std::string file = WriteFile(name, content);
        EXPECT_EQ(CodecUtil::md5file(file), OpensslDigest("md5", file));
        EXPECT_EQ(CodecUtil::sha1file(file), OpensslDigest("sha1", file));
    }
}

TEST_F(CodecUtilTest, FileDigestFailuresCarryOperationPrefix) {
    // A folder exists but has no content to read, so it must fail in the same way as a missing
    // file.
    const std::string paths[] = {(m_dir / "missing.bin").string(), m_dir.string()};
    for (const std::string& path : paths) {
        for (const auto& [prefix, digest] : {std::pair{"md5file() fail, error:", &CodecUtil::md5file},
                                             std::pair{"sha1file() fail, error:", &CodecUtil::sha1file}}) {
            SCOPED_TRACE(std::string(prefix) + " " + path);
            try {
                digest(path);
                // Reached only if the digest returns normally, which would otherwise let the test
                // pass without checking anything.
                ADD_FAILURE() << "no error raised";
            } catch (const Engine::IoError& error) {
                const std::string message = error.what();
                ASSERT_EQ(message.rfind(prefix, 0), 0u) << message;
                ASSERT_NE(error.InnerException(), nullptr);
                // The message is exactly the prefix followed by the inner error's text, so the
                // original cause stays readable and still names the path.
                EXPECT_EQ(message.substr(std::string_view(prefix).size()), error.InnerException()->what());
                EXPECT_NE(message.find(path), std::string::npos) << message;
            }
        }
    }
}

TEST_F(CodecUtilTest, BaseKeyMatchesReferenceTool) {
    // Zero, negative values and both ends of the 32-bit range are included because the script and
    // the C++ code must agree on sign and overflow.
    const std::int32_t seeds[] = {20161, 0, 1, -1, 123456789, INT32_MIN, INT32_MAX};
    std::string arguments;
    for (std::int32_t seed : seeds) arguments += " " + std::to_string(seed);
    const char* sourceDir = std::getenv("TESSEL_SOURCE_DIR");
    // Stops the test here, because building the command below from a null pointer would be
    // undefined behaviour.
    ASSERT_NE(sourceDir, nullptr);
    const std::string lines =
        RunShell(std::string("python3 '") + sourceDir + "/scripts/lua-aes-key.py'" + arguments);

    std::string expected;
    for (std::int32_t seed : seeds) {
        const std::string key = CodecUtil::getBaseKey(seed);
        // The same seed must give the same key on each call, so no state may carry over between
        // calls.
        EXPECT_EQ(key, CodecUtil::getBaseKey(seed));
        ASSERT_EQ(key.size(), 16u);
        for (char c : key)
            EXPECT_NE(std::find(CodecUtil::WORDS.begin(), CodecUtil::WORDS.end(), std::string_view(&c, 1)),
                      CodecUtil::WORDS.end());
        // Keys are joined by line breaks with none at the end, matching the script's one key per
        // line after RunShell has trimmed its output.
        expected += (expected.empty() ? "" : "\n") + key;
    }
    EXPECT_EQ(lines, expected);

    // The tool must carry the same table, entries never drawn above included.
    std::string words;
    for (std::string_view w : CodecUtil::WORDS) words += w;
    // grep looks for this exact text as a whole line and prints nothing. If the line is absent it
    // exits with a nonzero status, which RunShell reports as a test failure.
    RunShell("grep -qxF 'WORDS = \"" + words + "\"' '" + sourceDir + "/scripts/lua-aes-key.py'");
}

}  // namespace
}  // namespace TesselFramework
