/*
 * Resolves file names to full paths along two search lists and reads the files found, through the
 * host on Android and the file system elsewhere. A lookup asks the list's cache under the caller's
 * name, then builds the stored name and probes the folders in order, and most reading methods
 * start from its result. The lists, caches, bytecode choice and host activity sit in one
 * process-wide state behind a mutex, which is not held while folders are probed or files read.
 * Script hits are cached without the bytecode choice, so that choice has to be made before scripts
 * are looked up.
 */
#include "framework/io/FileUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "engine/host/AndroidHost.h"
#include "engine/host/AndroidPlayer.h"
#include "engine/host/FileBytes.h"
#include "framework/log/Log.h"

namespace TesselFramework {

namespace fs = std::filesystem;

namespace {

// One ordered list of search folders with the cache of its hits.
struct SearchList {
    // In lookup order and without duplicates, since AddPath removes an old entry before it
    // inserts.
    std::vector<std::string> paths;
    std::unordered_map<std::string, std::string> cache;  // logical name -> full path
    std::uint64_t generation = 0;                        // counts cache clears

    void ClearCache() {
        cache.clear();
        // Counts even when the cache was empty, because a probe still running must notice the
        // change.
        ++generation;
    }
};

// The mutex guards every other field. It is not recursive, so code that holds it must not call a
// helper that locks it again, such as IsUseLuaJit32 or HostActivity.
struct State {
    std::mutex mutex;
    SearchList searchPaths;     // general files, with FILE_PATH_CACHE
    SearchList luaSearchPaths;  // scripts, with LUA_FILE_PATH_CACHE
    bool m_isUseLuaJit32 = false;
    std::shared_ptr<Engine::AndroidHost> hostActivity;
};

State& TheState() {
    static State state;
    return state;
}

// Bytes that TailRead fetches per step; a longer line simply takes several steps.
constexpr std::streamoff kTailChunk = 2048;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string ToHex(const unsigned char* bytes, unsigned int size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so the byte 0x3F gives "3f".
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0F];
    }
    return hex;
}

std::string Md5Hex(std::string_view source) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(source.data(), source.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw Engine::InvalidOperationError("MD5 digest failed");
    return ToHex(digest, size);
}

// Joins a folder and a name; a rooted name stands alone.
std::string CombinePath(const std::string& folder, const std::string& name) {
    if (name.empty()) return folder;
    // A rooted name gives the same path for every folder, yet Probe still needs at least one
    // folder in the list to try it.
    if (folder.empty() || name.front() == '/') return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The extension of the last path segment with its dot; "" when there is none
// or the name ends with the dot.
std::string Extension(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension, while
    // "ui/main.ab" has ".ab".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == fileName.size())
        return {};
    return fileName.substr(dot);
}

std::string DropBom(std::string text) {
    if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
    return text;
}

// The member pointer selects the list, so both kinds of search path share this code.
void AddPath(SearchList State::*member, const std::string& path, bool front) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    SearchList& list = state.*member;
    auto& paths = list.paths;
    const auto it = std::find(paths.begin(), paths.end(), path);
    const std::ptrdiff_t oldIndex = it == paths.end() ? -1 : it - paths.begin();
    if (it != paths.end()) paths.erase(it);
    std::ptrdiff_t newIndex = 0;
    if (front) {
        paths.insert(paths.begin(), path);
    } else {
        paths.push_back(path);
        newIndex = static_cast<std::ptrdiff_t>(paths.size()) - 1;
    }
    // Indexes are compared before and after the move. With A, B, C listed, adding C at the end
    // gives 2 and 2 and keeps the cache; adding A at the end gives 0 and 2 and clears it. A new
    // path has the old index -1, which always differs.
    if (oldIndex != newIndex) list.ClearCache();
}

std::optional<std::string> CachedPath(SearchList State::*member, const std::string& key) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const auto& cache = (state.*member).cache;
    const auto it = cache.find(key);
    if (it == cache.end()) return std::nullopt;
    // Copied while the lock is held, as a clear could destroy the entry afterwards. The file is
    // not checked again, so a deleted one is still reported until the cache is cleared.
    return it->second;
}

