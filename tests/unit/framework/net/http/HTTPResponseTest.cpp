/*
 * Checks how HTTPResponse exposes the bytes it holds, as text and as a file saved under the data
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/net/HTTPResponse.h"
#include "unit/framework/services/ServiceFixture.h"

namespace TesselFramework {
namespace {

class HTTPResponseTest : public ServiceFixture {
protected:
    // SaveResponseToFile takes a relative name; this is where the file must turn up.
    std::filesystem::path Saved(const std::string& name) const {
        return scratch / "data" / "StreamingAssets" / name;
    }
};

TEST_F(HTTPResponseTest, WithoutBytesThereIsNoTextAndNoFile) {
    HTTPResponse response;
    EXPECT_EQ(response.GetResponseText(), std::nullopt);
    response.SaveResponseToFile("none.bin");
    EXPECT_FALSE(std::filesystem::exists(Saved("none.bin")));
}

TEST_F(HTTPResponseTest, TheBytesAreTheTextAndTheSavedFile) {
    // The length is given because of the zero byte: 3 letters, 2 bytes for the accented one, the
    // zero and 0xFF make 7. Neither the zero nor the invalid UTF-8 may change the result.
    const std::string bytes("caf\xC3\xA9\0\xFF", 7);
    HTTPResponse response(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(response.GetResponseText(), bytes);
    for (int i = 0; i < 2; ++i) response.SaveResponseToFile("sub/kept.bin");  // the second replaces the first
    std::ifstream in(Saved("sub/kept.bin"), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, bytes);
}

}  // namespace
}  // namespace TesselFramework
