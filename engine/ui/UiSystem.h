#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace Engine {

class Canvas;
class Engine;
class EventSystem;

// The engine's user-interface state: the enabled canvases (in the order they
// were enabled) and the current event system. Its drawing step lays out
// every root canvas, so what scripts change in a frame is placed before the
// next frame's events are hit-tested.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : m_engine(engine) {}

    void Render() override { RebuildLayouts(); }
    // Lays out every enabled root canvas now.
    void RebuildLayouts();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    std::vector<Canvas*> GetCanvases() const;

    // The current event system; with `create`, one is made on a new
    // "EventSystem" object when there is none.
    EventSystem* GetEventSystem(bool create);
    void SetEventSystem(EventSystem* system);

private:
    Engine& m_engine;
    std::vector<Ref<Canvas>> m_canvases;
    Ref<EventSystem> m_current;
};

}  // namespace Engine
