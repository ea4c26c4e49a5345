/*
 * Builds a request by taking an id from this class's own counter and then encoding the command and
 * content.
 */
#include "framework/net/standard/Request.h"

namespace TesselFramework::Network::Standard {

std::int32_t Request::idGenerator = 0;

Request::Request(const std::string& command, std::string_view content)
    : MessageRequest(NextId(idGenerator), command) {
    Encode(command, content);
}

void Request::Encode(std::string_view command, std::string_view content) {
    // The command is encoded before the write call starts, so a rejected one appends nothing.
    WriteCommandAndContent(CommandField::Encode(command), content);
}

}  // namespace TesselFramework::Network::Standard
