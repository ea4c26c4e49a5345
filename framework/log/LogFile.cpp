/*
 * Holds one descriptor, with -1 meaning closed, and counts the bytes the kernel has accepted since
 * the last successful create. Creating closes the earlier file first, so one object can serve a
 * series of files.
 */
#include "framework/log/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Errors.h"

namespace TesselFramework {

LogFile::~LogFile() {
    Close();
}

void LogFile::Create(const std::string& path) {
    Close();
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0)
        throw Engine::IoError("cannot create the log file \"" + path + "\": " + std::strerror(errno));
    m_size = 0;
}

void LogFile::Append(std::string_view bytes) {
    if (m_fd < 0) throw Engine::IoError("the log file is closed");
    // A write may take only part of the range, so the view shrinks by what was accepted until
    // nothing is left.
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Engine::IoError(std::string("writing the log file failed: ") + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        m_size += n;
    }
}

void LogFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace TesselFramework
