/*
 * Simulates playback as a position that Update moves forward each frame. Play and Stop both reset
 * that position; enabling may start the clip and disabling stops it. When a clip ends, Update
 * stops the source and, for one-shot sounds, destroys the host object.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

// Copies settings only: the clone starts stopped at 0, without the one-shot flag.
std::unique_ptr<Component> AudioSource::Clone() const {
    auto copy = std::make_unique<AudioSource>();
    copy->m_clip = m_clip;
    copy->loop = loop;
    copy->playOnAwake = playOnAwake;
    copy->m_volume = m_volume;
    return copy;
}

void AudioSource::ReadFields(const ComponentFields& fields) {
    m_clip = fields.GetAsset<AudioClip>("clip");
    loop = fields.Get("loop", loop);
    playOnAwake = fields.Get("playOnAwake", playOnAwake);
    SetVolume(fields.Get("volume", m_volume));
}

AudioSource* AudioSource::PlayClipAtPoint(Engine& engine, std::shared_ptr<AudioClip> clip,
                                          const glm::vec3& position, float volume) {
    if (!clip) throw NullObjectError("PlayClipAtPoint: clip is null");
    SceneObject* host = engine.CreateSceneObject("One shot audio");
    host->GetTransform()->SetPosition(position);
    auto* source = host->AddComponent<AudioSource>();
    source->m_destroyWhenDone = true;
    // The clip must be set before Play, which returns at once without one.
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->Play();
    return source;
}

std::shared_ptr<AudioClip> AudioSource::GetClip() const {
    return m_clip && !m_clip->IsDestroyed() ? m_clip : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback running.
    if (clip != m_clip) Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!GetClip()) return;
    if (!IsActiveAndEnabled()) {
        Console::Instance().Warning("AudioSource: cannot play a disabled audio source");
        return;
    }
    m_playing = true;
    m_time = 0.0;
    m_playFrame = GetEngine().GetTime().frameCount;
}

void AudioSource::Stop() {
    m_playing = false;
    m_time = 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!m_playing) return;
    const auto clip = GetClip();
    const Time& time = GetEngine().GetTime();
    // A clip destroyed during playback ends it, even when looping.
    bool ended = !clip;
    // Time spent before Play in its own frame must not count: started in frame 10, the position
    // first moves in frame 11.
    if (clip && time.frameCount > m_playFrame) {
        const double length = clip->GetLength();
        m_time += time.unscaledDeltaTime;
        if (m_time >= length) {
            // Wrapping keeps the overshoot: 2.1 seconds into a 2 second clip becomes 0.1. A clip
            // of length 0 ends even when looping, as fmod by 0 gives no number.
            if (loop && length > 0)
                m_time = std::fmod(m_time, length);
            else
                ended = true;
        }
    }
    if (!ended) return;
    Stop();
    if (m_destroyWhenDone) GetEngine().Destroy(GetSceneObject());
}

}  // namespace Engine
