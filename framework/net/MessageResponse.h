#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/net/BigEndianReader.h"
#include "framework/net/MessageView.h"

namespace TesselFramework::Network {

// What the Standard and Cluster responses share: the decoded fields and the
// ways to read the payload. A response is complete when its constructor
// returns and never changes afterwards, so any thread may read it.
class MessageResponse {
public:
    // The payload bytes as text, unchanged (ill-formed UTF-8 is not replaced).
    std::string GetContent() const { return std::string(content.begin(), content.end()); }
    // The payload inflated as a zlib stream; on failure logs the uncompress
    // error and returns "".
    std::string GetUnCompressContent() const;
    const std::string& GetCommand() const { return command; }
    std::int32_t GetRequestId() const { return requestId; }
    // Logs the id, command and undecompressed content at INFO.
    void Print() const;

protected:
    // A copy of the decoded fields.
    explicit MessageResponse(const MessageView& message);
    ~MessageResponse() = default;

private:
    std::string command;
    std::int32_t requestId = 0;
    std::vector<std::uint8_t> content;
};

// A response whose messages start with `Tag` bytes that are read and
// ignored; the two codecs' Response classes are its forms.
template <std::int32_t Tag>
class TaggedResponse : public MessageResponse {
public:
    static constexpr std::int32_t TagBytes = Tag;

    // `reader` stands at the first byte of the message; exactly `dataLen`
    // bytes are consumed, so a buffer of several messages can be decoded in
    // a row. A dataLen shorter than the header raises Engine::ArgumentError.
    TaggedResponse(BigEndianReader& reader, std::int32_t dataLen)
        : MessageResponse(DecodeView(reader, dataLen)) {}
    // A copy of a message decoded with DecodeView.
    explicit TaggedResponse(const MessageView& message) : MessageResponse(message) {}

    // Decodes the fields where they lie, as the constructor does.
    static MessageView DecodeView(BigEndianReader& reader, std::int32_t dataLen) {
        return MessageView::Decode(reader, dataLen, Tag);
    }
};

}  // namespace TesselFramework::Network
