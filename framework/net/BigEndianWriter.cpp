/*
 * Sends floating-point values through the integer path by reinterpreting their bits at equal
 * width, so no numeric conversion or rounding occurs.
 */
#include "framework/net/BigEndianWriter.h"

#include <bit>

namespace TesselFramework::Network {

static_assert(sizeof(float) == 4 && sizeof(double) == 8, "IEEE-754 single and double expected");

void BigEndianWriter::WriteFloat(float value) {
    WriteUnsigned(std::bit_cast<std::uint32_t>(value));
}

void BigEndianWriter::WriteDouble(double value) {
    WriteUnsigned(std::bit_cast<std::uint64_t>(value));
}

}  // namespace TesselFramework::Network
