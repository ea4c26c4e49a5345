#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace TesselFramework {

// Reads the entries of one zip archive through libzip. Failures raise
// Engine::IoError: a file that cannot be opened with the system's reason,
// anything the zip library rejects with the library's message.
class ZipReader {
public:
    // The uncompressed bytes of one entry, read front to back.
    class Entry {
    public:
        Entry(Entry&&) noexcept = default;
        ~Entry();
        // Up to `size` bytes; 0 once the entry is exhausted and its checksum matched.
        std::size_t Read(char* buffer, std::size_t size);

    private:
        friend class ZipReader;
        struct Closer {
            void operator()(zip_file_t* file) const;
        };
        explicit Entry(zip_file_t* file) : m_file(file) {}
        std::unique_ptr<zip_file_t, Closer> m_file;
    };

    // Opens `path`. A folder, device or pipe opens, but CanRead() is false.
    explicit ZipReader(const std::string& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Whether the opened file is one the zip library can read an archive from.
    bool CanRead() const { return m_archive != nullptr; }
    std::int64_t EntryCount() const;
    // The entry's name, converted to UTF-8 when the archive did not store it so.
    std::string EntryName(std::int64_t index) const;
    Entry OpenEntry(std::int64_t index) const;

private:
    struct Closer {
        void operator()(zip_t* archive) const;
    };
    [[noreturn]] void Fail() const;

    std::unique_ptr<zip_t, Closer> m_archive;
};

}  // namespace TesselFramework
