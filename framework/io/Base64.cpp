/*
 * Converts between bytes and base64 text on top of OpenSSL's block functions. Decode does the
 * strict checking itself before calling OpenSSL: it removes white space, checks length, padding
 * and letters, and afterwards trims the bytes that stand for padding.
 */
#include "framework/io/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

#include "engine/core/Errors.h"

namespace TesselFramework {

namespace {

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

[[noreturn]] void ThrowMalformed() {
    throw Engine::FormatError(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
        "padding "
        "characters, or an illegal character among the padding characters.");
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // Each started group of three bytes takes four characters, so 5 bytes need 8. EVP_EncodeBlock
    // also writes a closing zero, which falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return !IsWhiteSpace(c); });
    if (compact.size() % 4 != 0) ThrowMalformed();

    std::size_t padding = 0;
    while (padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    // Only trailing '=' were counted, so one further inside fails the letter test.
    if (padding > 2 ||
        !std::all_of(compact.begin(), compact.end() - static_cast<std::ptrdiff_t>(padding), IsBase64Letter))
        ThrowMalformed();

    std::vector<std::uint8_t> bytes(3 * compact.size() / 4);
    // "TQ==" decodes to 3 bytes here; taking off its 2 padding characters leaves the single byte
    // "M".
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                        static_cast<int>(compact.size()));
    if (decoded < 0) ThrowMalformed();
    // EVP_DecodeBlock counts the padding as zero bytes.
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

}  // namespace TesselFramework
