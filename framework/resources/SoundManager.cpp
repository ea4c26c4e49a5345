/*
 * Plays background music on one audio source and sound effects at points in the world, with clips
 * loaded through the ResourceManager. Start must run before music is played, because it sets the
 * source. Loaded clips are kept by path and looked up there first, and a clip destroyed meanwhile
 * is loaded again. The on and off switches are read from the stored settings at each question.
 */
#include "framework/resources/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/device/StoredSettings.h"
#include "framework/core/Util.h"
#include "framework/log/Log.h"
#include "framework/resources/ResourceManager.h"

namespace TesselFramework {

void SoundManager::Start() {
    // The music channel is the object's own source; a host object set up
    // without one gets a silent one, so music works without scene authoring.
    Engine::AudioSource* source = GetSceneObject()->GetComponent<Engine::AudioSource>();
    if (!source) {
        source = GetSceneObject()->AddComponent<Engine::AudioSource>();
        source->playOnAwake = false;
    }
    audio = source;
    resMgr = GetResManager();
}

std::shared_ptr<Engine::AudioClip> SoundManager::LoadAudioClip(const std::string& path) {
    if (auto cached = Get(path)) return cached;
    // Falls back to a fresh lookup when the handle set in Start is empty, so clips can be loaded
    // before Start has run.
    ResourceManager* resources = resMgr ? resMgr.Get() : GetResManager();
    if (!resources) {
        Log::Instance().errorFormat("LoadAudioClip {0}: there is no ResourceManager", path);
        return nullptr;
    }
    std::shared_ptr<Engine::AudioClip> clip = resources->LoadAudio(kAudioGroup, path);
    Add(path, clip);
    return clip;
}

bool SoundManager::SwitchOn(const char* key) const {
    // A switch that was never stored reads as 1, so sound is on by default; any stored value other
    // than 1 turns it off.
    return GetEngine().GetStoredSettings().GetInt(key, 1) == 1;
}
bool SoundManager::CanPlayBackSound() const {
    return SwitchOn(kBackSoundKey);
}
bool SoundManager::CanPlaySoundEffect() const {
    return SwitchOn(kSoundEffectKey);
}

// The music switch is not checked here: the caller decides through canPlay, where false stops the
// music and drops the clip.
void SoundManager::PlayBacksound(const std::string& name, bool canPlay) {
    if (!audio) throw Engine::InvalidOperationError("PlayBacksound: the SoundManager has not started");
    const std::shared_ptr<Engine::AudioClip> current = audio->GetClip();
    // The clip's name is searched inside the path: while "theme" plays, "Audio/theme.mp3" counts
    // as the same track and goes on without restarting.
    const bool sameTrack = current && name.find(current->GetName()) != std::string::npos;
    if (canPlay) {
        if (sameTrack) return;
        audio->loop = true;
        audio->SetClip(LoadAudioClip(name));
        audio->Play();
        return;
    }
    audio->Stop();
    audio->SetClip(nullptr);
    Util::ClearMemory();
}

void SoundManager::Play(std::shared_ptr<Engine::AudioClip> clip, const glm::vec3& position) {
    if (!CanPlaySoundEffect()) return;
    Engine::AudioSource::PlayClipAtPoint(GetEngine(), std::move(clip), position);
}

void SoundManager::Add(const std::string& key, std::shared_ptr<Engine::AudioClip> value) {
    // Null is never stored, which lets Get use an entry without a null check and lets a failed
    // load be tried again. A key already present keeps its clip.
    if (value && !sounds.contains(key)) sounds.emplace(key, std::move(value));
}

std::shared_ptr<Engine::AudioClip> SoundManager::Get(const std::string& key) {
    auto it = sounds.find(key);
    if (it == sounds.end()) return nullptr;
    // A clip destroyed with its bundle is no clip any more: forget it so the
    // next load fetches it again.
    if (it->second->IsDestroyed()) {
        sounds.erase(it);
        return nullptr;
    }
    return it->second;
}

}  // namespace TesselFramework
