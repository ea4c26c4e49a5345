#include "framework/net/standard/Response.h"

namespace TesselFramework::Network::Standard {

Response::Response(BigEndianReader& reader, std::int32_t dataLen) {
    Decode(reader, dataLen);
}

void Response::Decode(BigEndianReader& reader, std::int32_t dataLen) {
    DecodeFields(reader, dataLen, 0);
}

}  // namespace TesselFramework::Network::Standard
