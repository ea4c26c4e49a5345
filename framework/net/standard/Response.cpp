/*
 * Builds a response from a decoded message view; the reader constructor decodes one and delegates
 * to the other.
 */
#include "framework/net/standard/Response.h"

namespace TesselFramework::Network::Standard {

Response::Response(BigEndianReader& reader, std::int32_t dataLen) : Response(DecodeView(reader, dataLen)) {}

Response::Response(const MessageView& message) : MessageResponse(message) {}

}  // namespace TesselFramework::Network::Standard
