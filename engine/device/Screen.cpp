#include "engine/device/Screen.h"

#include "engine/core/Errors.h"

namespace Engine {

Screen::Screen(int width, int height) : m_width(width), m_height(height), m_current{width, height, 60} {
    m_resolutions.push_back(m_current);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) throw ArgumentError("resolution must be positive");
    m_width = width;
    m_height = height;
    m_fullScreen = fullScreen;
}

}  // namespace Engine
