#include "framework/ui/LabelInfo.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string_view>

namespace TesselFramework {

namespace {

// "." of the markup's patterns: any character but a line feed. UTF-8
// sequences never contain the pattern's ASCII characters, so bytes serve.
const std::regex& ValueTag() {
    static const std::regex pattern("<([^\\n]*?)=([^\\n]*?)>");
    return pattern;
}
const std::regex& ClosingTag() {
    static const std::regex pattern("</([^\\n]*?)>");
    return pattern;
}
const std::regex& PlainTag() {
    static const std::regex pattern("<([^\\n]*?)>");
    return pattern;
}

// UTF-16 units of a UTF-8 text: one per code point, two beyond the basic plane.
int Utf16Units(std::string_view text) {
    int units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++units;  // a lead byte starts a code point
        if ((c & 0xF8) == 0xF0) ++units;  // four-byte sequences need a surrogate pair
    }
    return units;
}

}  // namespace

LabelInfo::LabelInfo(const std::string& source, std::size_t byteOffset, std::size_t byteLength)
    : m_begin(byteOffset),
      m_end(byteOffset + byteLength),
      m_index(Utf16Units(std::string_view(source).substr(0, byteOffset))),
      m_length(Utf16Units(std::string_view(source).substr(byteOffset, byteLength))),
      m_closing(std::string_view(source).substr(byteOffset).starts_with("</")) {
    const std::string tag = source.substr(byteOffset, byteLength);
    std::smatch match;
    if (std::regex_search(tag, match, ValueTag())) {
        m_name = match[1].str();
        m_value = match[2].str();
    } else if (std::regex_search(tag, match, ClosingTag()) || std::regex_search(tag, match, PlainTag())) {
        m_name = match[1].str();
    }
}

std::string LabelInfo::LowerName() const {
    std::string name = m_name.value_or("");
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool LabelInfo::SameLabel(const LabelInfo& other) const {
    return m_name && other.m_name && LowerName() == other.LowerName();
}

}  // namespace TesselFramework
