#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetType.h"
#include "engine/core/Object.h"

namespace Engine {

class Asset;

// The objects of one asset record, main object first (a texture, then the
// sprites cut from it); empty when the key names nothing loadable.
using AssetList = std::vector<std::shared_ptr<Asset>>;
// Finds the objects of another asset by its key, while references are resolved.
using AssetLookup = std::function<AssetList(const std::string& key)>;

// Base of every loaded asset. Assets are held with std::shared_ptr: whoever
// must keep an asset alive holds one (a Ref does not keep it). Destroying an
// asset releases its content at once and turns every Ref to it null; holders
// of a shared_ptr then see IsDestroyed().
class Asset : public Object {
public:
    using Object::Object;

    virtual AssetType GetType() const = 0;

    // Releases the content and marks the asset destroyed. Safe to repeat.
    void Destroy();
    bool IsDestroyed() const { return !LifeToken()->alive; }

    // Resolves references to other assets (materials to textures, templates to
    // the assets their components use). Runs on the main thread after decoding.
    virtual void ResolveReferences(const AssetLookup& /*lookup*/) {}

protected:
    // Drops the memory-heavy content (pixels, samples, trees).
    virtual void ReleaseContent() {}
};

// `asset` as T when it is exactly of T's type, else null.
template <class T>
std::shared_ptr<T> AssetAs(const std::shared_ptr<Asset>& asset) {
    if (!asset || asset->GetType() != T::kType) return nullptr;
    return std::static_pointer_cast<T>(asset);
}

// The first object of `list` of the type (any type for AssetType::Any) and,
// when `name` is not empty, of that name; null when there is none.
std::shared_ptr<Asset> FindAsset(const AssetList& list, AssetType type, const std::string& name = {});
// Appends the objects of `list` of the type (every one for AssetType::Any) to `out`.
void AppendAssets(AssetList& out, const AssetList& list, AssetType type);

}  // namespace Engine
