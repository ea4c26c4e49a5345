/*
 * Packs the regular files of one folder and starts the unpacking of an archive. Compress lists the
 * folder, filters it and queues each file with a ZipWriter, which reads the contents only in
 * Finish, so an error while listing leaves before anything is written. Unpacking belongs to a
 * shared ZipFile that is started before it is returned, and the script overload goes through the
 * native one.
 */
#include "framework/io/ZipUtil.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Errors.h"
#include "framework/io/ZipWriter.h"

namespace TesselFramework {

namespace fs = std::filesystem;

namespace {

// The extension as scripts know it: from the last dot on, so ".meta" alone
// is an extension too; empty for no dot or a dot at the end.
std::string ExtensionOf(const std::string& fileName) {
    // "a.tar.gz" gives ".gz", and "name." gives nothing.
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos || dot + 1 == fileName.size()) return {};
    return fileName.substr(dot);
}

[[noreturn]] void RaiseFileError(const std::string& path, const std::error_code& error) {
    throw Engine::IoError(path + ": " + error.message());
}

// `path` made absolute, with links resolved as far as they exist.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    // The weak form accepts a path that does not exist yet, as the archive may not.
    fs::path resolved = fs::weakly_canonical(fs::absolute(path), error);
    return error ? fs::absolute(path).lexically_normal() : resolved;
}

}  // namespace

void ZipUtil::Compress(const std::string& dir, const std::string& zipFileName,
                       const std::vector<std::string>& excludeFiles) {
    std::error_code error;
    fs::directory_iterator files(dir, error);
    if (error) RaiseFileError(dir, error);
    const std::time_t now = std::time(nullptr);
    const fs::path archive = Resolved(zipFileName);

    ZipWriter writer(zipFileName);
    // A failed increment also moves the iterator to the end, so the loop stops and the check after
    // it raises the error. A successful one clears what status() left in `error`.
    for (const fs::directory_iterator end; files != end; files.increment(error)) {
        const fs::directory_entry& file = *files;
        const fs::file_status status = file.status(error);
        if (error && status.type() != fs::file_type::not_found) RaiseFileError(file.path().string(), error);
        if (!fs::is_regular_file(status)) continue;  // folders, links to nothing, devices
        const std::string name = file.path().filename().string();
        const std::string extension = ExtensionOf(name);
        if (std::find(excludeFiles.begin(), excludeFiles.end(), extension) != excludeFiles.end()) continue;
        // Both sides are resolved, so a relative path or a link to the archive still matches.
        if (Resolved(file.path()) == archive) continue;
        writer.AddFile(name, file.path().string(), now);
    }
    if (error) RaiseFileError(dir, error);
    writer.Finish();
}

std::shared_ptr<ZipFile> ZipUtil::UnCompress(const std::string& filePath, const std::string& outputPath,
                                             ZipFile::Callback callback) {
    auto zip = std::make_shared<ZipFile>(filePath, outputPath, std::move(callback));
    zip->UnCompress();
    return zip;
}

std::shared_ptr<ZipFile> ZipUtil::UnCompress(const std::string& filePath, const std::string& outputPath,
                                             const TesselLua::ScriptFunction& callback) {
    ZipFile::Callback call;
    // A null script function leaves `call` empty instead of wrapping something that cannot be
    // called.
    if (!callback.IsNull()) call = [callback] { callback.Call(); };
    return UnCompress(filePath, outputPath, std::move(call));
}

}  // namespace TesselFramework
