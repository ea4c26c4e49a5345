#pragma once
#include <string>
#include <string_view>

namespace TesselFramework::Http {

// An absolute HTTP or HTTPS URL taken apart.
struct HttpUrl {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // as written; IPv6 addresses keep their brackets
    std::string port;    // empty when the URL names none
    std::string path;    // at least "/"
    std::string query;   // without its "?"; empty when there is none
    std::string full;    // the whole URL, normalised

    // Raises Engine::ArgumentError for text that is not an HTTP or HTTPS URL.
    static HttpUrl Parse(const std::string& text);

    bool IsHttps() const { return scheme == "https"; }
    // Scheme, host, path and query, as a request line names its target.
    std::string AbsoluteForm() const;
};

// Whether `host` is under the reserved ".invalid" domain, which never
// resolves: such names fail at once without a lookup.
bool IsInvalidDomain(std::string_view host);

}  // namespace TesselFramework::Http
