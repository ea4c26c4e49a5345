/*
 * Keeps a received message's command, id and content, and offers the content inflated or written
 * to the log. Inflating works on the stored bytes at each call and leaves them unchanged.
 */
#include "framework/net/MessageResponse.h"

#include <string>

#include "engine/core/Errors.h"
#include "framework/io/Base64.h"
#include "framework/log/Log.h"
#include "framework/net/ZlibInflater.h"

namespace TesselFramework::Network {

MessageResponse::MessageResponse(const MessageView& message)
    : command(message.command),
      requestId(message.requestId),
      content(message.content.begin(), message.content.end()) {}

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
