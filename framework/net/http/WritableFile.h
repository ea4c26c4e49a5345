#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace TesselFramework::Http {

// A file open for writing, closed when the object goes. Failures raise
// Engine::IoError with the path and the system's reason ("PATH: reason").
class WritableFile {
public:
    // Opens the file, creating it when missing and keeping what it holds.
    static WritableFile OpenKeeping(const std::string& path);
    // Creates a new file; raises when something is already at `path`.
    static WritableFile CreateNew(const std::string& path);

    WritableFile(WritableFile&& other) noexcept;
    WritableFile& operator=(WritableFile&&) = delete;
    WritableFile(const WritableFile&) = delete;
    WritableFile& operator=(const WritableFile&) = delete;
    ~WritableFile();

    std::int64_t Length() const;
    // Moves the write position.
    void Seek(std::int64_t offset);
    // Empties the file; the next write goes to its start.
    void Truncate();
    void WriteAll(const char* data, std::size_t size);
    // Closes now, raising when the system reports that written data was lost.
    void Close();

private:
    WritableFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    static WritableFile Open(const std::string& path, int flags);
    [[noreturn]] void Fail() const;

    int m_fd = -1;
    std::string m_path;
};

}  // namespace TesselFramework::Http
