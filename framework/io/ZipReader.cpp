/*
 * Opens an archive through libzip and turns its errors into Engine::IoError. An Entry reads from
 * its reader's archive, so the reader must outlive it.
 */
#include "framework/io/ZipReader.h"

#include <zip.h>

#include "engine/core/Errors.h"
#include "framework/io/PosixFile.h"
#include "framework/io/ZipError.h"

namespace TesselFramework {

ZipReader::ZipReader(const std::string& path) {
    PosixFile file = PosixFile::OpenRead(path);
    // Leaves m_archive null, which is what CanRead reports; the other methods need it to be true.
    if (!file.IsRegularFile()) return;
    int code = 0;
    zip_t* archive = zip_fdopen(file.Descriptor(), ZIP_RDONLY, &code);
    // On failure zip_fdopen leaves the descriptor open, and `file` closes it.
    if (!archive) throw Engine::IoError(ZipErrorText(code));
    file.Release();  // the archive closed it, having taken a copy
    m_archive.reset(archive);
}

ZipReader::~ZipReader() = default;

void ZipReader::Closer::operator()(zip_t* archive) const {
    // Closes the archive without writing anything back.
    zip_discard(archive);
}

std::int64_t ZipReader::EntryCount() const {
    return zip_get_num_entries(m_archive.get(), 0);
}

std::string ZipReader::EntryName(std::int64_t index) const {
    // The text belongs to the archive, so the caller gets a copy.
    const char* name = zip_get_name(m_archive.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    if (!name) Fail();
    return name;
}

ZipReader::Entry ZipReader::OpenEntry(std::int64_t index) const {
    zip_file_t* file = zip_fopen_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0);
    if (!file) Fail();
    return Entry(file);
}

void ZipReader::Fail() const {
    throw Engine::IoError(zip_strerror(m_archive.get()));
}

ZipReader::Entry::~Entry() = default;

void ZipReader::Entry::Closer::operator()(zip_file_t* file) const {
    zip_fclose(file);
}

std::size_t ZipReader::Entry::Read(char* buffer, std::size_t size) {
    const zip_int64_t n = zip_fread(m_file.get(), buffer, size);
    // Tested before the cast, which would turn -1 into a huge byte count.
    if (n < 0) throw Engine::IoError(zip_file_strerror(m_file.get()));
    return static_cast<std::size_t>(n);
}

}  // namespace TesselFramework
