#include "engine/device/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

extern char** environ;

namespace Engine {

namespace {

// Starts xdg-open with the URL as its only argument and reaps it off the main thread.
void OpenOnDesktop(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
        Console::Instance().Warning("OpenURL: could not start xdg-open: " +
                                    std::string(std::strerror(error)));
        return;
    }
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace

Application::Application(std::string dataPath, std::string persistentDataPath)
    : m_dataPath(std::move(dataPath)), m_persistentDataPath(std::move(persistentDataPath)) {}

bool Application::IsPlaying() {
    const Engine* engine = Engine::Instance();
    return engine && !engine->IsShutDown();
}

void Application::OpenURL(const std::string& url) {
    if (url.empty()) throw ArgumentError("OpenURL needs a URL");
    m_openedUrls.push_back(url);
    Console::Instance().Log("OpenURL: " + url);
    if (m_openUrlsOnDesktop) OpenOnDesktop(url);
}

SystemLanguage Application::GetSystemLanguage() const {
    return m_language ? *m_language : DetectSystemLanguage();
}

void Application::Quit(int exitCode) {
    // The first request wins: a clean end after a failure keeps the failure code.
    if (m_quitRequested) return;
    m_quitRequested = true;
    m_exitCode = exitCode;
}

}  // namespace Engine
