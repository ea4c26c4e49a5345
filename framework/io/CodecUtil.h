#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TesselFramework {

// AES-128 (ECB, PKCS#7) for text and bytes, MD5 and SHA-1 digests in base64,
// and the run-time base key of enciphered scripts. Stateless: every call owns
// its cipher or digest object, so any thread may call.
class CodecUtil {
public:
    // Alphabet of getBaseKey; 62 letters and digits plus 8 repeats. Changing it
    // changes the script key (docs/codecs.md).
    static constexpr std::array<std::string_view, 70> WORDS{
        "B", "R", "A", "m", "E", "l", "5", "v", "8", "V", "G", "t", "J", "u", "N", "Z", "3", "C",
        "w", "d", "s", "6", "W", "z", "L", "K", "9", "S", "O", "X", "0", "c", "h", "I", "q", "y",
        "7", "D", "T", "i", "F", "a", "x", "p", "f", "1", "Y", "j", "Q", "P", "4", "o", "U", "e",
        "g", "M", "r", "b", "H", "2", "k", "n", "N", "p", "f", "k", "s", "R", "Z", "q"};

    // Base64 ciphertext of the UTF-8 bytes of Data.
    static std::string AESEncrypt(std::string_view Data, std::string_view Key, bool KeyShift = true);
    // Plaintext of base64 Data. Bad base64 raises Engine::FormatError; a wrong
    // key or damaged ciphertext raises Engine::ArgumentError.
    static std::string AESDecrypt(std::string_view Data, std::string_view Key, bool KeyShift = true);
    static std::vector<std::uint8_t> AESDecrypt(std::span<const std::uint8_t> encryptedBytes,
                                                std::string_view Key, bool KeyShift);

    // Base64 of the digest; the file forms raise Engine::IoError with the
    // "md5file() fail, error:" / "sha1file() fail, error:" prefix.
    static std::string md5(std::string_view source);
    static std::string md5file(const std::string& file);
    static std::string sha1(std::string_view source);
    static std::string sha1file(const std::string& file);

    // 16 characters of WORDS chosen by an MT19937 generator seeded with baseNum.
    static std::string getBaseKey(std::int32_t baseNum);

    // The 16 AES key bytes made from Key: space-padded, cut to 16 UTF-8 bytes,
    // byte i shifted left by i mod 8 bits when KeyShift is set.
    static std::array<std::uint8_t, 16> PrepareKey(std::string_view Key, bool KeyShift);
};

}  // namespace TesselFramework
