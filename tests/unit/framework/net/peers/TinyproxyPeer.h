/*
 * Starts a real tinyproxy for a test and lets the test ask which requests went through it. The
 * constructor repeats TryStart until a process is up, or gives up with an exception, so a
 * constructed object has a port that answered. Passed then polls the log, which is the record of
 * the proxy's traffic used here.
 */
#pragma once
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/unit/engine/ScratchDir.h"
#include "tests/unit/framework/net/peers/ChildProcess.h"
#include "tests/unit/framework/net/peers/LoopbackPort.h"

// tinyproxy on 127.0.0.1 in the foreground, with its configuration, pid
// file and log in a scratch folder. Its log names every request it passed on.
class TinyproxyPeer {
public:
    TinyproxyPeer() : m_dir("tinyproxy") {
        // Each attempt asks for a port anew, since another program can grab a free one before
        // tinyproxy binds it.
        for (int attempt = 0; attempt < 5 && !m_process; ++attempt) TryStart();
        if (!m_process) throw std::runtime_error("tinyproxy did not start; see " + (m_dir / "tinyproxy.out"));
    }

    int Port() const { return m_port; }
    std::string Log() const { return LoopbackPort::ReadFile(m_dir.Path() / "tinyproxy.log"); }
    // Waits until the log names `request` (such as "GET http://...").
    bool Passed(const std::string& request) const {
        return LoopbackPort::WaitFor(
            [&] {
                std::istringstream lines(Log());
                for (std::string line; std::getline(lines, line);)
                    if (line.find("Request (file descriptor") != std::string::npos &&
                        line.find(request) != std::string::npos)
                        return true;
                return false;
            },
            std::chrono::seconds(5));
    }

private:
    void TryStart() {
        m_port = LoopbackPort::Free();
        const std::string d = m_dir.Path().string();
        LoopbackPort::WriteFile(m_dir.Path() / "tinyproxy.conf",
                                "Port " + std::to_string(m_port) +
                                    "\nListen 127.0.0.1\nTimeout 30\nLogFile \"" + d +
                                    "/tinyproxy.log\"\nLogLevel Info\nPidFile \"" + d +
                                    "/tinyproxy.pid\"\nMaxClients 200\nAllow 127.0.0.1\n");
        // A pid file left by an earlier attempt must not be taken for this one's.
        std::filesystem::remove(m_dir.Path() / "tinyproxy.pid");
        auto process = std::make_unique<ChildProcess>(
            std::vector<std::string>{"tinyproxy", "-d", "-c", d + "/tinyproxy.conf"}, d + "/tinyproxy.out");
        // Ours once its pid file names it and the port answers.
        const bool up = LoopbackPort::WaitFor([&] {
            // An exited process ends the wait early, so a true result alone does not mean success;
            // Running is checked again below.
            return !process->Running() ||
                   (LoopbackPort::PidIn(m_dir.Path() / "tinyproxy.pid") == process->Pid() &&
                    LoopbackPort::Accepts(m_port));
        });
        if (up && process->Running()) m_process = std::move(process);
    }

    ScratchDir m_dir;
    int m_port = 0;
    // Declared after m_dir, so the process goes before the folder it writes to.
    std::unique_ptr<ChildProcess> m_process;
};
