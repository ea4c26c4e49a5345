/*
 * Wraps a descriptor opened for writing and turns failed system calls into exceptions that name
 * the path. Both factories go through Open, and the object owns the descriptor until Close or the
 * destructor releases it. The value -1 marks an object that owns nothing.
 */
#include "framework/net/http/WritableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Errors.h"

namespace TesselFramework::Http {

WritableFile WritableFile::Open(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw Engine::IoError(path + ": " + std::strerror(errno));
    return WritableFile(fd, path);
}

WritableFile WritableFile::OpenKeeping(const std::string& path) {
    // Without O_TRUNC the contents stay, but writing starts at offset 0 and overwrites them unless
    // Seek is called first.
    return Open(path, 0);
}

WritableFile WritableFile::CreateNew(const std::string& path) {
    return Open(path, O_EXCL);
}

WritableFile::WritableFile(WritableFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

WritableFile::~WritableFile() {
    // A destructor cannot usefully raise, so an error here goes unreported; call Close to learn of
    // it.
    if (m_fd >= 0) ::close(m_fd);
}

std::int64_t WritableFile::Length() const {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) Fail();
    return static_cast<std::int64_t>(info.st_size);
}

void WritableFile::Seek(std::int64_t offset) {
    if (::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) < 0) Fail();
}

void WritableFile::Truncate() {
    if (::ftruncate(m_fd, 0) != 0) Fail();
    // ftruncate leaves the write position alone, and writing at the old one would fill the gap
    // before it with zeros.
    Seek(0);
}

void WritableFile::WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail();
        }
        // write may accept only part of the data, so the loop continues with the rest.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void WritableFile::Close() {
    // Cleared before closing, so that even after a failure the destructor does not close a number
    // that may already be reused.
    const int fd = std::exchange(m_fd, -1);
    if (fd >= 0 && ::close(fd) != 0) Fail();
}

void WritableFile::Fail() const {
    // Reads errno, so it must directly follow the failed call.
    throw Engine::IoError(m_path + ": " + std::strerror(errno));
}

}  // namespace TesselFramework::Http
