#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace TesselFramework {

// Sprites by name from atlases in the built-in resources. An atlas is read
// once and its objects kept until DeleteAtlas; the engine objects are not
// unloaded there. Framework only, main thread only.
class TextureManager : public Engine::Component {
public:
    const char* ClassName() const override { return "TextureManager"; }

    void Awake() override;

    std::shared_ptr<Engine::Sprite> LoadAtlasSprite(const std::string& _spriteAtlasPath,
                                                    const std::string& _spriteName);
    // Cached atlases only; null when the atlas is not cached.
    std::shared_ptr<Engine::Sprite> FindSpriteFormBuffer(const std::string& _spriteAtlasPath,
                                                         const std::string& _spriteName) const;
    // The first object that is exactly a sprite of that name; null with a
    // console warning when there is none.
    static std::shared_ptr<Engine::Sprite> SpriteFormAtlas(const Engine::AssetList& _atlas,
                                                           const std::string& _spriteName);
    void DeleteAtlas(const std::string& _spriteAtlasPath) { m_pAtlasDic.erase(_spriteAtlasPath); }

    static Engine::SceneObject* MainObject() { return m_pMainObject.Get(); }

private:
    static inline Engine::Ref<Engine::SceneObject> m_pMainObject;
    std::map<std::string, Engine::AssetList> m_pAtlasDic;
};

}  // namespace TesselFramework
