/*
 * Turns a response body already held in memory into text or into a file below the application's
 * data path. Both methods read the same optional bytes, so an absent body gives null or no file,
 * while a body of zero bytes still gives an empty string.
 */
#include "framework/net/HTTPResponse.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "framework/io/PosixFile.h"

namespace TesselFramework {

std::optional<std::string> HTTPResponse::GetResponseText() const {
    if (!responseBytes) return std::nullopt;
    return std::string(responseBytes->begin(), responseBytes->end());
}

void HTTPResponse::SaveResponseToFile(const std::string& fileName) const {
    if (!responseBytes) return;
    Engine::Engine* engine = Engine::Engine::Instance();
    if (!engine) throw Engine::InvalidOperationError("SaveResponseToFile: no engine is running");
    const std::filesystem::path path =
        std::filesystem::path(engine->GetApplication().GetDataPath() + "/StreamingAssets") / fileName;
    // create_directories reports no error for a directory that already exists. Other failures stay
    // in this code, and the file creation below then decides the outcome.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    PosixFile file = PosixFile::CreateReplacing(path.string());
    file.WriteAll(responseBytes->data(), responseBytes->size());
    file.Close();
}

}  // namespace TesselFramework
