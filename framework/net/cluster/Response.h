#pragma once
#include <cstdint>

#include "framework/net/BigEndianReader.h"
#include "framework/net/MessageResponse.h"

namespace TesselFramework::Network::Cluster {

// Decodes one Cluster message: a tag byte (read and ignored: it does not say
// whether routing fields follow, and responses carry none), the command field
// (32 bytes), the request id (int32) and the remaining dataLen - 37 bytes as
// content.
class Response final : public MessageResponse {
public:
    // `reader` stands at the first byte of the message; exactly `dataLen`
    // bytes are consumed, so a buffer of several messages can be decoded in a
    // row. dataLen below 37 raises Engine::ArgumentError.
    Response(BigEndianReader& reader, std::int32_t dataLen);

private:
    void Decode(BigEndianReader& reader, std::int32_t dataLen);
};

}  // namespace TesselFramework::Network::Cluster
