#pragma once
#include <string>

namespace TesselFramework::Http {

// The standard name of an HTTP status without spaces ("Created",
// "NonAuthoritativeInformation"); the number as text for an unknown status.
std::string HttpStatusName(int status);

}  // namespace TesselFramework::Http
