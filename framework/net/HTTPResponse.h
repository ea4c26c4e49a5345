#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TesselFramework {

// The outcome of an HTTPRequest: a status, and either the body or a text.
// Built completely before it is handed to the main thread, never changed
// by the worker afterwards. Visible to scripts.
class HTTPResponse {
public:
    HTTPResponse() = default;
    explicit HTTPResponse(std::vector<std::uint8_t> content) : responseBytes(std::move(content)) {}

    // The HTTP status, or -1 (HTTPRequest::ERR_EXCEPTION) when none is known.
    std::int32_t StatusCode() const { return statusCode; }
    void SetStatusCode(std::int32_t code) { statusCode = code; }
    // A failure text, or a result text; null when the body was delivered.
    const std::optional<std::string>& Error() const { return error; }
    void SetError(std::optional<std::string> text) { error = std::move(text); }
    // The body; null when the request delivered none.
    const std::optional<std::vector<std::uint8_t>>& ResponseBytes() const { return responseBytes; }

    // The body as text (its bytes unchanged); null without a body.
    std::optional<std::string> GetResponseText() const;
    // Writes the body to "<data path>/StreamingAssets/<fileName>", creating
    // or replacing the file; does nothing without a body. Failures raise
    // Engine::IoError.
    void SaveResponseToFile(const std::string& fileName) const;

private:
    std::int32_t statusCode = 0;
    std::optional<std::vector<std::uint8_t>> responseBytes;
    std::optional<std::string> error;
};

}  // namespace TesselFramework
