#pragma once

namespace Engine {

// A subsystem the engine steps at fixed points of every frame: physics
// after each fixed step's callbacks, drawing after the immediate-mode pass
// and before the end-of-frame routines (which therefore see the frame as
// drawn). Made and owned by the engine (Engine::GetSystem), stepped in the
// order they were made; main thread only.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep() {}
    virtual void Render() {}
};

}  // namespace Engine
