#pragma once
#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// One corner of user-interface geometry. Colours are 8 bits per channel, as
// a vertex buffer holds them; the four texture-coordinate sets are free for
// effects to use.
struct UIVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    glm::u8vec4 color{255, 255, 255, 255};
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{0.0f};
    glm::vec2 uv2{0.0f};
    glm::vec2 uv3{0.0f};

    bool operator==(const UIVertex&) const = default;
};

// 0..1 channels to bytes, rounded and clamped.
glm::u8vec4 ToColor32(const glm::vec4& color);
glm::vec4 FromColor32(glm::u8vec4 color);

}  // namespace Engine
