#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/net/MessageRequest.h"

namespace TesselFramework::Network::Cluster {

// Encodes one Cluster request: the tag byte 1, optionally the routing fields
// (server type, server id, int32 each), the command field (32 bytes), the
// request id (int32), the content, then whatever the caller appends.
class Request final : public MessageRequest {
public:
    static constexpr std::uint8_t Tag = 1;

    // An empty request: id -1, nothing can be written to it.
    Request() = default;
    // Takes the next Cluster id, then encodes the short form. A command longer
    // than 32 UTF-8 bytes raises Engine::ArgumentError; the id it took is not
    // handed out again.
    Request(const std::string& command, std::string_view content);
    // The same, routed to one server of a cluster.
    Request(std::int32_t serverType, std::int32_t serverId, const std::string& command,
            std::string_view content);

    // Append a whole header and the content; the command is validated before
    // anything is written.
    void Encode(std::string_view command, std::string_view content);
    void Encode(std::int32_t serverType, std::int32_t serverId, std::string_view command,
                std::string_view content);

private:
    // Last id handed out; counts separately from the Standard requests.
    static std::int32_t idGenerator;
};

}  // namespace TesselFramework::Network::Cluster
