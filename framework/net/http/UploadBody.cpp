/*
 * Streams a request body as one run of bytes from three sources: the head, the file and the
 * closing text. Each Read resumes from the three sent counters, so the caller may use any buffer
 * size and stops when it gets 0. With a head of 100 bytes, a file of 5000 and a closing of 30, a
 * 16384-byte buffer receives 5130 bytes, and the callback sees 4096 and then 5000.
 */
#include "framework/net/http/UploadBody.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/Errors.h"

namespace TesselFramework::Http {

namespace {

constexpr std::size_t kBlockBytes = 4096;

}  // namespace

UploadBody::UploadBody(std::string head, PosixFile file, std::int64_t fileSize, std::string closing,
                       OnBlock onBlock)
    : m_head(std::move(head)),
      m_file(std::move(file)),
      m_fileSize(fileSize),
      m_closing(std::move(closing)),
      m_onBlock(std::move(onBlock)) {}

std::int64_t UploadBody::Length() const {
    return static_cast<std::int64_t>(m_head.size()) + m_fileSize +
           static_cast<std::int64_t>(m_closing.size());
}

std::size_t UploadBody::Copy(const std::string& from, std::size_t& offset, char* to, std::size_t size) {
    // The offset never passes the end of the text, so the subtraction cannot wrap; a finished
    // piece copies 0 bytes.
    const std::size_t n = std::min(size, from.size() - offset);
    std::memcpy(to, from.data() + offset, n);
    offset += n;
    return n;
}

std::size_t UploadBody::Read(char* buffer, std::size_t size) {
    std::size_t filled = Copy(m_head, m_headSent, buffer, size);
    // Bytes added to the file after its size was taken are not sent, which keeps the body equal to
    // Length.
    while (filled < size && m_fileSent < m_fileSize) {
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::int64_t>({static_cast<std::int64_t>(kBlockBytes),
                                    static_cast<std::int64_t>(size - filled), m_fileSize - m_fileSent}));
        const std::size_t got = m_file.Read(buffer + filled, want);
        if (got == 0) throw Engine::IoError("the file became shorter while it was being sent");
        filled += got;
        m_fileSent += static_cast<std::int64_t>(got);
        m_onBlock(m_fileSent);
        if (m_fileSent == m_fileSize) m_file.Close();
    }
    // The closing text waits for the last file byte; an empty file skips the loop and reaches it
    // at once.
    if (m_fileSent == m_fileSize) filled += Copy(m_closing, m_closingSent, buffer + filled, size - filled);
    return filled;
}

}  // namespace TesselFramework::Http
