/*
 * Walks an entry name part by part, tracking how deep it stands below the root, and joins it to
 * the root if it never climbs out.
 */
#include "framework/io/SafeEntryPath.h"

namespace TesselFramework {

std::optional<std::filesystem::path> SafeEntryPath(const std::filesystem::path& root, std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    int depth = 0;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            // Tested at each step, since the final depth can mislead: "a/../../b" goes 1, 0, -1
            // and is refused here, though it would end at 0.
            if (--depth < 0) return std::nullopt;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return root / std::filesystem::path(name);
}

}  // namespace TesselFramework
