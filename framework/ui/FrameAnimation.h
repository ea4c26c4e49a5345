#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

// Steps through a list of frames at FPS, forward or backward, looping or
// stopping at the ends. Subclasses show a frame and decide what finishing
// a forward run means.
class FrameAnimation : public Engine::Component {
public:
    void Update() override;

    // Starts playing forward at once.
    void PlayForward() {
        IsPlaying = true;
        Foward = true;
    }
    void PlayReverse() {
        IsPlaying = true;
        Foward = false;
    }
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    // Frame 0 shown, not playing.
    void Stop();
    // Sets the function called when a forward run ends, once.
    void OnComplete(TesselLua::ScriptFunction function) { completeAction = std::move(function); }
    virtual int FrameCount() const = 0;

    float FPS = 5.0f;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;
    TesselLua::ScriptFunction completeAction;
    int mCurFrame = 0;
    float mDelta = 0.0f;

protected:
    // The playing settings shared by every frame list: "FPS", "Foward",
    // "AutoPlay", "Loop".
    void ReadPlaySettings(const Engine::ComponentFields& fields);
    void CopyPlaySettingsTo(FrameAnimation& copy) const;
    // Shows frame `index` (inside the list) and makes it current.
    void GoTo(int index);
    virtual void ShowFrame(int index) = 0;
    // A forward run without Loop went past the last frame; playing has stopped.
    virtual void PastTheEnd() = 0;
    // Calls the completion function, then releases it.
    void Finish();
};

}  // namespace TesselFramework
