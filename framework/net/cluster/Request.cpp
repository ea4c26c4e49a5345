/*
 * Builds the request bytes in wire order while constructing: the base class receives the next id
 * first, then Encode writes the header and content. Both Encode forms share WriteCommandAndContent
 * and differ in the routing integers before it.
 */
#include "framework/net/cluster/Request.h"

namespace TesselFramework::Network::Cluster {

std::int32_t Request::idGenerator = 0;

Request::Request(const std::string& command, std::string_view content)
    : MessageRequest(NextId(idGenerator), command) {
    Encode(command, content);
}

Request::Request(std::int32_t serverType, std::int32_t serverId, const std::string& command,
                 std::string_view content)
    : MessageRequest(NextId(idGenerator), command) {
    Encode(serverType, serverId, command, content);
}

void Request::Encode(std::string_view command, std::string_view content) {
    const auto field = CommandField::Encode(command);
    WriteByte(Tag);
    WriteCommandAndContent(field, content);
}

void Request::Encode(std::int32_t serverType, std::int32_t serverId, std::string_view command,
                     std::string_view content) {
    const auto field = CommandField::Encode(command);
    WriteByte(Tag);
    // Routing goes between tag and command, so content starts at byte 1 + 4 + 4 + 32 + 4 = 45,
    // against 37 in the short form.
    WriteInt(serverType);
    WriteInt(serverId);
    WriteCommandAndContent(field, content);
}

}  // namespace TesselFramework::Network::Cluster
