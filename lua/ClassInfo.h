#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

struct lua_State;

namespace TesselLua {

class Callable;
class OverloadSet;
class StateData;

enum class CallKind { Method, Static, Getter, Setter, StaticGetter, StaticSetter };

// One C++ class as scripts see it: its class table (statics, constants,
// New), the instance metatable and the lookup tables behind it, and its base.
class ClassInfo {
public:
    // Converts a pointer to this class into a pointer to its base.
    using ToBase = void* (*)(void*);

    ClassInfo(StateData& data, const std::type_info& type, const void* key);

    // Script-visible name ("TesselFramework.ResourceManager"); the C++ name
    // until the class is bound.
    const std::string& Name() const { return m_name; }
    bool IsBound() const { return m_bound; }
    const void* Key() const { return m_key; }
    int MetatableRef() const { return m_metatableRef; }

    // Places the class table at `path`, merging what a table already there held.
    void BindAt(std::string_view path);
    // Lookups fall back to `base`; one base per class.
    void SetBase(ClassInfo& base, ToBase toBase);
    void Add(CallKind kind, const std::string& name, std::unique_ptr<Callable> callable);
    // Stores the value on top of the stack (popped) in the class table.
    void AddConstant(const std::string& name);

    // True when this class is the class of `key` or derives from it.
    bool IsA(const void* key) const { return m_key == key || (m_base && m_base->IsA(key)); }
    // `object` (a pointer to this class) as a pointer to the class of `key`; null when unrelated.
    void* CastTo(void* object, const void* key) const {
        if (m_key == key) return object;
        return m_base ? m_base->CastTo(m_toBase(object), key) : nullptr;
    }

    static std::string CppName(const std::type_info& type);

private:
    int NewTable() const;
    int TableFor(CallKind kind) const;
    void BuildLookups();

    StateData& m_data;
    lua_State* m_L;
    std::string m_name;
    const void* m_key;
    bool m_bound = false;
    ClassInfo* m_base = nullptr;
    ToBase m_toBase = nullptr;
    int m_classRef, m_metatableRef, m_methodsRef, m_gettersRef, m_settersRef;
    int m_staticGettersRef, m_staticSettersRef, m_inheritedStaticsRef;
    std::map<std::pair<CallKind, std::string>, OverloadSet*> m_sets;
};

}  // namespace TesselLua
