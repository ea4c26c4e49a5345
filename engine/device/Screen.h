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
    void SetDpi(float dpi) { m_dpi = dpi; }

private:
    int m_width;
    int m_height;
    bool m_fullScreen = true;
    Resolution m_current;
    std::vector<Resolution> m_resolutions;
    int m_sleepTimeout = SleepTimeout::SystemSetting;
    float m_dpi = 160.0f;
};

}  // namespace Engine
