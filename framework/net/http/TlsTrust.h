#pragma once
#include <openssl/x509_vfy.h>

#include <string>

namespace TesselFramework::Http {

// The certificate checks shared by every TLS client of the framework.
class TlsTrust {
public:
    // Loads the trusted authorities into `store`: HttpSettings' CA file when
    // one is set, else the system's. Raises Engine::IoError when the file
    // cannot be read.
    static void LoadAuthorities(X509_STORE* store);
    // Makes verification require a certificate issued to `host`, a DNS name
    // or an IP address (brackets around IPv6 addresses allowed).
    static void ExpectHost(X509_VERIFY_PARAM* param, const std::string& host);
    // Whether `host` is an IP address rather than a name.
    static bool IsIpAddress(const std::string& host);
    // `fallback`, followed by the text of OpenSSL's queued errors, which are emptied.
    static std::string TakeErrors(const std::string& fallback);
};

}  // namespace TesselFramework::Http
