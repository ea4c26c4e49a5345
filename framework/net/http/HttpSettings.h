#pragma once
#include <string>

namespace TesselFramework::Http {

// Process-wide settings of the HTTP tasks, readable from any thread.
class HttpSettings {
public:
    static constexpr int kDefaultTlsPort = 443;

    // A PEM file of the certificate authorities that HTTPS servers must
    // chain to. Empty (the default): the system's trusted authorities.
    static std::string TrustedCaFile();
    static void SetTrustedCaFile(std::string path);

    // The port RunHttpsProxy connects to; 443 unless changed (tests use
    // servers on ephemeral ports).
    static int TlsPort();
    static void SetTlsPort(int port);
};

}  // namespace TesselFramework::Http
