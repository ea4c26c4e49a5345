#pragma once
#include <cstdint>

#include "framework/net/BigEndianReader.h"
#include "framework/net/MessageResponse.h"
#include "framework/net/MessageView.h"

namespace TesselFramework::Network::Standard {

// Decodes one Standard message: command field (32 bytes), request id (int32),
// and the remaining dataLen - 36 bytes as content.
class Response final : public MessageResponse {
public:
    // `reader` stands at the first byte of the message; exactly `dataLen`
    // bytes are consumed. dataLen below 36 raises Engine::ArgumentError.
    Response(BigEndianReader& reader, std::int32_t dataLen);
    // A copy of a message decoded with DecodeView.
    explicit Response(const MessageView& message);

    // Decodes the fields where they lie, as the constructor does.
    static MessageView DecodeView(BigEndianReader& reader, std::int32_t dataLen) {
        return MessageView::Decode(reader, dataLen, TagBytes);
    }

    static constexpr std::int32_t TagBytes = 0;
};

}  // namespace TesselFramework::Network::Standard
