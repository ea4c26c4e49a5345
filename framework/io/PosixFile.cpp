/*
 * Wraps a POSIX descriptor so that it has one owner and failed system calls become exceptions
 * naming the path. The two factory functions open the file, Read and WriteAll move the data, and
 * Close or the destructor ends it. A descriptor of -1 means that the object owns nothing.
 */
#include "framework/io/PosixFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Errors.h"

namespace TesselFramework {

namespace {

// Reads errno, so nothing that could change it may run between the failed call and this one.
[[noreturn]] void RaiseErrno(const std::string& path) {
    throw Engine::IoError(path + ": " + std::strerror(errno));
}

}  // namespace

PosixFile PosixFile::OpenRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) RaiseErrno(path);
    return PosixFile(fd, path);
}

PosixFile PosixFile::CreateReplacing(const std::string& path) {
    // ENOENT just means there was nothing to delete.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) RaiseErrno(path);
    // O_EXCL: whatever appeared at `path` meanwhile is not written through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) RaiseErrno(path);
    return PosixFile(fd, path);
}

PosixFile::PosixFile(PosixFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

PosixFile::~PosixFile() {
    // A failed close goes unreported here, so a writer that must know calls Close first.
    if (m_fd >= 0) ::close(m_fd);
}

bool PosixFile::IsRegularFile() const {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) Fail();
    return S_ISREG(info.st_mode);
}

std::size_t PosixFile::Read(void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) Fail();
    }
}

void PosixFile::WriteAll(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // write may take less than it was given: if 1500 of 2048 bytes go out, the next round
        // sends the remaining 548.
        const ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail();
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void PosixFile::Close() {
    // The descriptor is given up before closing, so that the destructor does not close the number
    // again after Fail raises; by then it could belong to another file.
    const int fd = std::exchange(m_fd, -1);
    // After EINTR the descriptor is closed all the same on Linux.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) Fail();
}

void PosixFile::Fail() const {
    RaiseErrno(m_path);
}

}  // namespace TesselFramework
