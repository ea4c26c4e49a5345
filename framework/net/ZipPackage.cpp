/*
 * Serves files out of a zip archive through libzip: the constructor checks the path and opens the
 * archive read-only, and lookups and reads then go through that one handle. Exists and Read each
 * hold the mutex for their whole duration, because libzip keeps error state in the handle.
 * OpenApplicationPackage picks between this class and a folder package by looking at the path.
 */
#include "framework/net/ZipPackage.h"

#include <zip.h>

#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/host/FolderPackage.h"
#include "framework/io/ZipError.h"

namespace TesselFramework {

namespace fs = std::filesystem;

namespace {

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

// Releases the handle without writing anything back, unlike zip_close, and cannot fail.
void ZipPackage::Closer::operator()(zip_t* archive) const {
    zip_discard(archive);
}

ZipPackage::ZipPackage(const std::string& archive) {
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec)) throw Engine::IoError("no such application package: " + archive);
    // Made absolute so that the location still names the archive after a change of working
    // directory.
    m_location = fs::absolute(archive).lexically_normal().string();
    int code = 0;
    m_archive.reset(zip_open(m_location.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!m_archive) throw Engine::IoError(archive + " is no zip archive: " + ZipErrorText(code));
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::Exists(const std::string& entry) const {
    std::lock_guard lock(m_mutex);
    // A trailing slash marks a directory entry, which does not count as a file. Flags of 0 make
    // the name match case-sensitive.
    return !entry.empty() && entry.back() != '/' && zip_name_locate(m_archive.get(), entry.c_str(), 0) >= 0;
}

std::vector<std::uint8_t> ZipPackage::Read(const std::string& entry) const {
    std::lock_guard lock(m_mutex);
    const zip_int64_t index = zip_name_locate(m_archive.get(), entry.c_str(), 0);
    zip_stat_t stat;
    if (index < 0 || entry.back() == '/' || zip_stat_index(m_archive.get(), index, 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        throw Engine::IoError("no such package file: " + entry);
    // Declared after the lock, so the entry is closed before the mutex is released, also when an
    // exception leaves the function.
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(m_archive.get(), index, 0));
    if (!file)
        throw Engine::IoError("cannot open package file " + entry + ": " + zip_strerror(m_archive.get()));
    std::vector<std::uint8_t> bytes(stat.size);
    zip_uint64_t done = 0;
    // zip_fread may return fewer bytes than asked for, so reading goes on until the recorded size
    // is reached. An empty entry skips the loop.
    while (done < stat.size) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, stat.size - done);
        if (n <= 0)
            throw Engine::IoError("cannot read package file " + entry + ": " + zip_file_strerror(file.get()));
        done += static_cast<zip_uint64_t>(n);
    }
    return bytes;
}

std::unique_ptr<Engine::PackageSource> OpenApplicationPackage(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::make_unique<Engine::FolderPackage>(path);
    return std::make_unique<ZipPackage>(path);
}

}  // namespace TesselFramework
