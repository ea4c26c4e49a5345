#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TesselFramework {

// The script loader the VM manager installs: the binding layer asks it for
// the bytes of every script that is run or required, by name, and it answers
// from FileUtils' script search folders. Creating one makes it the loader in
// use; destroying it leaves none.
class TesselLuaFileUtils {
public:
    TesselLuaFileUtils();
    virtual ~TesselLuaFileUtils();
    TesselLuaFileUtils(const TesselLuaFileUtils&) = delete;
    TesselLuaFileUtils& operator=(const TesselLuaFileUtils&) = delete;

    // The loader in use; null when none exists.
    static TesselLuaFileUtils* Instance();

    // The script's bytes as stored (FileUtils::ReadLuaFileBytes); none when
    // it is missing. Nothing is deciphered on this path.
    virtual std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& fileName);

protected:
    // The script key, built on first use from the base key and
    // AppConst::LuaAesBaseNum, for loaders that read enciphered scripts.
    const std::string& AesKey();

private:
    std::optional<std::string> m_aesKey;
};

}  // namespace TesselFramework
