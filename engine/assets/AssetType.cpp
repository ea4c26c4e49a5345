/*
 * Maps asset types to index names and file paths to types by searching two constant tables.
 */
#include "engine/assets/AssetType.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Engine {

namespace {

// Holds one entry for each enum value. A type without an entry would be written as "Any", which
// ParseAssetType then refuses.
constexpr std::array<std::pair<AssetType, const char*>, 13> kNames{{
    {AssetType::Any, "Any"},
    {AssetType::TextAsset, "TextAsset"},
    {AssetType::Texture2D, "Texture2D"},
    {AssetType::Sprite, "Sprite"},
    {AssetType::Material, "Material"},
    {AssetType::Shader, "Shader"},
    {AssetType::ShaderVariantCollection, "ShaderVariantCollection"},
    {AssetType::AudioClip, "AudioClip"},
    {AssetType::Font, "Font"},
    {AssetType::Mesh, "Mesh"},
    {AssetType::RenderTexture, "RenderTexture"},
    {AssetType::TemplateObject, "TemplateObject"},
    {AssetType::SceneAsset, "SceneAsset"},
}};

// Extensions are in lower case with their dot, because AssetTypeForPath lowers the path's
// extension before comparing.
constexpr std::array<std::pair<const char*, AssetType>, 12> kExtensions{{
    {".png", AssetType::Texture2D},
    {".wav", AssetType::AudioClip},
    {".ttf", AssetType::Font},
    {".otf", AssetType::Font},
    {".mat", AssetType::Material},
    {".shader", AssetType::Shader},
    {".shadervariants", AssetType::ShaderVariantCollection},
    {".mesh", AssetType::Mesh},
    {".rendertexture", AssetType::RenderTexture},
    {".template", AssetType::TemplateObject},
    {".prefab", AssetType::TemplateObject},
    {".scene", AssetType::SceneAsset},
}};

}  // namespace

const char* AssetTypeName(AssetType type) {
    for (const auto& [t, name] : kNames)
        if (t == type) return name;
    return "Any";
}

std::optional<AssetType> ParseAssetType(std::string_view name) {
    // The match is exact, case included: "texture2d" gives nullopt.
    for (const auto& [t, n] : kNames)
        if (t != AssetType::Any && name == n) return t;
    return std::nullopt;
}

AssetType AssetTypeForPath(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder. In "v1.2/readme" the dot is at 2 and the
    // slash at 4, so the file has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return AssetType::TextAsset;
    std::string ext(path.substr(dot));
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [e, type] : kExtensions)
        if (ext == e) return type;
    return AssetType::TextAsset;
}

}  // namespace Engine
