#pragma once
#include <string>
#include <vector>

#include "framework/ui/TextInfo.h"

namespace TesselFramework {

// Splits marked-up text into runs of equally styled characters. Tags:
// <color=#RRGGBB[AA]>, <size=N>, <u>, each closed by </name>; tags nest,
// and a run takes the style of every tag that closes around it. Text
// without an opening tag followed on its line by a closing one is one run,
// tags and all. A closing tag that does not match the innermost open one
// logs "broken label: NAME" and is otherwise ignored.
class TextParser {
public:
    explicit TextParser(std::string text);
    const std::vector<TextInfo>& GetResult() const { return m_result; }

private:
    void Parse();

    std::string text;
    std::vector<TextInfo> m_result;
};

}  // namespace TesselFramework
