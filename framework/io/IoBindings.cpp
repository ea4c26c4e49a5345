// Script surface of files and codecs. Byte arrays cross as binary-safe Lua
// strings, except the input of the byte form of AESDecrypt: a string there
// already means base64 text, so that form takes a table of byte values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/io/CodecUtil.h"
#include "framework/io/ConvertHzToPz_Gb2312.h"
#include "framework/io/FileUtils.h"
#include "framework/io/LuaConst.h"
#include "framework/io/ZipFile.h"
#include "framework/io/ZipUtil.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using namespace TesselFramework;
using TesselLua::Bind;
using TesselLua::ScriptFunction;
using TesselLua::ScriptState;

// Copies the bytes one for one and takes the length from the range, not from a terminator, so zero
// bytes inside survive: 0x1B 0x00 0x41 becomes a string of three characters.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Registers the file helpers and the LuaConst settings. Functions whose results can cross as they
// are get bound by pointer; ReadLuaFileBytes and getFileContent yield byte vectors and go through
// lambdas that turn them into strings. The quoted names are what scripts use, and Lua tells upper
// from lower case, so the spelling of getFileContent matters as much as that of ReadAllText.
void BindFileUtils(ScriptState& state) {
    Bind<FileUtils>(state, "TesselFramework.FileUtils")
        .Static("AddSearchPath", &FileUtils::AddSearchPath)
        .Static("AddLuaSearchPath", &FileUtils::AddLuaSearchPath)
        .Static("ClearPathCache", &FileUtils::ClearPathCache)
        .Static("GetDataPath", &FileUtils::GetDataPath)
        .Static("GetWritePath", &FileUtils::GetWritePath)
        .Static("GetObbPath", &FileUtils::GetObbPath)
        .Static("Md5Path", &FileUtils::Md5Path)
        .Static("GetFileName", &FileUtils::GetFileName)
        .Static("GetFilePath", &FileUtils::GetFilePath)
        .Static("GetLuaFilePath", &FileUtils::GetLuaFilePath)
        .Static("IsFileExists", &FileUtils::IsFileExists)
        .Static("IsDirectoryExists", &FileUtils::IsDirectoryExists)
        .Static("CheckLuajitBitCode", &FileUtils::CheckLuajitBitCode)
        .Static("ReadAllText", &FileUtils::ReadAllText)
        .Static("ReadLuaFileText", &FileUtils::ReadLuaFileText)
        .Static("ReadLuaFileBytes",
                [](const std::string& fileName) -> std::optional<std::string> {
                    auto bytes = FileUtils::ReadLuaFileBytes(fileName);
                    // A missing script stays none and does not become an empty string, so it can
                    // be told from a script of zero bytes.
                    if (!bytes) return std::nullopt;
                    return AsText(*bytes);
                })
        .Static("getFileContent",
                [](const std::string& path) { return AsText(FileUtils::getFileContent(path)); })
        .Static("TailRead", &FileUtils::TailRead)
        .Static("CreateDirectory", &FileUtils::CreateDirectory)
        .Static("CopyDirectory", &FileUtils::CopyDirectory)
        .Static("RemoveFile", &FileUtils::RemoveFile)
        .Static("RemoveDirectory", &FileUtils::RemoveDirectory);

    // The folders are bound as functions because their values are worked out from the engine's
    // data folders at the time of the call; osDir is fixed at compile time and is bound by value.
    // The two flags are given twice, as getter and as setter, which lets scripts change them.
    Bind<LuaConst>(state, "TesselFramework.LuaConst")
        .StaticProperty("luaDir", &LuaConst::luaDir)
        .Constant("osDir", LuaConst::osDir)
        .StaticProperty("luaResDir", &LuaConst::luaResDir)
        .StaticProperty("zbsDir", &LuaConst::zbsDir)
        .StaticProperty("openLuaSocket", &LuaConst::openLuaSocket, &LuaConst::openLuaSocket)
        .StaticProperty("openLuaDebugger", &LuaConst::openLuaDebugger, &LuaConst::openLuaDebugger);
}

