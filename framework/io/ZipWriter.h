#pragma once
#include <ctime>
#include <memory>
#include <string>

typedef struct zip zip_t;

namespace TesselFramework {

// Writes a new zip archive through libzip, deflating every entry at level 6.
// Files are read, in blocks of 4096 bytes, only when the archive is
// finished, so no file is held open or in memory before then. Failures raise
// Engine::IoError. An archive not finished is discarded, and a file that
// was at its path stays as it was.
class ZipWriter {
public:
    explicit ZipWriter(const std::string& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds the file at `sourcePath` as the entry `name` (UTF-8) dated `modified`.
    void AddFile(const std::string& name, const std::string& sourcePath, std::time_t modified);
    // Writes the archive to its path, replacing any file there.
    void Finish();

private:
    struct Closer {
        void operator()(zip_t* archive) const;
    };
    [[noreturn]] void Fail() const;

    std::string m_path;
    std::unique_ptr<zip_t, Closer> m_archive;
    int m_entries = 0;
    std::string m_sourceFailure;  // the first file that could not be read, with the reason
};

}  // namespace TesselFramework
