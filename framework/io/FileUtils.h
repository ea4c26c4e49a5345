#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AndroidHost;
}

namespace TesselFramework {

// Finds and reads files along two ordered lists of search folders, one for
// general files (bundles, the manifest, other data) and one for scripts.
// Files are usually stored under hashed names (Md5Path). On Android,
// existence checks and reads go through the host application, since the
// application package is no plain folder; elsewhere they use the file system.
// Only successful lookups are cached. Every operation is visible to scripts;
// all are meant for the main thread.
class FileUtils {
public:
    // Adds `path` to the general (or script) search folders, at the front or
    // the end; a path already listed moves. A path that is new or moved
    // empties that list's cache.
    static void AddSearchPath(const std::string& path, bool front);
    static void AddLuaSearchPath(const std::string& path, bool front);
    // Empties the script path cache only.
    static void ClearPathCache();

    // The read-only streaming data folder (inside the package on Android).
    static std::string GetDataPath();
    // The persistent, writable data folder.
    static std::string GetWritePath();
    // On Android the host's expansion-file path; elsewhere "".
    static std::string GetObbPath();

    // The lower-case hexadecimal MD5 of `source`'s UTF-8 bytes, then `ext`.
    static std::string Md5Path(std::string_view source, std::string_view ext);
    // The hashed name of `fileName`, with its own extension when `keepExt`, else ".ast".
    static std::string GetFileName(const std::string& fileName, bool keepExt);
    // The full path of a general file found along the search folders; none
    // when missing. `noMd5` looks for the name itself instead of its hash.
    static std::optional<std::string> GetFilePath(const std::string& fileName, bool noMd5);
    // The same for a script: "NAME[.lua]" in "Lua/" (or "Lua_32/"), hashed
    // unless `noMd5`, along the script search folders.
    static std::optional<std::string> GetLuaFilePath(const std::string& fileName, bool noMd5);
    // Whether the file exists (through the host on Android); any error gives false.
    static bool IsFileExists(const std::string& path);
    // Whether the folder exists on the file system; any error gives false.
    static bool IsDirectoryExists(const std::string& path);
    // On Android, chooses 32-bit script bytecode when the host reports a
    // 32-bit process and says so on the engine console; elsewhere nothing.
    static void CheckLuajitBitCode();

    // The text of a general file (a leading UTF-8 byte-order mark dropped);
    // none when missing. `fromLua` looks in the script folder "Lua/" or
    // "Lua_32/" along the general search folders. Read failures raise.
    static std::optional<std::string> ReadAllText(const std::string& fileName, bool noMd5, bool fromLua);
    // The text and the bytes of a script found with GetLuaFilePath.
    static std::optional<std::string> ReadLuaFileText(const std::string& fileName);
    static std::optional<std::vector<std::uint8_t>> ReadLuaFileBytes(const std::string& fileName);
    // The whole content of the file at the full path `path`; no search.
    // A missing or unreadable file raises Engine::IoError.
    static std::vector<std::uint8_t> getFileContent(const std::string& path);
    // The last `lines` non-empty lines of a general file, newest first, read
    // backwards so a file that another thread is writing can be read; none
    // when the file is missing.
    static std::optional<std::vector<std::string>> TailRead(const std::string& fileName, int lines,
                                                            bool noMd5);

    // File-system changes; failures are logged at ERROR, never raised.
    static void CreateDirectory(const std::string& path);
    // Copies the folder tree `src` into `des`, overwriting files only when
    // `iscover`. False when `src` is missing or anything failed to copy; a
    // failing subfolder does not stop the others.
    static bool CopyDirectory(const std::string& src, const std::string& des, bool iscover);
    static void RemoveFile(const std::string& path);
    static void RemoveDirectory(const std::string& path, bool recursive);

    // True when 32-bit script bytecode is chosen. Changing it keeps the
    // script path cache; call ClearPathCache.
    static bool IsUseLuaJit32();
    static void SetUseLuaJit32(bool use32);
    // The search folders, in lookup order.
    static std::vector<std::string> GetSearchPaths();
    static std::vector<std::string> GetLuaSearchPaths();

    // Forgets every search folder, cache, the bytecode choice and the host
    // activity, for a process that starts another game.
    static void Reset();

private:
    // The host activity, fetched on first need and kept.
    static std::shared_ptr<Engine::AndroidHost> HostActivity();
    static std::string ReadText(const std::string& path);
    static std::vector<std::uint8_t> ReadBytes(const std::string& path);
};

}  // namespace TesselFramework
