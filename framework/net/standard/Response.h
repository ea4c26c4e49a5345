#pragma once
#include "framework/net/MessageResponse.h"

namespace TesselFramework::Network::Standard {

// Decodes one Standard message: command field (32 bytes), request id (int32),
// and the remaining dataLen - 36 bytes as content.
class Response final : public TaggedResponse<0> {
public:
    using TaggedResponse::TaggedResponse;
};

}  // namespace TesselFramework::Network::Standard
