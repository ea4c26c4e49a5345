#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace TesselFramework {

// Chinese text to toneless pinyin: every GB2312 level-1/2 hanzi becomes its
// capitalised syllable ("中国" -> "ZhongGuo"), the alphabetically first one for
// characters with several readings; everything else is copied unchanged.
// Visible to scripts.
class ConvertHzToPz_Gb2312 {
public:
    // None for none. Raises Engine::ArgumentError "没有找到编码集GB2312" when the
    // encoding is missing. Safe on any thread.
    static std::optional<std::string> Convert(std::optional<std::string_view> str);
};

}  // namespace TesselFramework
