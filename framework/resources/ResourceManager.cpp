/*
 * Reads the bundle manifest into the lookup tables that loads and releases work from, and runs the
 * per-frame pass. Initialize has to come first, since it sets the search paths along which
 * InitResources finds the manifest. InitResources then brings the use counts to zero, clears the
 * tables and has InitConfig fill them. One table leads from an asset key to a bundle name, the
 * other from that name to its record, so the two must be rebuilt together. The name sets for
 * dependency walks are pooled and come back empty.
 */
#include "framework/resources/ResourceManager.h"

#include <charconv>
#include <pugixml.hpp>

#include "engine/core/Errors.h"
#include "framework/io/FileUtils.h"
#include "framework/log/Log.h"

namespace TesselFramework {

namespace {

constexpr const char* kManifestName = "StreamingAssets.xml";
// Asset keys are asset names without the resources root "Assets/Res/".
constexpr size_t kResourcesRootLength = 11;

[[noreturn]] void BadManifest(const std::string& what) {
    throw Engine::FormatError("StreamingAssets: " + what);
}

// The text of a node and of everything below it, in document order.
std::string InnerText(const pugi::xml_node& node) {
    // Text and child elements are appended as they are met, so <a>x<b>y</b>z</a> gives "xyz".
    // Comments add nothing, and an element without text gives an empty string.
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            text += InnerText(child);
    }
    return text;
}

// Only a missing element raises; an empty one passes, so a bundle may have an empty files element.
// With several of the same name the first is used.
pugi::xml_node Required(const pugi::xml_node& parent, const char* name, const std::string& where) {
    const pugi::xml_node node = parent.child(name);
    if (!node) BadManifest(where + " has no " + name + " element");
    return node;
}

std::string RequiredText(const pugi::xml_node& parent, const char* name, const std::string& where) {
    return InnerText(Required(parent, name, where));
}

// A child node of bundles, deps or files, which must be an element.
const pugi::xml_node& RequireElement(const pugi::xml_node& node, const std::string& where) {
    if (node.type() != pugi::node_element) BadManifest(where + " holds a node that is not an element");
    return node;
}

// A decimal 64-bit integer with optional surrounding white space and sign.
int64_t ParseSize(const std::string& text, const std::string& where) {
    constexpr const char* kSpace = " \t\n\r\f\v";
    // For " -12 " first is 1 and last is 3, so the substring keeps 3 characters, "-12". Blank text
    // leaves digits empty and is rejected below.
    const size_t first = text.find_first_not_of(kSpace);
    const size_t last = text.find_last_not_of(kSpace);
    std::string_view digits = first == std::string::npos
                                  ? std::string_view()
                                  : std::string_view(text).substr(first, last - first + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    // Removes one sign only: "+5" becomes "5", while "+-5" leaves "-5", which fails the digit
    // test.
    if (!digits.empty() && (digits.front() == '+' || negative)) digits.remove_prefix(1);
    const bool allDigits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!allDigits) BadManifest(where + " is not a decimal integer: '" + text + "'");
    // Parsed with its sign so that the most negative value fits.
    const std::string signedDigits = (negative ? "-" : "") + std::string(digits);
    int64_t value = 0;
    // std::from_chars accepts a leading minus but no plus, which is why the text was rebuilt
    // without one. After the digit test, being out of range is the one failure left.
    const std::errc error =
        std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value).ec;
    if (error == std::errc::result_out_of_range)
        throw Engine::OverflowError("StreamingAssets: " + where + " does not fit 64 bits: " + text);
    return value;
}

}  // namespace

void ResourceManager::Initialize(const std::string& /*manifestName*/, const std::function<void()>& initOK) {
    // Calling Initialize again would add the paths and two more pooled sets a second time.
    FileUtils::AddSearchPath(FileUtils::GetDataPath(), false);
    FileUtils::AddSearchPath(FileUtils::GetWritePath(), false);
    if (const std::string obb = FileUtils::GetObbPath(); !obb.empty()) FileUtils::AddSearchPath(obb, false);
    InitHashSetPool();
    if (initOK) initOK();
}

void ResourceManager::InitResources() {
    Log::Instance().info("init resourcemanager start");
    // Read before any state is touched, so that a missing manifest leaves the current records
    // usable.
    const std::optional<std::string> text = FileUtils::ReadAllText(kManifestName, false, false);
    if (!text) {
        Log::Instance().error("can't find StreamingAssets.xml");
        return;
    }
    {
        // Cutting each count by its own value brings it to zero, for example 3 - 3. The walk is
        // not recursive because the loop reaches every record itself; following dependencies would
        // cut them by another bundle's count. Loaded objects are not destroyed.
        NameSetLease keySet(*this);
        for (const auto& [abName, info] : m_ABMap)
            UnloadAssetBundle(abName, false, false, *keySet, info->m_ReferencedCount);
    }
    // What is still loaded and not waiting has a negative alive time: it
    // stays loaded, so it must outlive its record's place in the map.
    for (const auto& [abName, info] : m_ABMap)
        if (info->IsLoaded() && info->ttl == 0.0f) keptAfterRebuild.push_back(info);
    // All three maps must be empty before the read: a leftover asset key would raise as a
    // duplicate, and a leftover record would keep its old sizes and dependencies.
    m_GroupAssetBundle.clear();
    m_ABMap.clear();
    m_FileABMap.clear();
    InitConfig(*text, nullptr);
    Log::Instance().info("init resourcemanager end");
}

