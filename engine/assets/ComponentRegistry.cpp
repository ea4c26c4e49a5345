/*
 * Maps class names to a factory and an optional field reader. The one registry fills itself with
 * the engine's components when first asked for. Building from JSON takes Create and then
 * ReadFields under the same name, while AddComponent creates a component and attaches it without
 * reading fields.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() {
    Register<AudioSource>("AudioSource");
    Register<Camera>("Camera");
    // The helpers get *this because Instance() must not be entered again while its static is still
    // being constructed.
    RegisterPhysicsComponents(*this);
    RegisterUiComponents(*this);
    RegisterSceneComponents(*this);
}

void ComponentRegistry::Add(std::string className, Factory factory, FieldReader reader) {
    m_entries[std::move(className)] = Entry{std::move(factory), std::move(reader)};
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view className) const {
    auto it = m_entries.find(className);
    return it == m_entries.end() ? nullptr : it->second.factory();
}

// The name picks the reader. Readers made by Register use static_cast, so `component` must really
// be of the class registered under `className`.
void ComponentRegistry::ReadFields(std::string_view className, Component& component,
                                   const ComponentFields& fields) const {
    auto it = m_entries.find(className);
    if (it != m_entries.end() && it->second.reader) it->second.reader(component, fields);
}

Component* ComponentRegistry::AddComponent(SceneObject& object, std::string_view className) const {
    auto component = Create(className);
    if (!component) {
        Console::Instance().Warning("AddComponent: no component class named '" + std::string(className) +
                                    "'");
        return nullptr;
    }
    return object.AddComponent(std::move(component));
}

}  // namespace Engine
