/*
 * Gathers frame time and moves the current frame by one step; subclasses draw it and decide what
 * the end of a forward run does.
 */
#include "framework/ui/FrameAnimation.h"

#include "engine/core/Engine.h"

namespace TesselFramework {

void FrameAnimation::ReadPlaySettings(const Engine::ComponentFields& fields) {
    FPS = fields.Get("FPS", FPS);
    Foward = fields.Get("Foward", Foward);
    AutoPlay = fields.Get("AutoPlay", AutoPlay);
    Loop = fields.Get("Loop", Loop);
}

void FrameAnimation::CopyPlaySettingsTo(FrameAnimation& copy) const {
    copy.FPS = FPS;
    copy.Foward = Foward;
    copy.AutoPlay = AutoPlay;
    copy.Loop = Loop;
}

void FrameAnimation::GoTo(int index) {
    mCurFrame = index;
    ShowFrame(index);
}

void FrameAnimation::Stop() {
    if (FrameCount() > 0) GoTo(0);
    IsPlaying = false;
}

void FrameAnimation::Finish() {
    // Released before the call, so a function that sets a new one keeps it.
    TesselLua::ScriptFunction done = std::move(completeAction);
    completeAction = {};
    if (!done.IsNull()) done.Call();
}

void FrameAnimation::Update() {
    const int count = FrameCount();
    if (!IsPlaying || count == 0) return;
    mDelta += static_cast<float>(GetEngine().GetTime().deltaTime);
    // The surplus over one frame's time is dropped, so an update moves one frame at most: at FPS 5
    // it takes more than 0.2 s.
    if (mDelta <= 1.0f / FPS) return;
    mDelta = 0.0f;
    const int next = mCurFrame + (Foward ? 1 : -1);
    if (next >= 0 && next < count) {
        GoTo(next);
    } else if (next < 0) {
        // A backward run that ends here only stops; PastTheEnd is kept for forward runs.
        if (Loop)
            GoTo(count - 1);
        else
            IsPlaying = false;
    } else if (Loop) {
        GoTo(0);
    } else {
        IsPlaying = false;
        PastTheEnd();
    }
}

}  // namespace TesselFramework
