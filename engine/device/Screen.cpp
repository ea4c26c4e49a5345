/*
 * Holds the render size, the display mode and the orientation as plain state, with no call to a
 * real display. SetResolution and the orientation setters check their arguments before storing
 * anything, so a throw leaves the old state. The orientation in force is worked out anew on each
 * query, so a changed autorotate flag counts at once.
 */
#include "engine/device/Screen.h"

#include "engine/core/Errors.h"

namespace Engine {

// The display mode starts equal to the render size at 60 and is the only one listed. A square
// screen counts as wide.
Screen::Screen(int width, int height)
    : m_width(width),
      m_height(height),
      m_current{width, height, 60},
      m_device(width >= height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait) {
    m_resolutions.push_back(m_current);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) throw ArgumentError("resolution must be positive");
    m_width = width;
    m_height = height;
    m_fullScreen = fullScreen;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    if (orientation == ScreenOrientation::Unknown)
        throw ArgumentError("the screen orientation cannot be Unknown");
    m_requested = orientation;
}

void Screen::SetDeviceOrientation(ScreenOrientation orientation) {
    if (orientation == ScreenOrientation::Unknown || orientation == ScreenOrientation::AutoRotation)
        throw ArgumentError("a device orientation is one of the four fixed ones");
    m_device = orientation;
}

// With the device in LandscapeLeft, that flag off and the portrait flag on, AutoRotation gives
// Portrait.
ScreenOrientation Screen::GetOrientation() const {
    if (m_requested != ScreenOrientation::AutoRotation) return m_requested;
    const auto allowed = [this](ScreenOrientation o) {
        switch (o) {
            case ScreenOrientation::Portrait:
                return autorotateToPortrait;
            case ScreenOrientation::PortraitUpsideDown:
                return autorotateToPortraitUpsideDown;
            case ScreenOrientation::LandscapeLeft:
                return autorotateToLandscapeLeft;
            case ScreenOrientation::LandscapeRight:
                return autorotateToLandscapeRight;
            default:
                return false;
        }
    };
    if (allowed(m_device)) return m_device;
    for (ScreenOrientation o : {ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft,
                                ScreenOrientation::LandscapeRight, ScreenOrientation::PortraitUpsideDown})
        if (allowed(o)) return o;
    return m_device;
}

}  // namespace Engine
