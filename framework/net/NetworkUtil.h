#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace TesselFramework {

namespace Http {
class CurlRequest;
}

// Blocking HTTP helpers, on the calling thread. Visible to scripts, apart
// from WritePostData, which works on the framework's own request object.
class NetworkUtil {
public:
    using Params = std::map<std::string, std::string>;

    // Every UTF-8 byte as "%" and two lowercase hexadecimal digits.
    static std::string UrlEncode(std::string_view value);
    // `url` with the pairs appended as key=UrlEncode(value), joined by "&",
    // after "?" (or "&" when `url` already has a "?"). No map: `url` as it is.
    static std::string BuildURL(const std::string& url, const std::optional<Params>& paramsMap);
    // Makes the pairs, joined by "&" and not encoded, the request's body.
    static void WritePostData(Http::CurlRequest& request, const std::optional<Params>& paramsMap);
    // The body of a 200 answer as text; null for another status or a failure,
    // which is also written to the engine's error console.
    static std::optional<std::string> SendRequest(const std::string& url, const std::string& method,
                                                  const std::optional<Params>& paramsMap,
                                                  std::int32_t timeout);
    // Downloads into a new file at `savePath`; false (and the error console)
    // when that fails, also when the file already exists. A file this call
    // created is deleted again on failure.
    static bool DownLoadFile(const std::string& url, const std::string& savePath, std::int32_t timeout);
    // Posts the file and fields as a multipart form (10 s time-out) and
    // returns the answer's body whatever its status; null on a failure,
    // which is also written to the engine's error console.
    static std::optional<std::string> UploadFile(const std::string& url, const std::string& fileName,
                                                 const std::string& filePath,
                                                 const std::optional<Params>& paramsMap);
};

}  // namespace TesselFramework
