/*
 * Opens a zip archive over bytes in memory and unpacks entries by name. The constructor hands
 * libzip a view of m_bytes, which must stay unchanged until the destructor discards the archive.
 * Read calls share that one archive and take turns through the mutex.
 */
#include "engine/assets/ZipEntrySource.h"

#include <zip.h>

#include <memory>

#include "engine/assets/ZipError.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace {

// Entries larger than this are taken for a damaged size field.
constexpr zip_uint64_t kMaxEntrySize = zip_uint64_t{1} << 31;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

ZipEntrySource::ZipEntrySource(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {
    ZipError error;
    // The 0 tells libzip not to free the buffer, since the vector owns it.
    zip_source_t* source = zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, error.Get());
    if (!source) throw FormatError("cannot read the archive: " + error.Text());
    m_archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, error.Get());
    if (!m_archive) {
        // An open archive owns its source; after a failed open it is still ours to free.
        zip_source_free(source);
        throw FormatError("not a zip archive: " + error.Text());
    }
}

ZipEntrySource::~ZipEntrySource() {
    zip_discard(m_archive);
}

std::vector<std::uint8_t> ZipEntrySource::Read(const std::string& entry) const {
    // Held until return; the file handle, declared later, closes before the lock is released.
    std::lock_guard<std::mutex> lock(m_mutex);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_archive, entry.c_str(), 0, &stat) != 0) throw IoError("the archive has no entry " + entry);
    // Checked before the size is used to allocate the result.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxEntrySize)
        throw FormatError("entry " + entry + " is too large");
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(m_archive, stat.index, 0));
    if (!file) throw FormatError("cannot open entry " + entry + ": " + zip_strerror(m_archive));
    std::vector<std::uint8_t> bytes(static_cast<size_t>(stat.size));
    zip_uint64_t done = 0;
    // One zip_fread may return fewer bytes than asked for, so reading continues from done.
    while (done < stat.size) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, stat.size - done);
        if (n < 0) throw FormatError("entry " + entry + " is damaged: " + zip_file_strerror(file.get()));
        if (n == 0) throw FormatError("entry " + entry + " ends early");
        done += static_cast<zip_uint64_t>(n);
    }
    // A read that stops at the size does not reach the checksum test: ask once more.
    char probe;
    if (zip_fread(file.get(), &probe, 1) < 0)
        throw FormatError("entry " + entry + " is damaged: " + zip_file_strerror(file.get()));
    return bytes;
}

}  // namespace Engine