// Probes `name` in every folder of the list in order, caching a hit under `key`.
template <class Exists>
std::optional<std::string> Probe(SearchList State::*member, const std::string& key, const std::string& name,
                                 Exists&& exists) {
    State& state = TheState();
    std::vector<std::string> paths;
    std::uint64_t generation;
    {
        // Folders and generation are copied together so that they describe the same list. The lock
        // must end before exists runs, because on Android that check reaches HostActivity, which
        // takes the same mutex.
        std::lock_guard lock(state.mutex);
        paths = (state.*member).paths;
        generation = (state.*member).generation;
    }
    for (const std::string& folder : paths) {
        std::string full = CombinePath(folder, name);
        if (!exists(full)) continue;
        std::lock_guard lock(state.mutex);
        // A list changed meanwhile must not get a result found along the old one.
        if ((state.*member).generation == generation) (state.*member).cache[key] = full;
        return full;
    }
    // A miss is not recorded, so a file that appears later is found by the next call.
    return std::nullopt;
}

void AddTailLine(std::vector<std::string>& lines, std::string_view line) {
    const size_t begin = line.find_first_not_of("\r\n");
    // Blank lines are dropped and do not count towards the requested number; a line of spaces is
    // kept.
    if (begin == std::string_view::npos) return;
    const size_t end = line.find_last_not_of("\r\n");
    lines.emplace_back(line.substr(begin, end - begin + 1));
}

}  // namespace

void FileUtils::AddSearchPath(const std::string& path, bool front) {
    Log::Instance().infoFormat("add search path:{0}, front:{1}", path, front);
    AddPath(&State::searchPaths, path, front);
}

void FileUtils::AddLuaSearchPath(const std::string& path, bool front) {
    Log::Instance().infoFormat("add lua search path:{0}, front:{1}", path, front);
    AddPath(&State::luaSearchPaths, path, front);
}

void FileUtils::ClearPathCache() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // The new generation also stops a script lookup still in progress from storing its result.
    state.luaSearchPaths.ClearCache();
}

std::string FileUtils::GetDataPath() {
    Engine::Engine* engine = Engine::Engine::Instance();
    return engine ? engine->GetApplication().GetStreamingAssetsPath() : std::string();
}

std::string FileUtils::GetWritePath() {
    Engine::Engine* engine = Engine::Engine::Instance();
    return engine ? engine->GetApplication().GetPersistentDataPath() : std::string();
}

std::string FileUtils::GetObbPath() {
    if (!Engine::AndroidPlayer::IsAndroid()) return {};
    return HostActivity()->CallString("getObbPath");
}

std::string FileUtils::Md5Path(std::string_view source, std::string_view ext) {
    return Md5Hex(source) + std::string(ext);
}

std::string FileUtils::GetFileName(const std::string& fileName, bool keepExt) {
    // The hash covers the whole name, folder and extension included; the extension is then added
    // again in clear, as in the hash of "ui/main.ab" followed by ".ab".
    return Md5Path(fileName, keepExt ? Extension(fileName) : ".ast");
}

std::optional<std::string> FileUtils::GetFilePath(const std::string& fileName, bool noMd5) {
    if (auto cached = CachedPath(&State::searchPaths, fileName)) return cached;
    const std::string name = noMd5 ? fileName : Md5Path(fileName, ".ast");
    // The hit is cached under the caller's name, not the hashed one, so a repeated call skips the
    // hashing too.
    return Probe(&State::searchPaths, fileName, name, IsFileExists);
}

std::optional<std::string> FileUtils::GetLuaFilePath(const std::string& fileName, bool noMd5) {
    if (auto cached = CachedPath(&State::luaSearchPaths, fileName)) return cached;
    std::string name = fileName.ends_with(".lua") ? fileName : fileName + ".lua";
    name = (IsUseLuaJit32() ? "Lua_32/" : "Lua/") + name;
    // Hashing comes last so that it covers suffix and folder: "ui/main" becomes "Lua/ui/main.lua"
    // and then its hash with ".ast". The 32-bit and 64-bit forms of a script therefore have
    // different hashed names.
    if (!noMd5) name = Md5Path(name, ".ast");
    return Probe(&State::luaSearchPaths, fileName, name, IsFileExists);
}

