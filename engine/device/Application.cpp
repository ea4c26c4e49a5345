#include "engine/device/Application.h"

namespace Engine {

Application::Application(std::string dataPath, std::string persistentDataPath)
    : m_dataPath(std::move(dataPath)), m_persistentDataPath(std::move(persistentDataPath)) {}

void Application::Quit(int exitCode) {
    // The first request wins: a clean end after a failure keeps the failure code.
    if (m_quitRequested) return;
    m_quitRequested = true;
    m_exitCode = exitCode;
}

}  // namespace Engine
