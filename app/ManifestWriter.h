#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace TesselApp {

// One bundle's record in the bundle manifest.
struct ManifestBundle {
    struct File {
        std::string fileName;   // the asset's file name ("bg.png")
        std::string assetName;  // its project path ("Assets/Res/ui/bg.png")
    };
    std::string name;
    std::int64_t fileSize = 0;      // bytes of the bundle file
    std::int64_t retainedSize = 0;  // bytes of the bundles it pulls in
    std::vector<std::string> dependencies;
    std::vector<File> files;
};

// Writes the bundle manifest "StreamingAssets.xml" that the resource
// manager reads:
//   <bundles>
//     <bundle>
//       <bundleName>ui</bundleName><fileSize>1200</fileSize><retainedSize>300</retainedSize>
//       <deps><dep>common</dep></deps>
//       <files><file><fileName>bg.png</fileName><assetName>Assets/Res/ui/bg.png</assetName></file></files>
//     </bundle>
//   </bundles>
// Bundles without dependencies have no "deps" element. Nothing but elements
// and their texts: no attributes, comments or whitespace-only text nodes.
class ManifestWriter {
public:
    static constexpr const char* kFileName = "StreamingAssets.xml";

    void Add(ManifestBundle bundle) { m_bundles.push_back(std::move(bundle)); }
    // Writes the manifest as indented UTF-8 XML to `path`, replacing it; raises Engine::IoError on failure.
    void Save(const std::string& path) const;

private:
    std::vector<ManifestBundle> m_bundles;
};

}  // namespace TesselApp
