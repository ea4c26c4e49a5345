#pragma once
#include <cstddef>
#include <string>

namespace TesselFramework {

// An open file descriptor, closed when the object goes. Failures raise
// Engine::IoError with the path and the system's reason ("PATH: reason").
class PosixFile {
public:
    // Opens an existing file for reading.
    static PosixFile OpenRead(const std::string& path);
    // Deletes whatever file is at `path` and creates a new, empty one. A
    // link at `path` is replaced, never followed.
    static PosixFile CreateReplacing(const std::string& path);

    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&& other) noexcept;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    ~PosixFile();

    // A plain file, as opposed to a folder, device or pipe.
    bool IsRegularFile() const;
    // Up to `size` bytes; 0 at the end of the file.
    std::size_t Read(void* buffer, std::size_t size);
    void WriteAll(const void* data, std::size_t size);
    // Closes now, raising when the system reports that buffered data was lost.
    void Close();
    int Descriptor() const { return m_fd; }
    // Forgets the descriptor, which someone else has closed or will close.
    void Release() { m_fd = -1; }

private:
    PosixFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    [[noreturn]] void Fail() const;

    int m_fd = -1;
    std::string m_path;
};

}  // namespace TesselFramework
