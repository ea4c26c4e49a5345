/*
 * Decodes WAV bytes into interleaved float samples and lets callers overwrite a clip's buffer.
 * FromWav walks the RIFF chunks: a format chunk becomes a WavFormat, and the first data chunk is
 * converted with it and ends the walk. ReadFormat admits only the encodings that DecodeSample can
 * convert, which is why DecodeSample makes no checks of its own.
 */
#include "engine/assets/AudioClip.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Reads 1 to 4 little-endian bytes, from the highest down, so the result does not depend on the
// host's byte order: the bytes 34 12 give 0x12 and then 0x1234.
uint32_t Le(const std::uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// A code of 0 means that no format chunk has been read yet; ReadFormat never returns one.
struct WavFormat {
    uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

WavFormat ReadFormat(const std::uint8_t* p, uint32_t size) {
    // The bit depth, at offset 14, ends exactly at byte 16.
    if (size < 16) throw FormatError("WAV format chunk is too short");
    WavFormat f;
    f.code = static_cast<uint16_t>(Le(p, 2));
    f.channels = static_cast<int>(Le(p + 2, 2));
    f.frequency = static_cast<int>(Le(p + 4, 4));
    f.bits = static_cast<int>(Le(p + 14, 2));
    // The extensible header carries the real format in its sub-format GUID.
    if (f.code == kFormatExtensible && size >= 26) f.code = static_cast<uint16_t>(Le(p + 24, 2));
    const bool pcm = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.code == kFormatFloat && f.bits == 32;
    if (!pcm && !flt)
        throw FormatError("unsupported WAV encoding " + std::to_string(f.code) + "/" +
                          std::to_string(f.bits));
    // FromWav divides by a frame size made from the channel count, so 0 must not pass.
    if (f.channels < 1 || f.frequency < 1) throw FormatError("WAV format has no channels or no rate");
    return f;
}

float DecodeSample(const std::uint8_t* p, const WavFormat& f) {
    if (f.code == kFormatFloat) {
        const uint32_t bits = Le(p, 4);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives 127/128.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(Le(p, 2)) / 32768.0f;
        case 24:
            // The shift moves the 24-bit sign into the int32 sign bit. 0xFFFFFF becomes
            // 0xFFFFFF00, which is -256, and -256 / 2^31 equals -1 / 2^23.
            return static_cast<int32_t>(Le(p, 3) << 8) / 2147483648.0f;
        default:
            return static_cast<int32_t>(Le(p, 4)) / 2147483648.0f;
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int64_t samplesPerChannel, int channels,
                                             int frequency) {
    if (samplesPerChannel < 0 || channels < 1 || frequency < 1)
        throw ArgumentError("an audio clip needs a length of 0 or more, channels and a frequency");
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency));
    clip->m_data.assign(static_cast<size_t>(samplesPerChannel) * channels, 0.0f);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::vector<std::uint8_t>& wav) {
    const std::uint8_t* b = wav.data();
    if (wav.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        throw FormatError("not a RIFF WAVE file");
    WavFormat format;
    size_t pos = 12;
    // A chunk opens with a 4-byte name and a 4-byte size, so fewer than 8 remaining bytes end the
    // walk.
    while (pos + 8 <= wav.size()) {
        const uint32_t size = Le(b + pos + 4, 4);
        const size_t body = pos + 8;
        // Writers that stream leave the data size unset: take what is there.
        const size_t available = std::min<size_t>(size, wav.size() - body);
        if (std::memcmp(b + pos, "fmt ", 4) == 0) {
            format = ReadFormat(b + body, static_cast<uint32_t>(available));
        } else if (std::memcmp(b + pos, "data", 4) == 0) {
            if (!format.code) throw FormatError("WAV data comes before its format");
            // One sample for each channel: 16-bit stereo takes 2 * 2 = 4 bytes, so 1003 data bytes
            // make 250 frames and the last 3 are ignored.
            const size_t frameBytes = static_cast<size_t>(format.bits / 8) * format.channels;
            auto clip = Create(std::move(name), static_cast<int64_t>(available / frameBytes), format.channels,
                               format.frequency);
            const size_t step = format.bits / 8;
            for (size_t i = 0; i < clip->m_data.size(); ++i)
                clip->m_data[i] = DecodeSample(b + body + i * step, format);
            return clip;
        }
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw FormatError("WAV file has no data chunk");
}

void AudioClip::SetData(const std::vector<float>& data, int64_t offsetSamples) {
    if (offsetSamples < 0 || offsetSamples > GetSamples()) throw ArgumentError("offset outside the clip");
    // The offset counts frames while the vector counts single samples: frame 10 of a stereo clip
    // starts at element 20. An offset equal to GetSamples() is allowed and leaves a count of 0.
    const size_t start = static_cast<size_t>(offsetSamples) * m_channels;
    const size_t count = std::min(data.size(), m_data.size() - start);
    std::copy_n(data.begin(), count, m_data.begin() + static_cast<std::ptrdiff_t>(start));
}

}  // namespace Engine
