/*
 * Reads shader values by id, with one shared fallback for ids that were not set.
 */
#include "engine/render/ShaderGlobals.h"

namespace Engine {
namespace {

template <class Map>
const typename Map::mapped_type& Lookup(const Map& map, int id) {
    // Being static, the fallback outlives the call, so the array getters can return references to
    // it. Using find leaves the map without an entry for unknown ids.
    static const typename Map::mapped_type unset{};
    const auto found = map.find(id);
    return found == map.end() ? unset : found->second;
}

}  // namespace

float ShaderGlobals::GetFloat(int id) const {
    return Lookup(m_floats, id);
}
glm::vec4 ShaderGlobals::GetVector(int id) const {
    return Lookup(m_vectors, id);
}
const std::vector<float>& ShaderGlobals::GetFloatArray(int id) const {
    return Lookup(m_floatArrays, id);
}
const std::vector<glm::vec4>& ShaderGlobals::GetVectorArray(int id) const {
    return Lookup(m_vectorArrays, id);
}

}  // namespace Engine