std::optional<std::string> ResourceManager::LoadText(const std::string& fileName) {
    return FileUtils::ReadAllText(fileName, false, false);
}

std::optional<std::string> ResourceManager::GetABName(const std::string& assetName) {
    const auto it = m_FileABMap.find(assetName);
    if (it != m_FileABMap.end()) return it->second;
    Log::Instance().warnFormat("查找资源所在的AssetBundle文件失败 {0}", assetName);
    return std::nullopt;
}

std::shared_ptr<AssetBundleInfo> ResourceManager::GetAssetBundleInfo(const std::string& abName) {
    const auto it = m_ABMap.find(abName);
    if (it != m_ABMap.end()) return it->second;
    Log::Instance().warnFormat("该资源不在StreamingAssets.xml中, abName:{0}", abName);
    return nullptr;
}

void ResourceManager::InitConfig(const std::string& content, const std::function<void()>& okAction) {
    pugi::xml_document doc;
    // Comments and processing instructions are kept so that they count as
    // the non-element nodes they are.
    const pugi::xml_parse_result parsed = doc.load_buffer(
        content.data(), content.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
    if (!parsed)
        BadManifest(std::string("not well-formed XML at offset ") + std::to_string(parsed.offset) + ": " +
                    parsed.description());
    const pugi::xml_node bundles = doc.document_element();
    if (std::string_view(bundles.name()) != "bundles") BadManifest("the document element is not bundles");

    for (const pugi::xml_node& node : bundles.children()) {
        const pugi::xml_node& bundle = RequireElement(node, "bundles");
        const std::string bundleName = RequiredText(bundle, "bundleName", "a bundle");
        const std::string where = "bundle " + bundleName;
        std::shared_ptr<AssetBundleInfo> info;
        // A bundle name met again adds its files to the existing record; the sizes and
        // dependencies of the first entry stand.
        if (const auto it = m_ABMap.find(bundleName); it != m_ABMap.end()) {
            info = it->second;
        } else {
            info = std::make_shared<AssetBundleInfo>();
            info->m_BundleName = bundleName;
            info->fileSize = ParseSize(RequiredText(bundle, "fileSize", where), where + " fileSize");
            info->retainedSize =
                ParseSize(RequiredText(bundle, "retainedSize", where), where + " retainedSize");
            // The deps element is optional, unlike files; without it the dependency list stays
            // empty.
            if (const pugi::xml_node deps = bundle.child("deps"))
                for (const pugi::xml_node& dep : deps.children())
                    info->AddDependence(InnerText(RequireElement(dep, where + " deps")));
            // Entered before its files are read, so a fault among them leaves the record in the
            // map.
            m_ABMap.emplace(bundleName, info);
        }
        for (const pugi::xml_node& node : Required(bundle, "files", where).children()) {
            const pugi::xml_node& file = RequireElement(node, where + " files");
            std::string fileName = RequiredText(file, "fileName", where + " file");
            std::string assetName = RequiredText(file, "assetName", where + " file");
            info->AddFileName(std::move(fileName));
            info->AddAssetName(assetName);
            // A shorter name would make substr throw std::out_of_range. "Assets/Res/ui/a.png"
            // gives the key "ui/a.png".
            if (assetName.size() < kResourcesRootLength)
                throw Engine::ArgumentError("StreamingAssets: asset name '" + assetName + "' of " + where +
                                            " is shorter than the resources root");
            std::string key = assetName.substr(kResourcesRootLength);
            // emplace does not overwrite, so a key must be unique across all bundles, not just
            // within one.
            if (!m_FileABMap.emplace(key, bundleName).second)
                throw Engine::ArgumentError("StreamingAssets: asset key '" + key + "' is listed twice");
        }
    }
    if (okAction) okAction();
}

ResourceManager::NameSet ResourceManager::GetHashSet() {
    // An empty pool is no error: a nested walk gets a fresh set, which joins the pool when it is
    // returned.
    if (hashSetPoolStack.empty()) return {};
    NameSet set = std::move(hashSetPoolStack.back());
    hashSetPoolStack.pop_back();
    return set;
}

void ResourceManager::ReturnHashSet(NameSet set) {
    // Cleared on return because GetHashSet hands sets out as they are; a leftover name would make
    // a later walk skip that bundle.
    set.clear();
    hashSetPoolStack.push_back(std::move(set));
}

void ResourceManager::InitHashSetPool() {
    hashSetPoolStack.emplace_back();
    hashSetPoolStack.emplace_back();
}

void ResourceManager::Update() {
    // Delayed unloads run first, so a request served in the same frame sees their results.
    DoDelayUnload();
    DoAsyncLoad();
}

}  // namespace TesselFramework
