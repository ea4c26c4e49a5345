/*
 * Turns one record and its bytes into asset objects by switching on the record's type. Some kinds
 * are built from the raw bytes and others from the JSON parsed out of them. A texture goes on to
 * AddSprites, which cuts sprites out of it as the record's own JSON says, so the image bytes and
 * the index item both shape the result.
 */
#include "engine/assets/AssetDecoder.h"

#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/JsonValues.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/RenderTexture.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Shader.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateObject.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Errors.h"

namespace Engine {

AssetList AssetDecoder::Decode(const AssetRecord& record, const std::vector<std::uint8_t>& bytes) {
    const std::string name = record.AssetName();
    // Parsing waits until a JSON case calls this, so PNG, WAV, font and text bytes never reach the
    // JSON parser.
    const auto json = [&] { return ParseJson(bytes, record.key); };
    AssetList list;
    switch (record.type) {
        case AssetType::Texture2D:
            list.push_back(Texture2D::FromPng(name, bytes));
            // Has to follow the push above, because AddSprites takes the texture from the front of
            // the list.
            AddSprites(list, record);
            break;
        case AssetType::AudioClip:
            list.push_back(AudioClip::FromWav(name, bytes));
            break;
        case AssetType::Font:
            list.push_back(Font::FromBytes(name, bytes));
            break;
        case AssetType::Material:
            list.push_back(Material::FromJson(name, json()));
            break;
        case AssetType::Shader:
            list.push_back(Shader::FromJson(name, json()));
            break;
        case AssetType::ShaderVariantCollection:
            list.push_back(ShaderVariantCollection::FromJson(name, json()));
            break;
        case AssetType::Mesh:
            list.push_back(Mesh::FromJson(name, json()));
            break;
        case AssetType::RenderTexture:
            list.push_back(RenderTexture::FromJson(name, json()));
            break;
        case AssetType::TemplateObject:
            list.push_back(TemplateObject::FromJson(name, json()));
            break;
        case AssetType::SceneAsset:
            list.push_back(SceneAsset::FromJson(name, json()));
            break;
        case AssetType::Sprite:
        case AssetType::Any:
            // BundleIndex::Parse refuses both types, so this catches records that were built
            // another way.
            throw FormatError(record.key + ": sprites are stored as textures");
        case AssetType::TextAsset:
            list.push_back(std::make_shared<TextAsset>(name, bytes));
            break;
    }
    return list;
}

void AssetDecoder::AddSprites(AssetList& list, const AssetRecord& record) {
    auto texture = AssetAs<Texture2D>(list.front());
    const auto sprites = record.json.find("sprites");
    // Without the field, a 64 by 32 texture gets one sprite with the rect (0, 0, 64, 32). An empty
    // list is a different case: the loop below adds nothing and the texture stands alone.
    if (sprites == record.json.end()) {
        list.push_back(std::make_shared<Sprite>(texture->GetName(), texture,
                                                glm::vec4(0.0f, 0.0f, static_cast<float>(texture->GetWidth()),
                                                          static_cast<float>(texture->GetHeight()))));
        return;
    }
    if (!sprites->is_array()) throw FormatError(record.key + ": \"sprites\" is a list");
    for (const auto& s : *sprites) {
        // The null default makes a missing name fail the same string test as a name of another
        // type.
        if (!s.is_object() || !s.value("name", nlohmann::json()).is_string())
            throw FormatError(record.key + ": each sprite needs a \"name\"");
        const std::string what = record.key + " sprite " + s["name"].get<std::string>();
        const auto pivot =
            s.contains("pivot") ? ReadVector<2>(s["pivot"], what + " \"pivot\"") : glm::vec2(0.5f);
        // Fetched as JSON and not as a float, so that a wrong type can be tested and reported with
        // the sprite's name.
        const auto ppu = s.value("pixelsPerUnit", nlohmann::json(100.0));
        if (!ppu.is_number()) throw FormatError(what + ": \"pixelsPerUnit\" is a number");
        try {
            list.push_back(
                std::make_shared<Sprite>(s["name"].get<std::string>(), texture,
                                         ReadVector<4>(s.value("rect", nlohmann::json()), what + " \"rect\""),
                                         pivot, ppu.get<float>()));
        } catch (const ArgumentError& e) {
            // Bad values in the file surface as an ArgumentError from the constructor; changing
            // the type keeps Decode's promise of FormatError and adds which sprite it was.
            throw FormatError(what + ": " + e.what());
        }
    }
}

}  // namespace Engine
