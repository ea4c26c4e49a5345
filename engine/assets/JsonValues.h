#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {

// Parses JSON text; raises FormatError naming `what` when it is not JSON.
nlohmann::json ParseJson(const std::vector<std::uint8_t>& bytes, const std::string& what);

// A list of exactly N numbers as a vector; raises FormatError naming `what` otherwise.
template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& value, const std::string& what);

extern template glm::vec2 ReadVector<2>(const nlohmann::json&, const std::string&);
extern template glm::vec3 ReadVector<3>(const nlohmann::json&, const std::string&);
extern template glm::vec4 ReadVector<4>(const nlohmann::json&, const std::string&);

}  // namespace Engine
