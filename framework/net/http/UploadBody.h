#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/io/PosixFile.h"

namespace TesselFramework::Http {

// A multipart request body streamed from disk: the head in memory, the
// file in 4096-byte blocks, then the closing line.
class UploadBody {
public:
    // Told how many of the file's bytes have gone out, after each block.
    using OnBlock = std::function<void(std::int64_t sent)>;

    UploadBody(std::string head, PosixFile file, std::int64_t fileSize, std::string closing, OnBlock onBlock);

    std::int64_t Length() const;
    // Fills up to `size` bytes; 0 once everything is out. A file that ends
    // before `fileSize` bytes raises Engine::IoError, since the declared
    // length could no longer be kept.
    std::size_t Read(char* buffer, std::size_t size);

private:
    static std::size_t Copy(const std::string& from, std::size_t& offset, char* to, std::size_t size);

    std::string m_head;
    PosixFile m_file;
    std::int64_t m_fileSize;
    std::string m_closing;
    OnBlock m_onBlock;
    std::size_t m_headSent = 0;
    std::int64_t m_fileSent = 0;
    std::size_t m_closingSent = 0;
};

}  // namespace TesselFramework::Http
