/*
 * Checks a render texture's size and depth, whether given by code or by JSON, before allocating
 * its colour buffer.
 */
#include "engine/assets/RenderTexture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace Engine {

namespace {
// Bounds the colour buffer too: at 16384 by 16384 it takes 1 GiB.
constexpr int kMaxSide = 16384;
}

RenderTexture::RenderTexture(std::string name, int width, int height, int depth)
    : Asset(std::move(name)), m_width(width), m_height(height), m_depth(depth) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw ArgumentError("render texture size must be 1 to 16384 a side");
    if (depth != 0 && depth != 16 && depth != 24)
        throw ArgumentError("render texture depth must be 0, 16 or 24");
    // Four bytes a pixel, all zero, which is transparent black; 256 by 256 takes 262144 bytes.
    m_color.assign(static_cast<size_t>(width) * height * 4, 0);
}

std::shared_ptr<RenderTexture> RenderTexture::FromJson(std::string name, const nlohmann::json& json) {
    // A missing field reads as null here, which fails the integer test.
    if (!json.is_object() || !json.value("width", nlohmann::json()).is_number_integer() ||
        !json.value("height", nlohmann::json()).is_number_integer())
        throw FormatError("a render texture needs integer \"width\" and \"height\"");
    try {
        return std::make_shared<RenderTexture>(std::move(name), json["width"].get<int>(),
                                               json["height"].get<int>(), json.value("depth", 24));
    } catch (const ArgumentError& e) {
        // Callers reading a file then see a bad size or depth as FormatError, like other faults in
        // the document.
        throw FormatError(e.what());
    } catch (const nlohmann::json::exception&) {
        throw FormatError("render texture \"depth\" is not a number");
    }
}

}  // namespace Engine
