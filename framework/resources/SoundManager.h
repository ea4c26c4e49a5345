#pragma once
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/core/TesselManager.h"

namespace TesselFramework {

class ResourceManager;

// The looping background track on the manager's own audio source, one-shot
// effects at a point, and a cache of the clips loaded through the resource
// manager (group "Audio", kept for the manager's life). Two stored settings
// switch music and effects; 1 means on, and a missing key is on.
class SoundManager : public TesselManager {
public:
    static constexpr const char* kBackSoundKey = "KAVOR_BackSound";
    static constexpr const char* kSoundEffectKey = "KAVOR_SoundEffect";
    static constexpr const char* kAudioGroup = "Audio";

    const char* ClassName() const override { return "SoundManager"; }

    // The cached clip of the key, else a load through the resource manager;
    // a clip that failed to load is not cached, so the next call tries again.
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string& path);
    bool CanPlayBackSound() const;
    bool CanPlaySoundEffect() const;
    // With canPlay, starts `name` looping unless the current clip's name is
    // part of it already; without, stops the music, clears the clip and
    // frees memory. Raises InvalidOperationError before the manager started.
    void PlayBacksound(const std::string& name, bool canPlay);
    // One shot at a world point when effects are on; a null clip raises.
    void Play(std::shared_ptr<Engine::AudioClip> clip, const glm::vec3& position);

    // The cache: Add keeps the first clip of a key and ignores null.
    void Add(const std::string& key, std::shared_ptr<Engine::AudioClip> value);
    std::shared_ptr<Engine::AudioClip> Get(const std::string& key);

    Engine::AudioSource* GetAudioSource() const { return audio.Get(); }

protected:
    void Start() override;

private:
    bool SwitchOn(const char* key) const;

    Engine::Ref<Engine::AudioSource> audio;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> sounds;
    Engine::Ref<ResourceManager> resMgr;
};

}  // namespace TesselFramework
