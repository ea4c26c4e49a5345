#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/io/ZipFile.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

// Packs a folder into a zip archive and starts the unpacking of one.
// Every operation is visible to scripts.
class ZipUtil {
public:
    // Creates `zipFileName`, replacing any file there, from the files
    // directly inside `dir` (no subfolders), each deflated at level 6 under
    // its bare name and dated now. Files whose extension, with its dot
    // (".meta"), is in `excludeFiles` are left out, and so is the archive
    // itself when it is made inside `dir`. Names are stored as UTF-8.
    // Failures raise Engine::IoError; no archive is written then.
    static void Compress(const std::string& dir, const std::string& zipFileName,
                         const std::vector<std::string>& excludeFiles = {});

    // A started ZipFile unpacking `filePath` into `outputPath`; see ZipFile.
    static std::shared_ptr<ZipFile> UnCompress(const std::string& filePath, const std::string& outputPath,
                                               ZipFile::Callback callback);
    // The same, calling the script function with no arguments.
    static std::shared_ptr<ZipFile> UnCompress(const std::string& filePath, const std::string& outputPath,
                                               const TesselLua::ScriptFunction& callback);
};

}  // namespace TesselFramework
