#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class ComponentFields;
class Engine;

// Plays a clip. There is no sound device behind it: playback is a position
// in the clip that advances with the frame's real (unscaled) time, so a
// looping track wraps and a one-shot clip ends exactly as heard.
// Template fields: "clip" (reference), "loop", "volume", "playOnAwake".
class AudioSource : public Component {
public:
    const char* ClassName() const override { return "AudioSource"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    // Plays `clip` once at `position` through a new object "One shot audio",
    // destroyed when the clip ends. Raises NullObjectError for a null clip.
    static AudioSource* PlayClipAtPoint(Engine& engine, std::shared_ptr<AudioClip> clip,
                                        const glm::vec3& position, float volume = 1.0f);

    // Null when none is set or the clip was destroyed.
    std::shared_ptr<AudioClip> GetClip() const;
    // Setting another clip stops playback.
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool loop = false;
    bool playOnAwake = true;  // starts the clip whenever the component is enabled
    float GetVolume() const { return m_volume; }
    void SetVolume(float volume);  // kept in [0, 1]

    // Starts the clip from its beginning; with no clip nothing plays, and a
    // disabled source gives a console warning.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Seconds into the clip.
    double GetTime() const { return m_time; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_playing = false;
    bool m_destroyWhenDone = false;
    double m_time = 0.0;
    int64_t m_playFrame = -1;  // the frame Play ran in: time runs from the next frame on
};

}  // namespace Engine
