/*
 * Encodes a command name into its fixed field, refusing one that does not fit.
 */
#include "framework/net/CommandField.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace TesselFramework::Network {

CommandField::Bytes CommandField::Encode(std::string_view command) {
    if (command.size() > Size) {
        throw Engine::ArgumentError("command \"" + std::string(command) + "\" is " +
                                    std::to_string(command.size()) +
                                    " UTF-8 bytes long; the command field holds " + std::to_string(Size));
    }
    // Zero-initialised, so a 5-byte command is followed by 27 zeros, while one of exactly 32 bytes
    // has no terminator.
    Bytes field{};
    std::copy(command.begin(), command.end(), field.begin());
    return field;
}

}  // namespace TesselFramework::Network
