#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace TesselFramework {

// The open log file. Every Append goes straight to the operating system, so
// nothing written is held back in a buffer of ours.
class LogFile {
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates the file empty (truncating one that exists) and opens it.
    // Raises Engine::IoError when it cannot.
    void Create(const std::string& path);
    // Raises Engine::IoError when the file is closed or the write fails.
    void Append(std::string_view bytes);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // Bytes written since Create.
    int64_t Size() const { return m_size; }

private:
    int m_fd = -1;
    int64_t m_size = 0;
};

}  // namespace TesselFramework
