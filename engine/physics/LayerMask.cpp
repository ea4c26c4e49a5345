/*
 * Keeps one process-wide table of layer names and translates between names, layer numbers and bit
 * masks. Lookups and changes go through the same static table, so a rename affects later
 * NameToLayer and GetMask calls, while masks already built keep their bits.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names BuiltinNames() {
    Names names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

Names& LayerNames() {
    static Names names = BuiltinNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    // When two layers share a name, the lowest one is returned.
    if (name.empty()) return -1;
    const Names& names = LayerNames();
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (names[static_cast<size_t>(layer)] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return LayerNames()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    unsigned mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        // The unsigned shift keeps layer 31 well defined; its bit makes the returned int negative.
        // "Water" and "UI" give bits 4 and 5, so 16 + 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount)
        throw ArgumentError("layer " + std::to_string(layer) + " is outside 0..31");
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() {
    LayerNames() = BuiltinNames();
}

}  // namespace Engine