void BindCodecs(ScriptState& state) {
    using Text = std::string_view;
    // The two-argument AES forms call CodecUtil with two arguments, so the key shift used when a
    // script names none is decided there and not here. AESDecrypt has two three-argument forms
    // that differ in the first argument alone, a string or a table of byte values, so that
    // argument's type has to pick between them.
    Bind<CodecUtil>(state, "TesselFramework.CodecUtil")
        .Static("AESEncrypt", [](Text data, Text key) { return CodecUtil::AESEncrypt(data, key); })
        .Static("AESEncrypt",
                [](Text data, Text key, bool keyShift) { return CodecUtil::AESEncrypt(data, key, keyShift); })
        .Static("AESDecrypt", [](Text data, Text key) { return CodecUtil::AESDecrypt(data, key); })
        .Static("AESDecrypt",
                [](Text data, Text key, bool keyShift) { return CodecUtil::AESDecrypt(data, key, keyShift); })
        .Static("AESDecrypt",
                [](const std::vector<std::uint8_t>& encryptedBytes, Text key, bool keyShift) {
                    return AsText(CodecUtil::AESDecrypt(encryptedBytes, key, keyShift));
                })
        .Static("md5", &CodecUtil::md5)
        .Static("md5file", &CodecUtil::md5file)
        .Static("sha1", &CodecUtil::sha1)
        .Static("sha1file", &CodecUtil::sha1file)
        .Static("getBaseKey", &CodecUtil::getBaseKey);

    Bind<ConvertHzToPz_Gb2312>(state, "TesselFramework.ConvertHzToPz_Gb2312")
        .Static("Convert", &ConvertHzToPz_Gb2312::Convert);
}

// Registers two ways to handle archives: ZipFile, a task object that scripts create, start and
// poll, and ZipUtil, whose functions are called without an object.
void BindZip(ScriptState& state) {
    // New builds the task with make_shared because UnCompress raises when no shared_ptr holds it.
    // Error is the one property here with a setter.
    Bind<ZipFile>(state, "TesselFramework.ZipFile")
        .Base<AsyncTask>()
        .Static(
            "New",
            [](const std::string& filePath, const std::string& outputPath, const ScriptFunction& callback) {
                ZipFile::Callback call;
                // A null script function leaves `call` empty, and ZipFile then starts no relay.
                // Wrapping it regardless would give a non-empty std::function around nothing to
                // call. The lambda captures a copy, since the parameter is a reference and the
                // calls come after New has returned.
                if (!callback.IsNull()) call = [callback] { callback.Call(); };
                return std::make_shared<ZipFile>(filePath, outputPath, std::move(call));
            })
        .Method("UnCompress", &ZipFile::UnCompress)
        .Method("Close", &ZipFile::Close)
        .Method("Run", &ZipFile::Run)
        .Property("Progress", &ZipFile::Progress)
        .Property("Status", &ZipFile::Status)
        .Property("Error", &ZipFile::Error, &ZipFile::SetError)
        .Property("TotalFileNum", &ZipFile::TotalFileNum);

    // A function pointer carries no default arguments, so the short form of Compress needs a
    // lambda, where the compiler fills in the rest from ZipUtil's declaration. The full form can
    // then be bound by pointer under the same name.
    Bind<ZipUtil>(state, "TesselFramework.ZipUtil")
        .Static("Compress", [](const std::string& dir,
                               const std::string& zipFileName) { ZipUtil::Compress(dir, zipFileName); })
        .Static("Compress", &ZipUtil::Compress)
        .Static("UnCompress", [](const std::string& filePath, const std::string& outputPath,
                                 const ScriptFunction& callback) {
            return ZipUtil::UnCompress(filePath, outputPath, callback);
        });
}

}  // namespace

// The macro supplies `state`, and the three groups register into that same one.
TESSEL_LUA_BINDINGS(IoBindings) {
    BindFileUtils(state);
    BindCodecs(state);
    BindZip(state);
}
