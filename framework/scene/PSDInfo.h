#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace TesselFramework {

// Records of a layered layout document (a page exported from an image
// editor). Plain data: whoever exports or imports layouts fills them.

struct PSDDocument {
    int32_t width = 0;
    int32_t height = 0;
};

struct PSDColor {
    std::vector<float> rgba;
};

struct PSDFont {
    std::vector<std::string> sizes;
    std::vector<PSDColor> colors;
    std::string alignment;
    std::string name;
};

struct PSDTransform {
    float xx = 0.0f;
};

struct PSDText {
    PSDFont font;
    std::string value;
    PSDTransform transform;
};

struct PSDItem {
    float opacity = 0.0f;
    std::string name;
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    float width = 0.0f;
    float height = 0.0f;
    PSDText text;
};

struct PSDInfo {
    PSDDocument document;
    PSDItem children;
};

struct PSDExporter {};

}  // namespace TesselFramework
