/*
 * Opens a TCP connection, runs a verified TLS handshake over it and then moves bytes through
 * OpenSSL. The constructor does all the setup, so an object that exists has finished its
 * handshake. OpenSSL reaches the socket through a custom BIO whose callbacks leave the last system
 * error in TlsSocket. Read and Fail combine that value with OpenSSL's own result to tell a
 * timeout, a closed connection and a protocol error apart.
 */
#include "framework/net/http/TlsConnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "engine/core/Errors.h"
#include "framework/net/http/HttpUrl.h"
#include "framework/net/http/TlsTrust.h"

namespace TesselFramework::Http {

// The connected socket, and the last system error of its reads and writes.
struct TlsSocket {
    explicit TlsSocket(int descriptor) : fd(descriptor) {}
    ~TlsSocket() { ::close(fd); }
    TlsSocket(const TlsSocket&) = delete;
    TlsSocket& operator=(const TlsSocket&) = delete;

    int fd;
    int lastErrno = 0;
};

namespace {

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

// A blocking socket whose SO_RCVTIMEO or SO_SNDTIMEO runs out reports EAGAIN or EWOULDBLOCK, while
// AwaitConnect reports ETIMEDOUT; all of them count as a timeout.
bool TimedOut(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == ETIMEDOUT;
}

// Socket reads and writes for OpenSSL that never raise SIGPIPE.
int BioWrite(BIO* bio, const char* data, int size) {
    auto* socket = static_cast<TlsSocket*>(BIO_get_data(bio));
    ssize_t sent;
    do {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; without it the
        // signal could end the process.
        sent = ::send(socket->fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    // Saved at once because later calls may change errno; 0 marks a call that did not fail.
    socket->lastErrno = sent < 0 ? errno : 0;
    return static_cast<int>(sent);
}

int BioRead(BIO* bio, char* buffer, int size) {
    auto* socket = static_cast<TlsSocket*>(BIO_get_data(bio));
    ssize_t received;
    do {
        received = ::recv(socket->fd, buffer, static_cast<size_t>(size), 0);
    } while (received < 0 && errno == EINTR);
    // An orderly end of the stream returns 0 bytes and leaves 0 here, which is how Read tells it
    // from a system error.
    socket->lastErrno = received < 0 ? errno : 0;
    return static_cast<int>(received);
}

// Writes go straight to the socket, so a flush has nothing to do but must report success; other
// commands answer 0.
long BioControl(BIO*, int command, long, void*) {
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

int BioCreate(BIO* bio) {
    // A new BIO counts as uninitialised, and OpenSSL refuses to read or write through it until
    // this flag is set.
    BIO_set_init(bio, 1);
    return 1;
}

const BIO_METHOD* SocketMethod() {
    // Built on first use and kept for the life of the process; initialisation of a local static is
    // thread-safe, and if it throws, the next call tries again.
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "tessel socket");
        if (!m || !BIO_meth_set_write(m, BioWrite) || !BIO_meth_set_read(m, BioRead) ||
            !BIO_meth_set_ctrl(m, BioControl) || !BIO_meth_set_create(m, BioCreate))
            throw Engine::IoError(TlsTrust::TakeErrors("cannot make the socket BIO"));
        return m;
    }();
    return method;
}

std::string Endpoint(const std::string& host, int port) {
    return host + ":" + std::to_string(port);
}

// Waits for a non-blocking connect; the system error, ETIMEDOUT after `timeoutMs`.
int AwaitConnect(int fd, int timeoutMs) {
    pollfd p{fd, POLLOUT, 0};
    int ready;
    do {
        // poll takes a negative timeout as no limit, whereas 0 would return at once.
        ready = ::poll(&p, 1, timeoutMs > 0 ? timeoutMs : -1);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) return ETIMEDOUT;
    if (ready < 0) return errno;
    int error = 0;
    socklen_t length = sizeof error;
    // The socket also becomes ready when the connect has failed, so the outcome has to be read
    // from SO_ERROR.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

void SetTimeouts(int fd, int timeoutMs) {
    if (timeoutMs <= 0) return;
    // 1500 ms becomes 1 second and 500000 microseconds.
    timeval limit{timeoutMs / 1000, static_cast<suseconds_t>(timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// Tries the resolved addresses in order and returns the first descriptor that connects, which the
// caller then owns. When none connects, the error raised describes the last attempt: a refusal
// followed by a timeout reads "Timeout".
int ConnectTcp(const std::string& host, int port, int timeoutMs) {
    std::string name = host;
    // The resolver expects an IPv6 address without URL brackets, so "[::1]" is looked up as "::1".
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    if (IsInvalidDomain(name)) throw Engine::IoError("No such host is known: " + host);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int rc = ::getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found); rc != 0)
        throw Engine::IoError("No such host is known: " + host + " (" + gai_strerror(rc) + ")");
    AddressList addresses(found, freeaddrinfo);
    int lastError = 0;
    for (addrinfo* a = addresses.get(); a; a = a->ai_next) {
        // Non-blocking only for the connect, so that poll can limit the wait.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        int error = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) error = AwaitConnect(fd, timeoutMs);
        if (error == 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            // Blocking mode was restored just above because these limits apply to blocking calls;
            // a socket left non-blocking would fail with EAGAIN whenever no data was ready.
            SetTimeouts(fd, timeoutMs);
            return fd;
        }
        lastError = error;
        ::close(fd);
    }
    const std::string reason = TimedOut(lastError) ? "Timeout" : std::strerror(lastError);
    throw Engine::IoError("cannot connect to " + Endpoint(host, port) + ": " + reason);
}

}  // namespace

TlsConnection::TlsConnection(const std::string& host, int port, const std::string& serverName, int timeoutMs)
    : m_socket(std::make_unique<TlsSocket>(ConnectTcp(host, port, timeoutMs))) {
    m_context.reset(SSL_CTX_new(TLS_client_method()));
    if (!m_context) throw Engine::IoError(TlsTrust::TakeErrors("cannot start TLS"));
    // The protocol, option and verification settings come before SSL_new, since the SSL object
    // copies them when it is created.
    SSL_CTX_set_min_proto_version(m_context.get(), TLS1_2_VERSION);
    // A server that closes without a TLS goodbye ends the stream like one that says it.
    SSL_CTX_set_options(m_context.get(), SSL_OP_IGNORE_UNEXPECTED_EOF);
    SSL_CTX_set_verify(m_context.get(), SSL_VERIFY_PEER, nullptr);
    TlsTrust::LoadAuthorities(SSL_CTX_get_cert_store(m_context.get()));

    m_ssl.reset(SSL_new(m_context.get()));
    if (!m_ssl) throw Engine::IoError(TlsTrust::TakeErrors("cannot start TLS"));
    // The server name extension carries DNS names only, so an IP address is left out of it but is
    // still checked against the certificate below.
    if (!TlsTrust::IsIpAddress(serverName)) SSL_set_tlsext_host_name(m_ssl.get(), serverName.c_str());
    TlsTrust::ExpectHost(SSL_get0_param(m_ssl.get()), serverName);
    BIO* bio = BIO_new(SocketMethod());
    if (!bio) throw Engine::IoError(TlsTrust::TakeErrors("cannot start TLS"));
    // The BIO only borrows the socket. m_socket is declared before m_ssl and so is destroyed after
    // it, which keeps this pointer valid as long as OpenSSL can use it.
    BIO_set_data(bio, m_socket.get());
    // One BIO serves both directions, and the SSL object takes over its single reference, so it is
    // not freed here.
    SSL_set_bio(m_ssl.get(), bio, bio);
    if (const int result = SSL_connect(m_ssl.get()); result != 1) {
        // A rejected certificate is looked for first because its reason, such as an expired date,
        // says more than the general handshake error.
        const long verified = SSL_get_verify_result(m_ssl.get());
        if (verified != X509_V_OK) {
            ERR_clear_error();
            throw Engine::IoError("The remote certificate is invalid: " +
                                  std::string(X509_verify_cert_error_string(verified)));
        }
        Fail("TLS handshake with " + Endpoint(host, port) + " failed", result);
    }
}

TlsConnection::~TlsConnection() {
    // Sends the closing alert without waiting for the server's; OpenSSL does not allow a shutdown
    // before the handshake is finished.
    if (m_ssl && SSL_is_init_finished(m_ssl.get())) SSL_shutdown(m_ssl.get());
    // The error queue belongs to the thread, so leftovers could distort SSL_get_error for another
    // connection.
    ERR_clear_error();
}

void TlsConnection::WriteAll(std::string_view data) {
    while (!data.empty()) {
        // SSL_write takes an int length, so larger data goes out in pieces of at most INT_MAX
        // bytes.
        const int chunk = static_cast<int>(std::min<size_t>(data.size(), INT_MAX));
        const int written = SSL_write(m_ssl.get(), data.data(), chunk);
        if (written <= 0) Fail("TLS write failed", written);
        data.remove_prefix(static_cast<size_t>(written));
    }
}

std::size_t TlsConnection::Read(char* buffer, std::size_t size) {
    const int chunk = static_cast<int>(std::min<size_t>(size, INT_MAX));
    const int read = SSL_read(m_ssl.get(), buffer, chunk);
    if (read > 0) return static_cast<size_t>(read);
    const int error = SSL_get_error(m_ssl.get(), read);
    // The stream has ended either by a TLS closing alert or by the TCP connection closing with no
    // system error; both give the caller 0.
    if (error == SSL_ERROR_ZERO_RETURN || (error == SSL_ERROR_SYSCALL && m_socket->lastErrno == 0)) {
        ERR_clear_error();
        return 0;
    }
    Fail("TLS read failed", read);
}

void TlsConnection::Fail(const std::string& what, int result) const {
    // This must come before TakeErrors, because SSL_get_error inspects the queue that TakeErrors
    // empties.
    const int error = SSL_get_error(m_ssl.get(), result);
    const int system = m_socket->lastErrno;
    // A timeout replaces OpenSSL's text, giving for example "TLS read failed: Timeout".
    if (TimedOut(system)) {
        ERR_clear_error();
        throw Engine::IoError(what + ": Timeout");
    }
    std::string reason = TlsTrust::TakeErrors(what);
    if (system != 0) reason += std::string(": ") + std::strerror(system);
    if (error == SSL_ERROR_SYSCALL && system == 0) reason += ": the connection was closed";
    throw Engine::IoError(reason);
}

}  // namespace TesselFramework::Http
