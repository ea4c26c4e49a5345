/*
 * Encrypts and decrypts with AES-128 in ECB mode and computes MD5 and SHA-1 digests of texts and
 * files. Text encryption runs through RunCipher and then Base64::Encode, and text decryption takes
 * the reverse path; the overload for bytes works without base64. Digests are returned as base64,
 * not hexadecimal. OpenSSL failures end in ThrowCipherError, and the file digests turn them and
 * read errors into one IoError that names the operation.
 */
#include "framework/io/CodecUtil.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <system_error>

#include "engine/core/Errors.h"
#include "framework/io/Base64.h"

namespace TesselFramework {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// Takes every pending OpenSSL error off this thread's queue and raises them as one error.
[[noreturn]] void ThrowCipherError(const char* what) {
    std::string message = what;
    const char* separator = ": ";
    char reason[256];
    // ERR_get_error removes the oldest entry and returns 0 once the queue is empty. Entries left
    // behind would show up in the message of a later, unrelated failure.
    while (const unsigned long code = ERR_get_error()) {
        ERR_error_string_n(code, reason, sizeof reason);
        message.append(separator).append(reason);
        separator = "; ";
    }
    throw Engine::ArgumentError(message);
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::uint8_t> RunCipher(bool encrypt, std::span<const std::uint8_t> input, std::string_view key,
                                    bool keyShift) {
    const char* failure = encrypt ? "AES encryption failed" : "AES decryption failed";
    // OpenSSL counts lengths in int.
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - EVP_MAX_BLOCK_LENGTH))
        throw Engine::ArgumentError(std::string(failure) + ": input too large");
    // The key is prepared the same way in both directions, so data decrypts only with the
    // `keyShift` value it was encrypted with.
    const auto keyBytes = CodecUtil::PrepareKey(key, keyShift);
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // ECB takes no initialisation vector, hence the null. OpenSSL's default padding stays on, so
    // encryption adds 1 to 16 bytes: 16 bytes of input become 32.
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes.data(), nullptr,
                                      encrypt ? 1 : 0) != 1)
        ThrowCipherError(failure);

    // The output can exceed the input by at most one block, so this is room for both calls below.
    std::vector<std::uint8_t> output(input.size() + static_cast<std::size_t>(EVP_MAX_BLOCK_LENGTH));
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        ThrowCipherError(failure);
    int last = 0;
    // Writes the last block behind what the update produced. When decrypting, this is where a
    // length that is not a multiple of 16 or wrong padding is detected, which is also how a wrong
    // key usually shows.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) ThrowCipherError(failure);
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

// The algorithm sets the length: MD5 gives 16 bytes and 24 characters, SHA-1 gives 20 bytes and 28
// characters.
std::string DigestBase64(const EVP_MD* algorithm, std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, algorithm, nullptr) != 1)
        ThrowCipherError("digest failed");
    return Base64::Encode({digest, length});
}

std::string FileDigestBase64(const EVP_MD* algorithm, const std::string& file) {
    // Takes the error number by value, so building the message cannot change the errno it reports.
    auto fail = [&file](const char* action, int error) {
        return Engine::IoError(std::string("Could not ") + action + " file '" + file +
                               "': " + std::generic_category().message(error));
    };
    File stream(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!stream) throw fail("open", errno);

    DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), algorithm, nullptr) != 1)
        ThrowCipherError("digest failed");
    // The file is hashed in pieces of 64 KiB, so memory use does not grow with its size.
    std::vector<unsigned char> buffer(64 * 1024);
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stream.get())) {
        if (EVP_DigestUpdate(context.get(), buffer.data(), got) != 1) ThrowCipherError("digest failed");
    }
    // fread returns 0 both at the end of the file and on an error; without this test a failed read
    // would yield the digest of a partial file.
    if (std::ferror(stream.get())) throw fail("read", errno);

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) ThrowCipherError("digest failed");
    return Base64::Encode({digest, length});
}

