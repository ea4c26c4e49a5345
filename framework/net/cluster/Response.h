#pragma once
#include "framework/net/MessageResponse.h"

namespace TesselFramework::Network::Cluster {

// Decodes one Cluster message: a tag byte (read and ignored: it does not say
// whether routing fields follow, and responses carry none), the command field
// (32 bytes), the request id (int32) and the remaining dataLen - 37 bytes as
// content.
class Response final : public TaggedResponse<1> {
public:
    using TaggedResponse::TaggedResponse;
};

}  // namespace TesselFramework::Network::Cluster
