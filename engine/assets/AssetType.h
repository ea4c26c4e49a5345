#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The kinds of loadable assets. Types are exact: a load for Sprite never
// returns the texture a sprite is cut from. `Any` matches every kind.
enum class AssetType {
    Any,
    TextAsset,
    Texture2D,
    Sprite,
    Material,
    Shader,
    ShaderVariantCollection,
    AudioClip,
    Font,
    Mesh,
    RenderTexture,
    TemplateObject,
    SceneAsset,
};

// The name used in bundle indexes ("Texture2D", ...).
const char* AssetTypeName(AssetType type);
// The type of an index name; none for an unknown name ("Any" is not a stored type).
std::optional<AssetType> ParseAssetType(std::string_view name);
// The type a file gets from its extension when its index entry names none:
// .png Texture2D, .wav AudioClip, .ttf/.otf Font, .mat Material, .shader Shader,
// .shadervariants ShaderVariantCollection, .mesh Mesh, .rendertexture RenderTexture,
// .template/.prefab TemplateObject, .scene SceneAsset, anything else TextAsset.
AssetType AssetTypeForPath(std::string_view path);

}  // namespace Engine
