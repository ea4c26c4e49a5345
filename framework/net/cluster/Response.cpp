/*
 * Decodes during construction by passing the reader and length through Decode to DecodeFields,
 * which does the parsing.
 */
#include "framework/net/cluster/Response.h"

namespace TesselFramework::Network::Cluster {

Response::Response(BigEndianReader& reader, std::int32_t dataLen) {
    Decode(reader, dataLen);
}

void Response::Decode(BigEndianReader& reader, std::int32_t dataLen) {
    DecodeFields(reader, dataLen, 1);
}

}  // namespace TesselFramework::Network::Cluster
