#pragma once
#include <string>

namespace TesselFramework {

// Application constants. Scripts read every string constant and static
// field, and may write the static fields.
struct AppConst {
    // The integer the script decryption key derives from (see docs/codecs.md).
    // A setting rather than a constant, so a game ships its own key seed.
    static int LuaAesBaseNum;
    static constexpr const char* FrameworkName = "TesselFramework";
    static constexpr const char* AppName = "KAVOR";
    static constexpr const char* AppPrefix = "KAVOR_";
    static constexpr const char* LuaTempDir = "LuaTemp/";
    static constexpr const char* ExtName = ".ab";
    static constexpr const char* AssetDir = "StreamingAssets";

    static bool LogConsole;
    static std::string ResourcesPath;
    static std::string LuaPath;
    static std::string ABOutputPath;
    static std::string ABExtName;
    static std::string WwisePath;

    // The application data path followed by "/TesselFramework".
    static std::string FrameworkRoot();
    // The application data path.
    static std::string DataPath();
};

}  // namespace TesselFramework
