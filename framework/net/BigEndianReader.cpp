/*
 * Raises the error for a read larger than the remaining range, reporting both sizes and leaving
 * the position alone.
 */
#include "framework/net/BigEndianReader.h"

#include <string>

#include "engine/core/Errors.h"

namespace TesselFramework::Network {

void BigEndianReader::ThrowPastEnd(std::size_t count) const {
    throw Engine::IoError("Unable to read beyond the end of the data: " + std::to_string(count) +
                          " bytes wanted, " + std::to_string(Remaining()) + " left");
}

}  // namespace TesselFramework::Network
