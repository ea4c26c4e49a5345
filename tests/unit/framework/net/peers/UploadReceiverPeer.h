#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/unit/engine/ScratchDir.h"
#include "tests/unit/framework/net/peers/ChildProcess.h"
#include "tests/unit/framework/net/peers/LoopbackPort.h"

// tests/peers/upload_receiver.py on 127.0.0.1: answers every request with
// a JSON report of what it received, parsing multipart bodies with
// Python's email package; "?status=N" chooses the answer's status. It
// keeps each raw request body as request-<n>.body in Folder().
class UploadReceiverPeer {
public:
    UploadReceiverPeer() : m_dir("receiver") {
        // tests/peers/, found from the source tree ctest names or from this header's place in it.
        const char* source = std::getenv("TESSEL_SOURCE_DIR");
        const std::filesystem::path script =
            source ? std::filesystem::path(source) / "tests/peers/upload_receiver.py"
                   : std::filesystem::path(__FILE__).parent_path() / "../../../../peers/upload_receiver.py";
        const std::string d = m_dir.Path().string();
        m_process = std::make_unique<ChildProcess>(std::vector<std::string>{"python3", script.string(), d},
                                                   d + "/receiver.out");
        // The receiver binds port 0 and writes the port it got.
        if (!LoopbackPort::WaitFor(
                [&] { return !m_process->Running() || std::filesystem::exists(m_dir / "port"); }) ||
            !m_process->Running())
            throw std::runtime_error("the upload receiver did not start: " +
                                     LoopbackPort::ReadFile(d + "/receiver.out"));
        m_port = std::stoi(LoopbackPort::ReadFile(m_dir / "port"));
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::filesystem::path Folder() const { return m_dir.Path(); }
    // How many requests have arrived.
    int Requests() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            if (entry.path().extension() == ".body") ++count;
        return count;
    }
    std::string Body(int index) const {
        return LoopbackPort::ReadFile(m_dir.Path() / ("request-" + std::to_string(index) + ".body"));
    }

private:
    ScratchDir m_dir;
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
};
