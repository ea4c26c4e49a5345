/*
 * Turns a libzip error code into text through the engine's ZipError.
 */
#include "framework/io/ZipError.h"

#include "engine/assets/ZipError.h"

namespace TesselFramework {

std::string ZipErrorText(int code) {
    return Engine::ZipError(code).Text();
}

}  // namespace TesselFramework