bool FileUtils::IsFileExists(const std::string& path) {
    try {
        // HostActivity raises when no activity is attached, which the handler below also turns
        // into false.
        if (Engine::AndroidPlayer::IsAndroid()) return HostActivity()->CallBool("isFileExists", {path});
        std::error_code ec;
        return fs::is_regular_file(path, ec);
    } catch (const std::exception&) {
        // A check that cannot be made counts as not found; lookups never raise.
        return false;
    }
}

bool FileUtils::IsDirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void FileUtils::CheckLuajitBitCode() {
    if (!Engine::AndroidPlayer::IsAndroid()) return;
    const bool use32 = !HostActivity()->CallBool("isUsing64Bit");
    SetUseLuaJit32(use32);
    Engine::Console::Instance().Log(use32 ? "isUsing jit 32" : "isUsing jit 64");
}

std::optional<std::string> FileUtils::ReadAllText(const std::string& fileName, bool noMd5, bool fromLua) {
    // The folder is part of the name and so of the cache key; a changed bytecode choice needs no
    // cache clear here. Unlike GetLuaFilePath, this adds no ".lua".
    const std::string name = fromLua ? (IsUseLuaJit32() ? "Lua_32/" : "Lua/") + fileName : fileName;
    const auto path = GetFilePath(name, noMd5);
    if (!path) return std::nullopt;
    return ReadText(*path);
}

std::optional<std::string> FileUtils::ReadLuaFileText(const std::string& fileName) {
    const auto path = GetLuaFilePath(fileName, false);
    if (!path) return std::nullopt;
    return ReadText(*path);
}

std::optional<std::vector<std::uint8_t>> FileUtils::ReadLuaFileBytes(const std::string& fileName) {
    const auto path = GetLuaFilePath(fileName, false);
    if (!path) return std::nullopt;
    // The bytes are returned as read, with no byte-order mark removed, unlike the text form.
    return ReadBytes(*path);
}

std::vector<std::uint8_t> FileUtils::getFileContent(const std::string& path) {
    return ReadBytes(path);
}

std::optional<std::vector<std::string>> FileUtils::TailRead(const std::string& fileName, int lines,
                                                            bool noMd5) {
    const auto path = GetFilePath(fileName, noMd5);
    if (!path) return std::nullopt;
    // Opening takes no lock, so the writer of a live log goes on meanwhile;
    // what it appends after this point is not read.
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    if (!in) throw Engine::IoError("TailRead: cannot open " + *path);
    // The file was opened at its end, so this is its size; from here on pos marks the start of the
    // part not yet read.
    std::streamoff pos = in.tellg();
    std::vector<std::string> result;
    std::string held;  // bytes not yet cut into lines, in file order
    // With two lines wanted from "a\nb\n\nc\n", the empty piece after the last break is dropped,
    // "c" is added, the blank line is dropped and "b" is added, giving "c", "b". Zero or a
    // negative count gives an empty list.
    while (static_cast<int>(result.size()) < lines) {
        const size_t nl = held.rfind('\n');
        if (nl != std::string::npos) {
            AddTailLine(result, std::string_view(held).substr(nl + 1));
            // Drops the break as well as the line just taken.
            held.resize(nl);
            continue;
        }
        // An empty file also ends here, with nothing added.
        if (pos == 0) {
            AddTailLine(result, held);  // the first line has no break before it
            break;
        }
        // The last step may be shorter: 5000 bytes are read as 2048, 2048 and 904.
        const std::streamoff size = std::min(kTailChunk, pos);
        pos -= size;
        std::string chunk(static_cast<size_t>(size), '\0');
        in.seekg(pos);
        if (!in.read(chunk.data(), size)) throw Engine::IoError("TailRead: cannot read " + *path);
        // Put in front of what is held, so a line or a multi-byte character split between two
        // chunks is whole again before it is cut out.
        held.insert(0, chunk);
    }
    return result;
}

void FileUtils::CreateDirectory(const std::string& path) {
    try {
        fs::create_directories(path);
    } catch (const fs::filesystem_error& e) {
        Log::Instance().error(e.what());
    }
}

