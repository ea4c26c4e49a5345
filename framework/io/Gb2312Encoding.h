#pragma once
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace TesselFramework {

// The GB2312 (EUC-CN) encoding through iconv. Holds conversion state, so each
// thread uses its own instance.
class Gb2312Encoding {
public:
    // Raises Engine::ArgumentError "没有找到编码集GB2312" when iconv lacks GB2312.
    Gb2312Encoding();

    // GB2312 bytes of one UTF-8 character; "?" when GB2312 has no code for it.
    std::string Encode(std::string_view character);
    // UTF-8 text of GB2312 bytes; empty when they are not a valid code.
    std::string Decode(std::string_view bytes);

    // True for a code of the 6,763 hanzi of levels 1 and 2 (lead byte 0xB0..0xF7).
    static bool IsHanziCode(std::string_view bytes);

private:
    // One iconv descriptor, closed with its owner.
    class Converter {
    public:
        Converter(const char* to, const char* from);
        ~Converter();
        Converter(const Converter&) = delete;
        Converter& operator=(const Converter&) = delete;

        bool IsOpen() const;
        // The whole input converted, or none when iconv rejects any of it.
        std::optional<std::string> Run(std::string_view input);

    private:
        iconv_t m_handle;
    };

    Converter m_encoder;
    Converter m_decoder;
};

}  // namespace TesselFramework
