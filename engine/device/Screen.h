#pragma once
#include <vector>

namespace Engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// Screen orientations with the engine's values.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// The screen the game draws into and the display behind it.
class Screen {
public:
    Screen(int width, int height);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsFullScreen() const { return m_fullScreen; }
    // Sets the size the game renders at.
    void SetResolution(int width, int height, bool fullScreen);

    // The display's own mode and the modes it supports, smallest first.
    const Resolution& GetCurrentResolution() const { return m_current; }
    void SetCurrentResolution(Resolution r) { m_current = r; }
    const std::vector<Resolution>& GetResolutions() const { return m_resolutions; }
    void SetResolutions(std::vector<Resolution> list) { m_resolutions = std::move(list); }

    int GetSleepTimeout() const { return m_sleepTimeout; }
    void SetSleepTimeout(int value) { m_sleepTimeout = value; }
    float GetDpi() const { return m_dpi; }

    // The orientation asked for: a fixed one, or AutoRotation, which follows
    // the device among the orientations the autorotate flags allow.
    ScreenOrientation GetRequestedOrientation() const { return m_requested; }
    // The orientation in force: the fixed one asked for, or with
    // AutoRotation the device's when allowed, else the first allowed of
    // Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown (the
    // device's when none is). Setting Unknown raises ArgumentError.
    ScreenOrientation GetOrientation() const;
    void SetOrientation(ScreenOrientation orientation);
    // How the device is held; headless it starts from the screen's shape
    // (landscape left when wide). Only the four fixed orientations are taken.
    ScreenOrientation GetDeviceOrientation() const { return m_device; }
    void SetDeviceOrientation(ScreenOrientation orientation);

    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    void SetDpi(float dpi) { m_dpi = dpi; }

private:
    int m_width;
    int m_height;
    bool m_fullScreen = true;
    Resolution m_current;
    std::vector<Resolution> m_resolutions;
    int m_sleepTimeout = SleepTimeout::SystemSetting;
    float m_dpi = 160.0f;
    ScreenOrientation m_requested = ScreenOrientation::AutoRotation;
    ScreenOrientation m_device;
};

}  // namespace Engine