bool FileUtils::CopyDirectory(const std::string& src, const std::string& des, bool iscover) {
    if (!IsDirectoryExists(src)) {
        Log::Instance().errorFormat("CopyDirectory error:{0} is not exists", src);
        return false;
    }
    // Subfolders wait until the files of this level are copied.
    std::vector<fs::path> folders;
    try {
        fs::create_directories(des);
        // The listing is complete before the first copy, so files created meanwhile do not disturb
        // it; sorting then fixes the order.
        std::vector<fs::directory_entry> entries{fs::directory_iterator(src), fs::directory_iterator()};
        std::sort(entries.begin(), entries.end());
        // With none, copy_file raises on a file that already exists, which ends this folder's copy
        // with false before its subfolders are reached.
        const auto option = iscover ? fs::copy_options::overwrite_existing : fs::copy_options::none;
        for (const auto& entry : entries) {
            if (entry.is_directory()) {
                // A destination inside the source is not copied into itself.
                if (!fs::equivalent(entry.path(), des)) folders.push_back(entry.path());
            } else if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), fs::path(des) / entry.path().filename(), option);
            }
        }
    } catch (const fs::filesystem_error& e) {
        Log::Instance().error(e.what());
        return false;
    }
    // A failing subfolder ends only its own copy, but the result reports it.
    bool copiedAll = true;
    // The recursive call stands left of &&, so it still runs after an earlier subfolder has
    // failed.
    for (const fs::path& folder : folders)
        copiedAll = CopyDirectory(folder.string(), (fs::path(des) / folder.filename()).string(), iscover) &&
                    copiedAll;
    return copiedAll;
}

void FileUtils::RemoveFile(const std::string& path) {
    std::error_code ec;
    // A folder fails this test too and is reported as not existing.
    if (!fs::is_regular_file(path, ec)) {
        Log::Instance().errorFormat("RemoveFile error:{0} is not exists", path);
        return;
    }
    try {
        fs::remove(path);
    } catch (const fs::filesystem_error& e) {
        Log::Instance().error(e.what());
    }
}

void FileUtils::RemoveDirectory(const std::string& path, bool recursive) {
    if (!IsDirectoryExists(path)) {
        Log::Instance().errorFormat("RemoveDirectory error:{0} is not exists", path);
        return;
    }
    try {
        // Without recursive, a folder that still has content is not removed, and the error is
        // logged.
        if (recursive)
            fs::remove_all(path);
        else
            fs::remove(path);
    } catch (const fs::filesystem_error& e) {
        Log::Instance().error(e.what());
    }
}

bool FileUtils::IsUseLuaJit32() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.m_isUseLuaJit32;
}

void FileUtils::SetUseLuaJit32(bool use32) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.m_isUseLuaJit32 = use32;
}

std::vector<std::string> FileUtils::GetSearchPaths() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Returns a copy, so the caller can walk it while the list changes.
    return state.searchPaths.paths;
}

std::vector<std::string> FileUtils::GetLuaSearchPaths() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.luaSearchPaths.paths;
}

void FileUtils::Reset() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    for (SearchList* list : {&state.searchPaths, &state.luaSearchPaths}) {
        list->paths.clear();
        // Raises the generation too, so a lookup begun before the reset cannot fill the new cache.
        list->ClearCache();
    }
    state.m_isUseLuaJit32 = false;
    state.hostActivity.reset();
}

std::shared_ptr<Engine::AndroidHost> FileUtils::HostActivity() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Called with the mutex held, so currentActivity must not come back into a method that locks
    // it.
    if (!state.hostActivity) state.hostActivity = Engine::AndroidPlayer::currentActivity();
    // A failed fetch is not remembered; the next call asks again.
    if (!state.hostActivity) throw Engine::InvalidOperationError("no Android host activity is attached");
    // The caller's shared pointer keeps the host alive through its call, even if Reset runs
    // meanwhile.
    return state.hostActivity;
}

std::string FileUtils::ReadText(const std::string& path) {
    if (Engine::AndroidPlayer::IsAndroid()) return DropBom(HostActivity()->CallString("getFileText", {path}));
    const auto bytes = Engine::ReadFileBytes(path);
    return DropBom(std::string(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> FileUtils::ReadBytes(const std::string& path) {
    if (Engine::AndroidPlayer::IsAndroid()) return HostActivity()->CallBytes("getFileContent", {path});
    return Engine::ReadFileBytes(path);
}

}  // namespace TesselFramework
