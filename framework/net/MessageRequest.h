#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/net/BigEndianWriter.h"
#include "framework/net/CommandField.h"

namespace TesselFramework::Network {

// What the Standard and Cluster requests share: the message buffer, the typed
// writers that append to it, and the id and command of the request. Writing,
// flushing or taking the bytes of a request that has no buffer (made empty,
// or cleared) raises Engine::InvalidOperationError.
class MessageRequest {
public:
    MessageRequest(const MessageRequest&) = delete;
    MessageRequest& operator=(const MessageRequest&) = delete;

    void WriteByte(std::uint8_t value);
    void WriteShort(std::int16_t value);
    void WriteUShort(std::uint16_t value);
    void WriteInt(std::int32_t value);
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    void WriteString(std::string_view text);

    // A copy of the whole message.
    std::vector<std::uint8_t> ToBytes();
    // Writes go straight to the buffer; this only checks that it still exists.
    void Flush();
    // Drops the buffer: the request can no longer be written or sent. Its id
    // and command stay readable.
    void Clear();

    std::int32_t GetRequestId() const { return requestId; }
    const std::string& GetCommand() const { return command; }

protected:
    // An empty request: id -1, no buffer.
    MessageRequest() = default;
    // A request with a fresh buffer; `requestId` comes from the class's counter.
    MessageRequest(std::int32_t requestId, std::string command);
    ~MessageRequest() = default;

    // Hands out the next id of a codec's counter. Wraps to negative instead
    // of overflowing after 2^31 - 1 requests.
    static std::int32_t NextId(std::int32_t& idGenerator);

    // The end of every request header: command field, request id, content.
    void WriteCommandAndContent(const CommandField::Bytes& field, std::string_view content);

private:
    BigEndianWriter& Writer();

    // The buffer and its big-endian writer in one; empty when there is none.
    std::optional<BigEndianWriter> writer;
    std::int32_t requestId = -1;
    std::string command;
};

}  // namespace TesselFramework::Network
