#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace TesselFramework::Http {

// The hand-written HTTP/1.1 exchange of HTTPRequest::RunHttpsProxy: the
// request text, and the reading of the answer with its own parsing rules.
class HandBuiltExchange {
public:
    struct Answer {
        int status = -1;
        // 200: the body; another status: the first word of the reason
        // phrase; no headers found: null.
        std::optional<std::string> text;
    };
    // Reads up to `size` bytes into `buffer`; 0 at the end of the stream.
    using Reader = std::function<std::size_t(char* buffer, std::size_t size)>;

    // Every line ends in CR LF; a POST with a body declares it as a form.
    static std::string RequestText(const std::string& method, const std::string& absoluteUri,
                                   const std::string& host, const std::string& body);

    // Reads in 2048-byte pieces until the declared length has arrived or
    // the stream ends. A status line of fewer than three words, a status
    // that is not a number, a missing or unreadable Content-Length and
    // oversized headers raise Engine::FormatError.
    static Answer ReadAnswer(const Reader& read);
};

}  // namespace TesselFramework::Http
