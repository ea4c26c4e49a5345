/*
 * Builds an archive by queueing files as libzip sources and writing everything in Finish. AddFile
 * hands libzip a FileSource, whose callback opens, reads and closes the file while zip_close runs.
 * A file error cannot travel through libzip as an exception, so its text is kept in
 * m_sourceFailure and Finish raises it afterwards. Finish is the last call, as it gives up the
 * archive handle.
 */
#include "framework/io/ZipWriter.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

#include "engine/core/Errors.h"
#include "framework/io/PosixFile.h"
#include "framework/io/ZipError.h"

namespace TesselFramework {

namespace {

constexpr zip_uint64_t kBlockSize = 4096;

// A zip archive with no entries: the end-of-central-directory record alone.
// libzip writes no file at all for one.
constexpr std::array<unsigned char, 22> kEmptyArchive = {0x50, 0x4B, 0x05, 0x06};

// A libzip source that opens its file when libzip starts reading it, so
// that an archive of many files never holds many descriptors.
struct FileSource {
    std::string path;
    // The writer's m_sourceFailure, shared by its sources. The writer destroys that string before
    // the archive, whose discarding frees the sources, so neither ZIP_SOURCE_FREE nor the
    // destructor may touch it.
    std::string& failure;
    std::optional<PosixFile> file;
    zip_error_t error;

    FileSource(std::string p, std::string& f) : path(std::move(p)), failure(f) { zip_error_init(&error); }
    ~FileSource() { zip_error_fini(&error); }

    zip_int64_t Fail(int code, const std::exception& e) {
        zip_error_set(&error, code, 0);
        // Later failures do not overwrite the first.
        if (failure.empty()) failure = e.what();
        return -1;
    }

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto* self = static_cast<FileSource*>(state);
        // libzip is C code, so an IoError has to become a return value here.
        try {
            switch (command) {
                case ZIP_SOURCE_OPEN:
                    self->file = PosixFile::OpenRead(self->path);
                    return 0;
                case ZIP_SOURCE_READ:
                    // A request for 10000 bytes yields at most 4096; libzip keeps asking until it
                    // gets 0, the end of the file.
                    return static_cast<zip_int64_t>(self->file->Read(data, std::min(length, kBlockSize)));
                case ZIP_SOURCE_CLOSE:
                    self->file->Close();
                    return 0;
                case ZIP_SOURCE_STAT: {
                    zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
                    if (!stat) return -1;
                    zip_stat_init(stat);  // sizes and checksum are counted while reading
                    return sizeof(zip_stat_t);
                }
                case ZIP_SOURCE_ERROR:
                    return zip_error_to_data(&self->error, data, length);
                case ZIP_SOURCE_FREE:
                    // libzip owns the state once the source exists, and this is its last command.
                    delete self;
                    return 0;
                case ZIP_SOURCE_SUPPORTS:
                    // The -1 ends the variable argument list.
                    return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                          ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                          -1);
                default:
                    zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
                    return -1;
            }
        } catch (const Engine::IoError& e) {
            return self->Fail(command == ZIP_SOURCE_OPEN ? ZIP_ER_OPEN : ZIP_ER_READ, e);
        }
    }
};

}  // namespace

ZipWriter::ZipWriter(const std::string& path) : m_path(path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // There is no archive to ask for an error text yet, so it comes from the code.
    if (!archive) throw Engine::IoError(path + ": " + ZipErrorText(code));
    m_archive.reset(archive);
}

ZipWriter::~ZipWriter() = default;

void ZipWriter::Closer::operator()(zip_t* archive) const {
    zip_discard(archive);
}

void ZipWriter::AddFile(const std::string& name, const std::string& sourcePath, std::time_t modified) {
    zip_t* archive = m_archive.get();
    // Ownership moves in steps: the state is ours until the source exists, the source is ours
    // until zip_file_add succeeds, and then the archive holds both.
    auto* state = new FileSource(sourcePath, m_sourceFailure);
    zip_source_t* source = zip_source_function(archive, &FileSource::Callback, state);
    if (!source) {
        delete state;
        Fail();
    }
    // Without ZIP_FL_OVERWRITE, a name already in the archive is an error.
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // Freeing the source sends ZIP_SOURCE_FREE, which deletes the state too.
        zip_source_free(source);
        Fail();
    }
    ++m_entries;
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 6) != 0) Fail();
    if (zip_file_set_mtime(archive, entry, modified, 0) != 0) Fail();
}

void ZipWriter::Finish() {
    if (m_entries == 0) {
        // Drops the libzip archive first, as the file is written by hand here.
        m_archive.reset();
        PosixFile file = PosixFile::CreateReplacing(m_path);
        file.WriteAll(kEmptyArchive.data(), kEmptyArchive.size());
        file.Close();
        return;
    }
    // On failure the archive stays open and owned by m_archive, so Fail can still read its error
    // and the destructor discards it.
    if (zip_close(m_archive.get()) != 0) {
        // This text comes from the file that failed, so it is preferred to libzip's general one.
        if (!m_sourceFailure.empty()) throw Engine::IoError(m_sourceFailure);
        Fail();
    }
    (void)m_archive.release();  // zip_close freed it
}

void ZipWriter::Fail() const {
    throw Engine::IoError(m_path + ": " + zip_strerror(m_archive.get()));
}

}  // namespace TesselFramework
