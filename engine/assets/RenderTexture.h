#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

// A texture that cameras render into: 8-bit RGBA colour and an optional
// depth buffer of the given bits (0, 16 or 24).
//   {"width": 256, "height": 256, "depth": 24}
class RenderTexture : public Asset {
public:
    static constexpr AssetType kType = AssetType::RenderTexture;
    // Raises ArgumentError for a size below 1 or another depth.
    RenderTexture(std::string name, int width, int height, int depth = 24);

    // Raises FormatError for a document not of the form above.
    static std::shared_ptr<RenderTexture> FromJson(std::string name, const nlohmann::json& json);

    AssetType GetType() const override { return kType; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetDepth() const { return m_depth; }
    std::vector<std::uint8_t>& GetColorBuffer() { return m_color; }
    const std::vector<std::uint8_t>& GetColorBuffer() const { return m_color; }

protected:
    void ReleaseContent() override { std::vector<std::uint8_t>().swap(m_color); }

private:
    int m_width;
    int m_height;
    int m_depth;
    std::vector<std::uint8_t> m_color;
};

}  // namespace Engine
