/*
 * Converts between float samples and byte strings by shifting bits, so the byte order does not
 * depend on the host, and SetData restores exactly what GetData produced.
 */
#include "framework/scene/AudioClipExtension.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Errors.h"

namespace TesselFramework {

namespace {

const Engine::AudioClip& Require(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (!clip) throw Engine::NullObjectError("the audio clip is missing");
    return *clip;
}

}  // namespace

std::string AudioClipExtension::GetData(const std::shared_ptr<Engine::AudioClip>& clip) {
    const std::vector<float>& samples = Require(clip).GetData();
    std::string bytes(samples.size() * 4, '\0');
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto bits = std::bit_cast<uint32_t>(samples[i]);
        // Lowest byte first: 1.0f has the bits 0x3F800000 and is stored as 00 00 80 3F.
        for (size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
    return bytes;
}

void AudioClipExtension::SetData(const std::shared_ptr<Engine::AudioClip>& clip, const std::string& bytes) {
    Require(clip);
    std::vector<float> samples(bytes.size() / 4);
    for (size_t i = 0; i < samples.size(); ++i) {
        uint32_t bits = 0;
        // The step through unsigned char stops a byte of 0x80 or more from sign-extending over the
        // higher bits.
        for (size_t b = 0; b < 4; ++b)
            bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i * 4 + b])) << (8 * b);
        samples[i] = std::bit_cast<float>(bits);
    }
    clip->SetData(samples, 0);
}

}  // namespace TesselFramework
