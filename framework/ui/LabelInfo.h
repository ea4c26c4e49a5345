#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace TesselFramework {

// One markup tag as found in a text: "<name=value>", "</name>" or "<name>".
class LabelInfo {
public:
    // `tag` is the whole tag text; `byteOffset` where its "<" stands in
    // `source` (UTF-8).
    LabelInfo(const std::string& source, std::size_t byteOffset, std::size_t byteLength);

    // Position and length in UTF-16 units, as text positions are counted
    // by the widgets.
    int Index() const { return m_index; }
    int Length() const { return m_length; }
    // Null when the tag text has no name of any of the three forms.
    const std::optional<std::string>& LabelName() const { return m_name; }
    const std::optional<std::string>& LabelValue() const { return m_value; }
    bool IsClosing() const { return m_closing; }
    // The name lower-cased, "" when there is none.
    std::string LowerName() const;
    // Both names equal after lower-casing.
    bool SameLabel(const LabelInfo& other) const;

    // Where the tag lies in the source, in bytes.
    std::size_t Begin() const { return m_begin; }
    std::size_t End() const { return m_end; }

private:
    std::size_t m_begin;
    std::size_t m_end;
    int m_index;
    int m_length;
    bool m_closing;
    std::optional<std::string> m_name;
    std::optional<std::string> m_value;
};

}  // namespace TesselFramework
