#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/device/SystemLanguage.h"

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Application paths, platform facts and the quit request.
class Application {
public:
    Application(std::string dataPath, std::string persistentDataPath);

    // The read-only game package.
    const std::string& GetDataPath() const { return m_dataPath; }
    // The writable data folder.
    const std::string& GetPersistentDataPath() const { return m_persistentDataPath; }
    std::string GetStreamingAssetsPath() const { return m_dataPath; }
    std::string GetTemporaryCachePath() const { return m_persistentDataPath + "/Temp"; }

    const std::string& GetPlatform() const { return m_platform; }
    void SetPlatform(std::string platform) { m_platform = std::move(platform); }

    NetworkReachability GetInternetReachability() const { return m_reachability; }
    void SetInternetReachability(NetworkReachability r) { m_reachability = r; }

    int GetTargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // True while an engine exists and has not shut down, i.e. the game runs frames.
    static bool IsPlaying();

    // Opens a URL with the system's handler. Every URL is recorded and
    // written to the console; it reaches the desktop's handler (xdg-open,
    // started directly, never through a shell) only when that is switched
    // on, which it is not by default. An empty URL raises ArgumentError.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& GetOpenedURLs() const { return m_openedUrls; }
    void SetOpenURLsOnDesktop(bool enabled) { m_openUrlsOnDesktop = enabled; }
    bool GetOpenURLsOnDesktop() const { return m_openUrlsOnDesktop; }

    // The device language: the one set here, else what the environment says
    // (see DetectSystemLanguage).
    SystemLanguage GetSystemLanguage() const;
    void SetSystemLanguage(std::optional<SystemLanguage> language) { m_language = language; }

    // Asks the loop to stop after the current frame with this exit code.
    void Quit(int exitCode = 0);
    bool IsQuitRequested() const { return m_quitRequested; }
    int GetExitCode() const { return m_exitCode; }

private:
    std::string m_dataPath;
    std::string m_persistentDataPath;
    std::string m_platform = "LinuxPlayer";
    NetworkReachability m_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int m_targetFrameRate = 60;
    std::vector<std::string> m_openedUrls;
    bool m_openUrlsOnDesktop = false;
    std::optional<SystemLanguage> m_language;
    bool m_quitRequested = false;
    int m_exitCode = 0;
};

}  // namespace Engine
