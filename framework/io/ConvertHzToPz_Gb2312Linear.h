#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace TesselFramework {

// Reference form of ConvertHzToPz_Gb2312: every GB2312 hanzi is looked up by
// scanning the rows of Allhz in order for the first that contains it. Slow
// (hundreds of substring searches per character); kept so that tests and the
// benchmark can check the indexed form against it.
class ConvertHzToPz_Gb2312Linear {
public:
    static std::optional<std::string> Convert(std::optional<std::string_view> str);
};

}  // namespace TesselFramework
