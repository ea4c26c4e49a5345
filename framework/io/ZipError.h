#pragma once
#include <string>

namespace TesselFramework {

// libzip's message for one of its error codes (ZIP_ER_...).
std::string ZipErrorText(int code);

}  // namespace TesselFramework
