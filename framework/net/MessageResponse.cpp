#include "framework/net/MessageResponse.h"

#include <string>

#include "engine/core/Errors.h"
#include "framework/io/Base64.h"
#include "framework/log/Log.h"
#include "framework/net/CommandField.h"
#include "framework/net/ZlibInflater.h"

namespace TesselFramework::Network {

void MessageResponse::DecodeFields(BigEndianReader& reader, std::int32_t dataLen, std::int32_t tagBytes) {
    const std::int32_t headerSize = tagBytes + static_cast<std::int32_t>(CommandField::Size) + 4;
    if (dataLen < headerSize) {
        throw Engine::ArgumentError("message length " + std::to_string(dataLen) + " is shorter than its " +
                                    std::to_string(headerSize) + "-byte header");
    }
    reader.ReadExactly(static_cast<std::size_t>(tagBytes));
    command = CommandField::Decode(reader.ReadExactly(CommandField::Size));
    requestId = reader.ReadInt32();
    const auto bytes = reader.ReadBytes(static_cast<std::size_t>(dataLen - headerSize));
    content.assign(bytes.begin(), bytes.end());
}

std::string MessageResponse::GetUnCompressContent() const {
    try {
        const auto text = ZlibInflater::Inflate(content);
        return std::string(text.begin(), text.end());
    } catch (const Engine::IoError& e) {
        Log::Instance().errorFormat("uncompress error, command:{0}, content:{1}", e, command,
                                    Base64::Encode(content));
        return {};
    }
}

void MessageResponse::Print() const {
    Log& log = Log::Instance();
    log.info("-------Print Reponse Start-----------------");
    log.infoFormat("requestId:{0}", requestId);
    log.infoFormat("command:{0}", command);
    log.infoFormat("content:{0}", GetContent());
    log.info("-------Print Reponse End-------------------");
}

}  // namespace TesselFramework::Network
