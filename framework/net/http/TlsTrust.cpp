/*
 * Supplies the trust rules for TLS clients: which authorities count, which host a certificate must
 * name, and how OpenSSL's errors become text. LoadAuthorities works on a certificate store and
 * ExpectHost on one connection's parameters, so both must run before the handshake. Their failures
 * go through TakeErrors, which also leaves the thread's error queue empty.
 */
#include "framework/net/http/TlsTrust.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>

#include "engine/core/Errors.h"
#include "framework/net/http/HttpSettings.h"

namespace TesselFramework::Http {

namespace {

std::string Unbracketed(const std::string& host) {
    // The size test also keeps front and back from being called on an empty string.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
    return host;
}

}  // namespace

void TlsTrust::LoadAuthorities(X509_STORE* store) {
    const std::string file = HttpSettings::TrustedCaFile();
    const int loaded =
        file.empty() ? X509_STORE_set_default_paths(store) : X509_STORE_load_file(store, file.c_str());
    if (loaded != 1)
        throw Engine::IoError(TakeErrors("cannot load the trusted certificate authorities " + file));
}

void TlsTrust::ExpectHost(X509_VERIFY_PARAM* param, const std::string& host) {
    const std::string bare = Unbracketed(host);
    // Certificates list IP addresses apart from DNS names, so each kind needs its own check;
    // "[::1]" is compared as "::1".
    const int set = IsIpAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(param, bare.c_str())
                                      : X509_VERIFY_PARAM_set1_host(param, bare.c_str(), bare.size());
    if (set != 1) throw Engine::ArgumentError(TakeErrors("cannot check certificates for host " + host));
}

bool TlsTrust::IsIpAddress(const std::string& host) {
    const std::string bare = Unbracketed(host);
    // An IPv6 address fills all 16 bytes, an IPv4 address 4.
    unsigned char address[16];
    return inet_pton(AF_INET, bare.c_str(), address) == 1 || inet_pton(AF_INET6, bare.c_str(), address) == 1;
}

std::string TlsTrust::TakeErrors(const std::string& fallback) {
    std::string text;
    // ERR_get_error removes the oldest entry and returns 0 when none is left, so messages appear
    // in the order they were raised.
    while (const unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        if (!text.empty()) text += "; ";
        text += buffer;
    }
    return text.empty() ? fallback : fallback + ": " + text;
}

}  // namespace TesselFramework::Http
