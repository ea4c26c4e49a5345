/*
 * Matches relative paths against a wildcard pattern and lists the files of a folder that fit it.
 * The constructor splits the text at "/" once and refuses bad levels, so the other methods work on
 * checked levels. For a pattern with wildcards, FindFiles walks the disk and puts the relative
 * path of each regular file through Matches, which pairs path levels with pattern parts by
 * recursion.
 */
#include "app/AssetPattern.h"

#include <fnmatch.h>

#include <algorithm>

#include "engine/core/Errors.h"

namespace TesselApp {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAnyLevels = "**";

// A leading, doubled or trailing "/" and an empty path all give an empty level, which is what the
// constructor looks for. On the last level the huge count makes substr run to the end of the text.
std::vector<std::string> SplitLevels(std::string_view path) {
    std::vector<std::string> levels;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        levels.emplace_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) return levels;
        start = slash + 1;
    }
}

bool IsWildcard(std::string_view part) {
    return part.find_first_of("*?[") != std::string_view::npos;
}

}  // namespace

AssetPattern::AssetPattern(std::string text) : m_text(std::move(text)) {
    if (m_text.empty()) throw Engine::ArgumentError("an empty asset pattern");
    if (m_text.front() == '/')
        throw Engine::ArgumentError("\"" + m_text + "\" is not relative to the source folder");
    m_parts = SplitLevels(m_text);
    for (const auto& part : m_parts)
        if (part.empty() || part == "." || part == "..")
            throw Engine::ArgumentError("\"" + m_text + "\" has an empty, \".\" or \"..\" folder level");
}

bool AssetPattern::HasWildcards() const {
    return std::any_of(m_parts.begin(), m_parts.end(), [](const std::string& p) { return IsWildcard(p); });
}

bool AssetPattern::Matches(std::string_view relativePath) const {
    return MatchFrom(0, SplitLevels(relativePath), 0);
}

bool AssetPattern::MatchFrom(size_t part, const std::vector<std::string>& levels, size_t level) const {
    if (part == m_parts.size()) return level == levels.size();
    if (m_parts[part] == kAnyLevels) {
        if (MatchFrom(part + 1, levels, level)) return true;
        return level < levels.size() && !levels[level].starts_with('.') && MatchFrom(part, levels, level + 1);
    }
    return level < levels.size() && fnmatch(m_parts[part].c_str(), levels[level].c_str(), FNM_PERIOD) == 0 &&
           MatchFrom(part + 1, levels, level + 1);
}

std::vector<std::string> AssetPattern::FindFiles(const fs::path& root) const {
    std::error_code ec;
    if (!HasWildcards()) {
        if (fs::is_regular_file(root / m_text, ec)) return {m_text};
        return {};
    }
    // Only the folder named by the literal levels before the first wildcard is walked.
    fs::path base = root;
    for (const auto& part : m_parts) {
        if (IsWildcard(part)) break;
        base /= part;
    }
    std::vector<std::string> found;
    if (!fs::is_directory(base, ec)) return found;
    fs::recursive_directory_iterator it(base, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;  // a dangling link is no file, not a failure
        if (!it->is_regular_file(typeError)) continue;
        std::string rel = it->path().lexically_relative(root).generic_string();
        if (Matches(rel)) found.push_back(std::move(rel));
    }
    // An error from opening the walk or from a later step ends the loop with ec set, so a partial
    // list is not returned.
    if (ec) throw Engine::IoError("cannot read the folder " + base.string() + ": " + ec.message());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace TesselApp
