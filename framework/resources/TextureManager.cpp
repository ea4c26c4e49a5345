/*
 * Finds sprites by atlas path and sprite name. Both lookups end in the same linear search,
 * SpriteFormAtlas; they differ on a cache miss, where LoadAtlasSprite loads the atlas and
 * FindSpriteFormBuffer returns null without a warning.
 */
#include "framework/resources/TextureManager.h"

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Console.h"

namespace TesselFramework {

void TextureManager::Awake() {
    // Static, so the instance whose Awake ran last decides what MainObject returns.
    m_pMainObject = GetSceneObject();
    m_pAtlasDic.clear();
}

std::shared_ptr<Engine::Sprite> TextureManager::LoadAtlasSprite(const std::string& _spriteAtlasPath,
                                                                const std::string& _spriteName) {
    auto it = m_pAtlasDic.find(_spriteAtlasPath);
    // The loaded list is cached whatever it holds: an empty one is searched again on later calls,
    // not reloaded, until DeleteAtlas or Awake drops it.
    if (it == m_pAtlasDic.end())
        it = m_pAtlasDic
                 .emplace(_spriteAtlasPath,
                          Engine::BuiltinResources::Of(GetEngine()).LoadAll(_spriteAtlasPath))
                 .first;
    return SpriteFormAtlas(it->second, _spriteName);
}

std::shared_ptr<Engine::Sprite> TextureManager::FindSpriteFormBuffer(const std::string& _spriteAtlasPath,
                                                                     const std::string& _spriteName) const {
    auto it = m_pAtlasDic.find(_spriteAtlasPath);
    return it == m_pAtlasDic.end() ? nullptr : SpriteFormAtlas(it->second, _spriteName);
}

std::shared_ptr<Engine::Sprite> TextureManager::SpriteFormAtlas(const Engine::AssetList& _atlas,
                                                                const std::string& _spriteName) {
    // Null entries are skipped.
    for (const auto& object : _atlas)
        if (object && object->GetType() == Engine::AssetType::Sprite && object->GetName() == _spriteName)
            return Engine::AssetAs<Engine::Sprite>(object);
    Engine::Console::Instance().Warning("图片名:" + _spriteName + ";在图集中找不到");
    return nullptr;
}

}  // namespace TesselFramework
