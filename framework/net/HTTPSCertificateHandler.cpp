/*
 * Decides whether one DER certificate is acceptable for a host, and extracts its public key as
 * hexadecimal text. Standard validation against the loaded authorities comes first; the optional
 * pin can only narrow that result, never replace it.
 */
#include "framework/net/HTTPSCertificateHandler.h"

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

#include "framework/net/http/TlsTrust.h"

namespace TesselFramework {

namespace {

using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Store = std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)>;
using StoreContext = std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)>;

// d2i_X509 advances the pointer it is given, hence the local cursor. Undecodable data gives a null
// pointer and leaves entries in OpenSSL's error queue, which both callers clear.
Certificate Decode(const std::vector<std::uint8_t>& data) {
    const unsigned char* cursor = data.data();
    return Certificate(d2i_X509(nullptr, &cursor, static_cast<long>(data.size())), X509_free);
}

bool PassesStandardValidation(X509* certificate, const std::string& hostName) {
    Store store(X509_STORE_new(), X509_STORE_free);
    StoreContext context(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    if (!store || !context) return false;
    Http::TlsTrust::LoadAuthorities(store.get());
    // The null argument means no extra intermediate certificates are supplied, so the chain is
    // built from the store alone. The purpose and host must be set after this call and before
    // verification.
    if (X509_STORE_CTX_init(context.get(), store.get(), certificate, nullptr) != 1) return false;
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    Http::TlsTrust::ExpectHost(param, hostName);
    return X509_verify_cert(context.get()) == 1;
}

}  // namespace

std::string HTTPSCertificateHandler::PublicKeyHex(const std::vector<std::uint8_t>& certificateData) {
    const Certificate certificate = Decode(certificateData);
    if (!certificate) {
        ERR_clear_error();
        return {};
    }
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate.get());
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; key && i < key->length; ++i) {
        // High half first: the byte 0x3A becomes "3A".
        hex += kHex[key->data[i] >> 4];
        hex += kHex[key->data[i] & 0x0F];
    }
    return hex;
}

bool HTTPSCertificateHandler::ValidateCertificate(const std::vector<std::uint8_t>& certificateData) {
    const Certificate certificate = Decode(certificateData);
    const bool valid =
        certificate && !m_hostName.empty() && PassesStandardValidation(certificate.get(), m_hostName);
    // The error queue belongs to the thread, so leftovers could be mistaken for a failure of a
    // later OpenSSL call.
    ERR_clear_error();
    if (!valid) return false;
    return publicKey.empty() || PublicKeyHex(certificateData) == publicKey;
}

}  // namespace TesselFramework
