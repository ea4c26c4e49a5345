/*
 * Converts text between UTF-8 and GB2312 with two iconv descriptors, one per direction, both
 * opened when the object is built. Encode and Decode pass their input through Converter::Run,
 * which converts it whole or yields none, and put their own fallback in place of none.
 */
#include "framework/io/Gb2312Encoding.h"

#include "engine/core/Errors.h"

namespace TesselFramework {

namespace {
// iconv_open reports failure with this value and not with null, so a null test would miss it.
const iconv_t kNotOpen = reinterpret_cast<iconv_t>(-1);
}

Gb2312Encoding::Converter::Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}

Gb2312Encoding::Converter::~Converter() {
    if (IsOpen()) iconv_close(m_handle);
}

bool Gb2312Encoding::Converter::IsOpen() const {
    return m_handle != kNotOpen;
}

std::optional<std::string> Gb2312Encoding::Converter::Run(std::string_view input) {
    // Returns the descriptor to its initial state, so a conversion that failed midway cannot
    // affect this one.
    iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
    // Four bytes of room per input byte plus four: a two-byte GB2312 code gets 12.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    if (iconv(m_handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}

Gb2312Encoding::Gb2312Encoding() : m_encoder("GB2312", "UTF-8"), m_decoder("UTF-8", "GB2312") {
    if (!m_encoder.IsOpen() || !m_decoder.IsOpen()) throw Engine::ArgumentError("没有找到编码集GB2312");
}

std::string Gb2312Encoding::Encode(std::string_view character) {
    return m_encoder.Run(character).value_or("?");
}

std::string Gb2312Encoding::Decode(std::string_view bytes) {
    return m_decoder.Run(bytes).value_or("");
}

bool Gb2312Encoding::IsHanziCode(std::string_view bytes) {
    if (bytes.size() != 2) return false;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    return lead >= 0xB0 && lead <= 0xF7;
}

}  // namespace TesselFramework
