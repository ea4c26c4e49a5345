#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace Engine {
class Canvas;
class Engine;
class SceneObject;
}  // namespace Engine

namespace TesselFramework {

class DragAndDropCell;
class DragAndDropItem;

// The drag-and-drop state shared by every item and cell of one engine: at
// most one drag at a time, its floating icon, and the overlay canvas the
// icon lives on.
class DragAndDropSession : public Engine::EngineSystem {
public:
    // Listeners of the drag start and end events, removable one by one.
    class ItemEvent {
    public:
        using Listener = std::function<void(DragAndDropItem&)>;
        int Add(Listener listener) {
            m_listeners.emplace_back(++m_lastId, std::move(listener));
            return m_lastId;
        }
        void Remove(int id) {
            std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
        }
        // Calls the listeners present when the call starts.
        void Invoke(DragAndDropItem& item) const {
            const auto listeners = m_listeners;
            for (const auto& entry : listeners) entry.second(item);
        }

    private:
        std::vector<std::pair<int, Listener>> m_listeners;
        int m_lastId = 0;
    };

    explicit DragAndDropSession(Engine::Engine& engine) : m_engine(engine) {}
    static DragAndDropSession& Of(Engine::Engine& engine);

    // The shared canvas, made as a new overlay "DragAndDropCanvas" object
    // sorted at 100 when there is none (or it was destroyed with its scene).
    Engine::Canvas& GetCanvas();

    bool dragDisabled = false;
    Engine::Ref<DragAndDropItem> draggedItem;
    Engine::Ref<Engine::SceneObject> icon;
    Engine::Ref<DragAndDropCell> sourceCell;
    ItemEvent OnItemDragStartEvent;
    ItemEvent OnItemDragEndEvent;

private:
    Engine::Engine& m_engine;
    Engine::Ref<Engine::Canvas> m_canvas;
};

}  // namespace TesselFramework
