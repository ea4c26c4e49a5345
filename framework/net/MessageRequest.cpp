/*
 * Builds an outgoing message by appending typed values to one optional buffer. Every write, as
 * well as ToBytes and Flush, passes through Writer, so a request without a buffer fails in a
 * single place with the same error.
 */
#include "framework/net/MessageRequest.h"

#include <utility>

#include "engine/core/Errors.h"

namespace TesselFramework::Network {

MessageRequest::MessageRequest(std::int32_t requestId, std::string command)
    : writer(std::in_place), requestId(requestId), command(std::move(command)) {}

std::int32_t MessageRequest::NextId(std::int32_t& idGenerator) {
    // Adding as unsigned avoids signed overflow: 2147483647 is followed by -2147483648. The
    // counter is raised before it is returned, so one starting at 0 hands out 1 first.
    idGenerator = static_cast<std::int32_t>(static_cast<std::uint32_t>(idGenerator) + 1u);
    return idGenerator;
}

BigEndianWriter& MessageRequest::Writer() {
    if (!writer) {
        throw Engine::InvalidOperationError("request " + std::to_string(requestId) +
                                            " has no message buffer: it was made empty or has been cleared");
    }
    return *writer;
}

void MessageRequest::WriteByte(std::uint8_t value) {
    Writer().WriteByte(value);
}
void MessageRequest::WriteShort(std::int16_t value) {
    Writer().WriteInt16(value);
}
void MessageRequest::WriteUShort(std::uint16_t value) {
    Writer().WriteUInt16(value);
}
void MessageRequest::WriteInt(std::int32_t value) {
    Writer().WriteInt32(value);
}
void MessageRequest::WriteLong(std::int64_t value) {
    Writer().WriteInt64(value);
}
void MessageRequest::WriteFloat(float value) {
    Writer().WriteFloat(value);
}
void MessageRequest::WriteDouble(double value) {
    Writer().WriteDouble(value);
}
void MessageRequest::WriteBytes(std::span<const std::uint8_t> bytes) {
    Writer().WriteBytes(bytes);
}
void MessageRequest::WriteString(std::string_view text) {
    Writer().WriteString(text);
}

std::vector<std::uint8_t> MessageRequest::ToBytes() {
    return Writer().Bytes();
}

void MessageRequest::Flush() {
    // The returned writer is unused; the call is made for the exception it raises when the buffer
    // is gone.
    Writer();
}

void MessageRequest::Clear() {
    writer.reset();
}

void MessageRequest::WriteCommandAndContent(const CommandField::Bytes& field, std::string_view content) {
    // Values are appended in call order, so this sequence fixes the message layout and must match
    // what the receiver reads.
    WriteBytes(field);
    WriteInt(requestId);
    WriteString(content);
}

}  // namespace TesselFramework::Network
