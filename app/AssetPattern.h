#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace TesselApp {

// A path pattern of a bundle's asset list, relative to the game's source
// folder, with "/" between folders. "*", "?" and "[...]" match within one
// folder level, "**" matches any number of levels; wildcards never match a
// leading "." (hidden files and folders stay out unless named).
class AssetPattern {
public:
    // Raises Engine::ArgumentError for an empty pattern, a rooted one, or one
    // with empty, "." or ".." levels.
    explicit AssetPattern(std::string text);

    const std::string& Text() const { return m_text; }
    bool HasWildcards() const;
    bool Matches(std::string_view relativePath) const;
    // The regular files below `root` that match, as relative paths, sorted.
    // Raises Engine::IoError when a folder cannot be read.
    std::vector<std::string> FindFiles(const std::filesystem::path& root) const;

private:
    bool MatchFrom(size_t part, const std::vector<std::string>& levels, size_t level) const;

    std::string m_text;
    std::vector<std::string> m_parts;
};

}  // namespace TesselApp
