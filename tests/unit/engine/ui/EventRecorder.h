/*
 * Test components that turn the pointer events they receive into lines of text in a log the test
 * supplies, so one comparison checks which objects got which events and in what order. The
 * recorder takes the full set of pointer, drag and drop handlers used here, while the two smaller
 * components take just a part of it, which lets a test see where an event goes when the object
 * under the pointer lacks a handler. They append through raw pointers, so the log must outlive
 * them.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

// Records every pointer event it receives as "object:Event" into a shared log.
class EventRecorder : public Engine::Component,
                      public Engine::IPointerEnterHandler,
                      public Engine::IPointerExitHandler,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IPointerClickHandler,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler,
                      public Engine::IDropHandler {
public:
    explicit EventRecorder(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerEnter(Engine::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(Engine::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(Engine::PointerEventData& e) override {
        // The count becomes part of the entry, so a second quick click on "button" reads
        // "button:Click2".
        Note("Click" + std::to_string(e.clickCount));
    }
    void OnBeginDrag(Engine::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(Engine::PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(Engine::PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(Engine::PointerEventData&) override { Note("Drop"); }

    // Acts on the press alone; the other events are recorded without throwing.
    bool throwOnDown = false;

private:
    void Note(const std::string& what) {
        m_log->push_back(GetSceneObject()->GetName() + ":" + what);
        // Thrown only after the entry is in the log, so a test still sees that the failing handler
        // was called.
        if (throwOnDown && what == "Down") throw std::runtime_error("handler failed");
    }
    // Not owned, and often shared by several recorders, which is what gives their entries a common
    // order.
    std::vector<std::string>* m_log;
};

// Handles only clicks (a button-like element).
class ClickOnly : public Engine::Component, public Engine::IPointerClickHandler {
public:
    explicit ClickOnly(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerClick(Engine::PointerEventData&) override {
        // Leaves out the click count, unlike the recorder, so expected entries end in plain
        // "Click".
        m_log->push_back(GetSceneObject()->GetName() + ":Click");
    }

private:
    std::vector<std::string>* m_log;
};

// Handles only drags (a scroll-view-like element).
class DragOnly : public Engine::Component,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    explicit DragOnly(std::vector<std::string>* log) : m_log(log) {}
    void OnBeginDrag(Engine::PointerEventData&) override {
        m_log->push_back(GetSceneObject()->GetName() + ":BeginDrag");
    }
    void OnDrag(Engine::PointerEventData&) override {
        m_log->push_back(GetSceneObject()->GetName() + ":Drag");
    }
    void OnEndDrag(Engine::PointerEventData&) override {
        m_log->push_back(GetSceneObject()->GetName() + ":EndDrag");
    }

private:
    std::vector<std::string>* m_log;
};
