#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace TesselApp {

struct BundleDescription;

// Packs the files under Assets/Res/ of a game source folder into bundle
// files as the "bundles" list of its game.json says, and writes the bundle
// manifest. Bundle files are stored under the hashed name of their bundle
// name and the manifest under that of "StreamingAssets.xml", which is how
// the resource manager looks both up (docs/game-package.md, "Building
// bundles").
class BundleBuilder {
public:
    // Reads the list and finds every asset file, so that bad input is
    // refused before anything is written. A game.json without "bundles"
    // gives a builder with nothing to do. Raises Engine::IoError naming the
    // file and the problem.
    explicit BundleBuilder(const std::string& sourceRoot);

    size_t BundleCount() const { return m_bundles.size(); }
    // One step per bundle and one for the manifest; none without a list.
    size_t StepCount() const { return m_listed ? m_bundles.size() + 1 : 0; }

    // Writes the bundles and the manifest into `outDir`, reporting one line
    // per step to `step`. Raises Engine::IoError for an asset file that is
    // not valid for its type or a file that cannot be written.
    void Build(const std::string& outDir, const std::function<void(const std::string&)>& step) const;

private:
    struct Asset {
        std::string path;  // relative to the source folder: the asset's name in the manifest
        nlohmann::json record;
    };
    struct Bundle {
        std::string name;
        std::vector<std::string> dependencies;
        std::vector<Asset> assets;
    };

    // The bundle with the files its patterns match; `bundleOfPath` holds the
    // files of the bundles before it, since a file belongs to one bundle.
    Bundle FindAssets(const BundleDescription& described,
                      std::map<std::string, std::string>& bundleOfPath) const;

    std::string m_root;
    std::string m_where;  // the game.json path, for messages
    bool m_listed = false;
    std::vector<Bundle> m_bundles;
};

}  // namespace TesselApp
