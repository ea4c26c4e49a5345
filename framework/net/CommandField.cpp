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
    Bytes field{};
    std::copy(command.begin(), command.end(), field.begin());
    return field;
}

std::string CommandField::Decode(std::span<const std::uint8_t> field) {
    std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
    const auto first = text.find_first_not_of('\0');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of('\0') - first + 1));
}

}  // namespace TesselFramework::Network
