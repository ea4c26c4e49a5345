/*
 * Builds an HTTP/1.1 request as text and reads an answer through a reader supplied by the caller,
 * without touching a socket itself. ReadAnswer gathers pieces up to the blank line, has ParseHead
 * extract the status, reason and declared length, then counts body bytes until that length is
 * reached. Content-Length is the only body framing it understands, so an answer that lacks it ends
 * in an error.
 */
#include "framework/net/http/HandBuiltExchange.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/net/http/AsciiText.h"

namespace TesselFramework::Http {

namespace {

constexpr std::size_t kPieceBytes = 2048;
// Headers longer than this are not an answer worth waiting for.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr std::string_view kCrLf = "\r\n";

// The whole trimmed text must be a number that fits T: " 42 " gives 42, while "42x" and an empty
// text fail. A failed call may still have changed value.
template <class T>
bool ParseDecimal(std::string_view text, T& value) {
    text = TrimSpaces(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

struct Head {
    int status = -1;
    std::string reason;
    std::int64_t contentLength = -1;
};

// The status line split at single spaces, and the declared length.
Head ParseHead(std::string_view head) {
    const size_t lineEnd = head.find(kCrLf);
    const std::string_view statusLine = head.substr(0, lineEnd);
    std::vector<std::string_view> words;
    for (size_t start = 0;;) {
        const size_t space = statusLine.find(' ', start);
        // For the last word space is npos, and substr cuts the oversized count to what remains.
        // "HTTP/1.1 404 Not Found" yields four words, so the reason kept below is just "Not".
        words.push_back(statusLine.substr(start, space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    if (words.size() < 3)
        throw Engine::FormatError("the status line has fewer than three words: " + std::string(statusLine));
    Head parsed;
    if (!ParseDecimal(words[1], parsed.status))
        throw Engine::FormatError("the status is not a number: " + std::string(words[1]));
    parsed.reason = words[2];
    // Here at marks the CR LF before the next header line; it is npos when the status line stands
    // alone. The first Content-Length found decides.
    for (size_t at = lineEnd; at != std::string_view::npos && at < head.size();) {
        const size_t start = at + kCrLf.size();
        const size_t end = head.find(kCrLf, start);
        const std::string_view line = head.substr(start, end == std::string_view::npos ? end : end - start);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && EqualsIgnoringCase(line.substr(0, colon), "Content-Length")) {
            if (!ParseDecimal(line.substr(colon + 1), parsed.contentLength) || parsed.contentLength < 0)
                throw Engine::FormatError("unreadable Content-Length: " + std::string(line));
            return parsed;
        }
        at = end;
    }
    throw Engine::FormatError("the answer has no Content-Length header");
}

}  // namespace

std::string HandBuiltExchange::RequestText(const std::string& method, const std::string& absoluteUri,
                                           const std::string& host, const std::string& body) {
    std::string text = method + " " + absoluteUri + " HTTP/1.1\r\n";
    text += "Host: " + host + "\r\n";
    // A body given with any method other than POST is left out of the text.
    if (method == "POST" && !body.empty()) {
        text += "Content-Type: application/x-www-form-urlencoded; charset=UTF-8\r\n";
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        text += body;
    } else {
        text += "\r\n";
    }
    return text;
}

HandBuiltExchange::Answer HandBuiltExchange::ReadAnswer(const Reader& read) {
    std::string buffer;
    Head head;
    bool headFound = false;
    std::int64_t received = 0;
    char piece[kPieceBytes];
    for (;;) {
        const std::size_t got = read(piece, sizeof piece);
        if (got == 0) break;
        buffer.append(piece, got);
        if (headFound) {
            received += static_cast<std::int64_t>(got);
        } else {
            // Headers may arrive over several pieces; they end at the first blank line.
            const size_t blank = buffer.find("\r\n\r\n");
            if (blank == std::string::npos) {
                if (buffer.size() > kMaxHeadBytes)
                    throw Engine::FormatError("the answer's headers are too long");
                continue;
            }
            // A blank line at the very start means no headers, so the default Answer with status
            // -1 and no text is returned.
            if (blank == 0) break;
            head = ParseHead(std::string_view(buffer).substr(0, blank));
            headFound = true;
            // Removes the head and its four closing bytes. With the blank line at 100 in a
            // 2048-byte buffer, 1944 bytes of body remain and count as received.
            buffer.erase(0, blank + 4);
            received = static_cast<std::int64_t>(buffer.size());
        }
        // Checked before the next read, which could block on a connection the server keeps open; a
        // declared length of 0 ends here at once.
        if (received >= head.contentLength) break;
    }
    if (!headFound) return {};
    if (static_cast<std::int64_t>(buffer.size()) > head.contentLength)
        buffer.resize(static_cast<size_t>(head.contentLength));
    if (head.status == 200) return {200, std::move(buffer)};
    return {head.status, std::move(head.reason)};
}

}  // namespace TesselFramework::Http
