#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/net/MessageRequest.h"

namespace TesselFramework::Network::Standard {

// Encodes one Standard request: command field (32 bytes), request id (int32),
// content, then whatever the caller appends with the typed writers.
class Request final : public MessageRequest {
public:
    // An empty request: id -1, nothing can be written to it.
    Request() = default;
    // Takes the next Standard id, then encodes. A command longer than 32 UTF-8
    // bytes raises Engine::ArgumentError; the id it took is not handed out again.
    Request(const std::string& command, std::string_view content);

    // Appends the header and the content; validates the command before writing.
    void Encode(std::string_view command, std::string_view content);

private:
    // Last id handed out; counts separately from the Cluster requests.
    static std::int32_t idGenerator;
};

}  // namespace TesselFramework::Network::Standard
