#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/net/BigEndianReader.h"
#include "framework/net/CommandField.h"

namespace TesselFramework::Network {

// The fields of one decoded message where they lie: valid while the bytes
// it was decoded from are. The socket threads decode into views; a
// response object is made from one only when a script receives it.
struct MessageView {
    std::string_view command;
    std::int32_t requestId = 0;
    std::span<const std::uint8_t> content;

    // Reads one message of `dataLen` bytes: `tagBytes` leading bytes that are
    // ignored, the command field, the request id and the content. A length
    // that cannot hold the header raises Engine::ArgumentError before
    // anything is read; a reader that ends inside the header raises
    // Engine::IoError; a short content keeps the bytes that are there.
    // Inline: the socket threads decode every received message with it.
    static MessageView Decode(BigEndianReader& reader, std::int32_t dataLen, std::int32_t tagBytes) {
        const std::int32_t headerSize = tagBytes + static_cast<std::int32_t>(CommandField::Size) + 4;
        if (dataLen < headerSize) ThrowShorterThanHeader(dataLen, headerSize);
        reader.ReadExactly(static_cast<std::size_t>(tagBytes));
        MessageView view;
        view.command = CommandField::Decode(reader.ReadExactly(CommandField::Size));
        view.requestId = reader.ReadInt32();
        view.content = reader.ReadBytes(static_cast<std::size_t>(dataLen - headerSize));
        return view;
    }

private:
    [[noreturn]] static void ThrowShorterThanHeader(std::int32_t dataLen, std::int32_t headerSize);
};

}  // namespace TesselFramework::Network
