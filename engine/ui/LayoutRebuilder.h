#pragma once

namespace Engine {

class RectTransform;

// Lays out a rect and everything below it at once: the elements' horizontal
// inputs (children first), horizontal sizes (parents first, an object's
// own-size controllers before its groups), then the same vertically. The
// user-interface system does this for every root canvas once a frame.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace Engine