// Being a template keeps the concrete type of the cause, which is copied whole into the new error.
template <class Error>
[[noreturn]] void ThrowFileDigestError(const char* operation, const Error& cause) {
    throw Engine::IoError(std::string(operation) + "() fail, error:" + cause.what(), {},
                          std::make_shared<Error>(cause));
}

// Every failure of a file digest becomes one error named after the operation.
std::string FileDigestOrThrow(const char* operation, const EVP_MD* algorithm, const std::string& file) {
    // Only the two error types that FileDigestBase64 raises itself are translated; others, such as
    // a failed allocation, pass through unchanged.
    try {
        return FileDigestBase64(algorithm, file);
    } catch (const Engine::IoError& cause) {
        ThrowFileDigestError(operation, cause);
    } catch (const Engine::ArgumentError& cause) {
        ThrowFileDigestError(operation, cause);
    }
}

}  // namespace

std::array<std::uint8_t, 16> CodecUtil::PrepareKey(std::string_view Key, bool KeyShift) {
    // Padding to 16 characters and cutting to 16 bytes leave the same bytes as
    // padding the UTF-8 bytes with spaces up to 16.
    std::array<std::uint8_t, 16> key;
    key.fill(' ');
    // "abc" becomes these three bytes and 13 spaces; anything after the sixteenth byte is ignored.
    std::copy_n(Key.begin(), std::min(Key.size(), key.size()), key.begin());
    if (KeyShift) {
        // Bits shifted out of the byte are lost: a 'd' (0x64) at index 3 becomes 0x320 and is
        // stored as 0x20. Indexes 0 and 8 shift by 0 and keep their byte.
        for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(key[i] << (i % 8));
    }
    return key;
}

std::string CodecUtil::AESEncrypt(std::string_view Data, std::string_view Key, bool KeyShift) {
    return Base64::Encode(RunCipher(true, AsBytes(Data), Key, KeyShift));
}

// Malformed base64 raises FormatError from Decode, while a failure in the cipher raises
// ArgumentError.
std::string CodecUtil::AESDecrypt(std::string_view Data, std::string_view Key, bool KeyShift) {
    const auto encrypted = Base64::Decode(Data);
    const auto plain = RunCipher(false, encrypted, Key, KeyShift);
    return {plain.begin(), plain.end()};
}

std::vector<std::uint8_t> CodecUtil::AESDecrypt(std::span<const std::uint8_t> encryptedBytes,
                                                std::string_view Key, bool KeyShift) {
    return RunCipher(false, encryptedBytes, Key, KeyShift);
}

std::string CodecUtil::md5(std::string_view source) {
    return DigestBase64(EVP_md5(), AsBytes(source));
}

std::string CodecUtil::md5file(const std::string& file) {
    return FileDigestOrThrow("md5file", EVP_md5(), file);
}

std::string CodecUtil::sha1(std::string_view source) {
    return DigestBase64(EVP_sha1(), AsBytes(source));
}

std::string CodecUtil::sha1file(const std::string& file) {
    return FileDigestOrThrow("sha1file", EVP_sha1(), file);
}

// The same `baseNum` gives the same 16 characters on every platform, because the C++ standard
// fixes the output of std::mt19937. One number is drawn per character, so changing the count or
// order of draws changes the keys.
std::string CodecUtil::getBaseKey(std::int32_t baseNum) {
    std::mt19937 random(static_cast<std::uint32_t>(baseNum));
    std::string key;
    for (std::uint32_t k = 1; k <= 16; ++k) {
        const std::uint32_t r = random();
        // The shift is done on 32 bits: bits pushed out are lost, the sign may flip.
        const auto v = static_cast<std::int32_t>(k << (r % 32));
        // Widened to 64 bits before taking the absolute value: k = 3 shifted by 31 gives
        // -2147483648, whose magnitude does not fit 32 bits.
        const auto m = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(v)));
        // Counts back from the end of WORDS, so a remainder of 0 picks its last character.
        key += WORDS[WORDS.size() - 1 - m % WORDS.size()];
    }
    return key;
}

}  // namespace TesselFramework
