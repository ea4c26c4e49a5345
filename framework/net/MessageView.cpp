/*
 * Raises the error for a message length below its header size, keeping the string building out of
 * the inline Decode.
 */
#include "framework/net/MessageView.h"

#include <string>

#include "engine/core/Errors.h"

namespace TesselFramework::Network {

void MessageView::ThrowShorterThanHeader(std::int32_t dataLen, std::int32_t headerSize) {
    throw Engine::ArgumentError("message length " + std::to_string(dataLen) + " is shorter than its " +
                                std::to_string(headerSize) + "-byte header");
}

}  // namespace TesselFramework::Network
