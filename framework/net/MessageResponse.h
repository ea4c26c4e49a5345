#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/net/BigEndianReader.h"
#include "framework/net/MessageView.h"

namespace TesselFramework::Network {

// What the Standard and Cluster responses share: the decoded fields and the
// ways to read the payload. A response is complete when its constructor
// returns and never changes afterwards, so any thread may read it.
class MessageResponse {
public:
    // The payload bytes as text, unchanged (ill-formed UTF-8 is not replaced).
    std::string GetContent() const { return std::string(content.begin(), content.end()); }
    // The payload inflated as a zlib stream; on failure logs the uncompress
    // error and returns "".
    std::string GetUnCompressContent() const;
    const std::string& GetCommand() const { return command; }
    std::int32_t GetRequestId() const { return requestId; }
    // Logs the id, command and undecompressed content at INFO.
    void Print() const;

protected:
    // A copy of the decoded fields.
    explicit MessageResponse(const MessageView& message);
    ~MessageResponse() = default;

private:
    std::string command;
    std::int32_t requestId = 0;
    std::vector<std::uint8_t> content;
};

}  // namespace TesselFramework::Network
