#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

// Sound as 32-bit float samples in [-1, 1], interleaved by channel.
class AudioClip : public Asset {
public:
    static constexpr AssetType kType = AssetType::AudioClip;

    // A silent clip; raises ArgumentError for a negative length or a channel
    // count or frequency below 1.
    static std::shared_ptr<AudioClip> Create(std::string name, int64_t samplesPerChannel, int channels,
                                             int frequency);
    // Decodes a RIFF WAVE file: PCM of 8, 16, 24 or 32 bits or 32-bit float.
    // Raises FormatError for anything else.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::vector<std::uint8_t>& wav);

    AssetType GetType() const override { return kType; }
    int GetChannels() const { return m_channels; }
    int GetFrequency() const { return m_frequency; }
    // Samples per channel.
    int64_t GetSamples() const { return m_channels ? static_cast<int64_t>(m_data.size()) / m_channels : 0; }
    // Seconds.
    double GetLength() const { return m_frequency ? static_cast<double>(GetSamples()) / m_frequency : 0.0; }

    // All samples, interleaved.
    const std::vector<float>& GetData() const { return m_data; }
    // Writes `data` from the sample frame `offsetSamples` on; what does not fit is
    // dropped. Raises ArgumentError for an offset outside the clip.
    void SetData(const std::vector<float>& data, int64_t offsetSamples = 0);

protected:
    void ReleaseContent() override { std::vector<float>().swap(m_data); }

private:
    AudioClip(std::string name, int channels, int frequency)
        : Asset(std::move(name)), m_channels(channels), m_frequency(frequency) {}

    int m_channels;
    int m_frequency;
    std::vector<float> m_data;
};

}  // namespace Engine
