/*
 * Reads a whole font file into memory and builds a font from its bytes; a missing or empty file
 * gives null, so callers must check before use.
 */
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/assets/Font.h"

// DejaVu Sans from the system's fonts (scripts/install-deps.sh), or null.
inline std::shared_ptr<Engine::Font> LoadTestFont() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    return Engine::Font::FromBytes("DejaVuSans", std::move(bytes));
}
