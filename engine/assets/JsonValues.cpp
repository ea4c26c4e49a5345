/*
 * Turns bytes into JSON and JSON lists into glm vectors, reporting malformed input as FormatError.
 */
#include "engine/assets/JsonValues.h"

#include "engine/core/Errors.h"

namespace Engine {

nlohmann::json ParseJson(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(what + " is not valid JSON: " + e.what());
    }
}

template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& value, const std::string& what) {
    if (!value.is_array() || value.size() != N)
        throw FormatError(what + " needs " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        // Without this check a string element would raise the JSON library's own exception from
        // get.
        if (!value[i].is_number()) throw FormatError(what + " needs " + std::to_string(N) + " numbers");
        v[i] = value[i].get<float>();
    }
    return v;
}

// The template's body is visible only here, so other files can link just these sizes; a new one
// needs a line here and in the header.
template glm::vec2 ReadVector<2>(const nlohmann::json&, const std::string&);
template glm::vec3 ReadVector<3>(const nlohmann::json&, const std::string&);
template glm::vec4 ReadVector<4>(const nlohmann::json&, const std::string&);

}  // namespace Engine
