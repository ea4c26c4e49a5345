#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TesselFramework {

// Checks a server certificate for a web request, optionally pinned to one
// public key. Visible to scripts (publicKey as the PublicKey property).
class HTTPSCertificateHandler {
public:
    // `hostName` is the server the certificate must be issued to; the web
    // request that uses the handler sets it.
    explicit HTTPSCertificateHandler(std::string hostName = {}) : m_hostName(std::move(hostName)) {}
    virtual ~HTTPSCertificateHandler() = default;

    // The pinned key: the certificate's public key as uppercase hexadecimal
    // digits without separators. Null or empty: no pin.
    const std::string& PublicKey() const { return publicKey; }
    void SetPublicKey(std::string key) { publicKey = std::move(key); }
    const std::string& HostName() const { return m_hostName; }
    void SetHostName(std::string hostName) { m_hostName = std::move(hostName); }

    // `certificateData` is the server's DER certificate. It must chain to
    // a trusted authority (HttpSettings) and be issued to HostName(); with
    // a pin, its public key must also equal PublicKey() exactly. Without a
    // host name no certificate passes. An unreadable authority file raises
    // Engine::IoError.
    virtual bool ValidateCertificate(const std::vector<std::uint8_t>& certificateData);

    // The public key of a DER certificate as uppercase hexadecimal; empty
    // when the data is not a certificate.
    static std::string PublicKeyHex(const std::vector<std::uint8_t>& certificateData);

private:
    std::string publicKey;
    std::string m_hostName;
};

}  // namespace TesselFramework
