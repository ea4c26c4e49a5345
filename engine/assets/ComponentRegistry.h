#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace Engine {

class SceneObject;

// Component classes by name: what template objects and scene files are built
// with, and what adding a component by class name from scripts uses. A class
// reads its fields from JSON by having a member
//   void ReadFields(const ComponentFields& fields);
// (virtual when subclasses add fields), or with a reader given at registration.
// Main thread only.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using FieldReader = std::function<void(Component&, const ComponentFields&)>;

    // The process's registry, holding the engine's own components.
    static ComponentRegistry& Instance();

    // Registers T under `className` (the name its ClassName() gives); a later
    // registration of the same name replaces the earlier one.
    template <class T>
    void Register(std::string className) {
        FieldReader reader;
        if constexpr (requires(T & t, const ComponentFields& f) { t.ReadFields(f); })
            reader = [](Component& c, const ComponentFields& f) { static_cast<T&>(c).ReadFields(f); };
        Add(
            std::move(className), [] { return std::make_unique<T>(); }, std::move(reader));
    }
    template <class T>
    void Register(std::string className, std::function<void(T&, const ComponentFields&)> reader) {
        Add(
            std::move(className), [] { return std::make_unique<T>(); },
            [reader = std::move(reader)](Component& c, const ComponentFields& f) {
                reader(static_cast<T&>(c), f);
            });
    }

    // A new, unattached component; null for an unknown class.
    std::unique_ptr<Component> Create(std::string_view className) const;
    // Reads `fields` into a component of the registered class `className`;
    // does nothing for a class without a reader.
    void ReadFields(std::string_view className, Component& component, const ComponentFields& fields) const;
    // Adds a component by class name; an unknown class gives a console
    // warning and null.
    Component* AddComponent(SceneObject& object, std::string_view className) const;

private:
    struct Entry {
        Factory factory;
        FieldReader reader;
    };
    ComponentRegistry();
    void Add(std::string className, Factory factory, FieldReader reader);

    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace Engine
