#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

// A file kept as its bytes: text, JSON, XML or any other data.
class TextAsset : public Asset {
public:
    static constexpr AssetType kType = AssetType::TextAsset;
    TextAsset(std::string name, std::vector<std::uint8_t> bytes)
        : Asset(std::move(name)), m_bytes(std::move(bytes)) {}

    AssetType GetType() const override { return kType; }
    const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }
    std::string GetText() const { return std::string(m_bytes.begin(), m_bytes.end()); }

protected:
    void ReleaseContent() override { std::vector<std::uint8_t>().swap(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace Engine
