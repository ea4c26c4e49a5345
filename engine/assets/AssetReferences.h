#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

// References from a JSON asset to other assets. A reference is an object
// {"asset": KEY} with an optional "name" choosing one object of that asset
// (a sprite of an atlas). Resolving loads every referenced asset and keeps it,
// so the referring asset holds what it uses.
class AssetReferences {
public:
    // True for a reference object.
    static bool IsReference(const nlohmann::json& value);

    // Finds every reference in `tree` and resolves it through `lookup`; a key
    // that resolves to nothing is reported on the console as a warning
    // naming `owner`, and then stays null.
    void Resolve(const nlohmann::json& tree, const AssetLookup& lookup, const std::string& owner);

    // The object a reference points at, of `type`; null for anything that is
    // not a resolved reference.
    std::shared_ptr<Asset> Get(const nlohmann::json& reference, AssetType type) const;
    template <class T>
    std::shared_ptr<T> Get(const nlohmann::json& reference) const {
        return AssetAs<T>(Get(reference, T::kType));
    }

    void Clear() { m_resolved.clear(); }

private:
    std::map<std::string, AssetList> m_resolved;
};

}  // namespace Engine
