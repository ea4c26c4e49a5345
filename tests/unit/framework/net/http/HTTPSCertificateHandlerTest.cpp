/*
 * Checks certificate validation without any connection, by passing DER bytes straight to
 * HTTPSCertificateHandler. The test authority is trusted through a static setting before each test
 * and reset afterwards, since that setting outlives the fixture.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "framework/net/HTTPSCertificateHandler.h"
#include "framework/net/http/HttpSettings.h"
#include "tests/unit/framework/net/peers/TestCertificates.h"

namespace TesselFramework {
namespace {

class HTTPSCertificateHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { Http::HttpSettings::SetTrustedCaFile(certs.CaFile()); }
    void TearDown() override { Http::HttpSettings::SetTrustedCaFile(""); }
    const TestCertificates& certs = TestCertificates::Get();
};

struct Check {
    const char* name;
    std::string certificate;
    std::string host;
    std::string pin;
    bool valid;
};

TEST_F(HTTPSCertificateHandlerTest, ChainHostAndPinnedKeyAreAllChecked) {
    const std::string key = certs.ServerPublicKeyHex();
    std::string lower = key;
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The second certificate passes for its own host, so the failures around it come from a host
    // or key that does not match. The key comparison is case-sensitive: the same key in lower case
    // is refused.
    const std::vector<Check> table = {
        {"issued to the address", "server", "127.0.0.1", "", true},
        {"issued to the name", "server", "tessel.test", "", true},
        {"another host", "server", "other.test", "", false},
        {"the other certificate's host", "wrong", "other.test", "", true},
        {"pinned key matches", "server", "tessel.test", key, true},
        {"pinned key in lower case", "server", "tessel.test", lower, false},
        {"pinned key of another certificate", "wrong", "other.test", key, false},
        {"no host to check", "server", "", "", false},
    };
    for (const Check& row : table) {
        HTTPSCertificateHandler handler(row.host);
        handler.SetPublicKey(row.pin);
        EXPECT_EQ(handler.ValidateCertificate(certs.Der(row.certificate)), row.valid) << row.name;
    }
}

TEST_F(HTTPSCertificateHandlerTest, ThePublicKeyIsUppercaseHexadecimal) {
    EXPECT_EQ(HTTPSCertificateHandler::PublicKeyHex(certs.Der("server")), certs.ServerPublicKeyHex());
    // Three bytes that are no certificate give an empty key, and validation below answers false
    // instead of throwing.
    EXPECT_EQ(HTTPSCertificateHandler::PublicKeyHex({1, 2, 3}), "");
    HTTPSCertificateHandler handler("tessel.test");
    EXPECT_FALSE(handler.ValidateCertificate({1, 2, 3}));
}

TEST_F(HTTPSCertificateHandlerTest, AnAuthorityThatIsNotTrustedFails) {
    Http::HttpSettings::SetTrustedCaFile("");  // the system's authorities only
    HTTPSCertificateHandler handler("tessel.test");
    // The same certificate and host pass in the table above, so the missing authority is what
    // makes this fail.
    EXPECT_FALSE(handler.ValidateCertificate(certs.Der("server")));
}

}  // namespace
}  // namespace TesselFramework
