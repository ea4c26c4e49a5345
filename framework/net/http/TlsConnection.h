#pragma once
#include <openssl/ssl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace TesselFramework::Http {

struct TlsSocket;

// A TLS client connection over TCP, on the calling thread. The server's
// certificate must chain to a trusted authority (TlsTrust) and be issued
// to the server name, which is also sent for name-based hosting. Failures
// raise Engine::IoError with a readable reason.
class TlsConnection {
public:
    // Connects to `host`:`port` and completes the handshake. `timeoutMs`
    // bounds the connect and every read and write (0 or less: no limit).
    TlsConnection(const std::string& host, int port, const std::string& serverName, int timeoutMs);
    ~TlsConnection();
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    void WriteAll(std::string_view data);
    // Up to `size` bytes; 0 once the server has ended the stream.
    std::size_t Read(char* buffer, std::size_t size);

private:
    [[noreturn]] void Fail(const std::string& what, int result) const;

    std::unique_ptr<TlsSocket> m_socket;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> m_context{nullptr, SSL_CTX_free};
    std::unique_ptr<SSL, decltype(&SSL_free)> m_ssl{nullptr, SSL_free};
};

}  // namespace TesselFramework::Http
