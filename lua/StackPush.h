#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "lua/TypeTraits.h"

struct lua_State;

namespace TesselLua {

class RegistryRef;

// What pushing an object needs: the class the caller sees, the dynamic class
// and how Lua holds it (weakly for engine objects, by `owner` otherwise).
struct ObjectHandle {
    const std::type_info* staticType = nullptr;
    void* staticPtr = nullptr;
    const std::type_info* dynamicType = nullptr;
    void* dynamicPtr = nullptr;
    Engine::Object* object = nullptr;
    std::shared_ptr<void> owner;
};

// C++ -> Lua conversions. This header stays free of lua.h so that code
// holding script functions does not see the VM's API.
namespace Stack {

void PushNil(lua_State* L);
void PushBool(lua_State* L, bool value);
void PushNumber(lua_State* L, double value);
void PushString(lua_State* L, const char* data, size_t size);
void PushFunction(lua_State* L, const ScriptFunction& function);
void PushTable(lua_State* L, const ScriptTable& table);
void PushValue(lua_State* L, const ScriptValue& value);
// The value a registry reference holds; one of another VM cannot cross.
void PushHeld(lua_State* L, const std::shared_ptr<RegistryRef>& ref);
void PushVector(lua_State* L, const glm::vec2& value);
void PushVector(lua_State* L, const glm::vec3& value);
void PushColor(lua_State* L, const glm::vec4& value);
void PushObject(lua_State* L, ObjectHandle handle);
void NewTable(lua_State* L, int arraySize, int fieldCount);
// table[index] = top; the table is just below the value, which is popped.
void SetIndex(lua_State* L, int index);
// table[key] = value; key and value are popped.
void SetField(lua_State* L);

template <class T>
ObjectHandle HandleOf(T* object, std::shared_ptr<void> owner = {}) {
    using U = std::remove_cv_t<T>;
    U* p = const_cast<U*>(object);
    ObjectHandle h{&typeid(U), p, &typeid(U), p, nullptr, std::move(owner)};
    if constexpr (std::is_polymorphic_v<U>) {
        h.dynamicType = &typeid(*p);
        if (*h.dynamicType != typeid(U)) h.dynamicPtr = dynamic_cast<void*>(p);
    }
    if constexpr (kIsEngineObject<U>) h.object = p;
    return h;
}

template <class T>
void Push(lua_State* L, const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        PushNil(L);
    } else if constexpr (std::is_same_v<T, bool>) {
        PushBool(L, value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        PushNumber(L, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*> ||
                         (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>)) {
        const char* text = value;
        text ? PushString(L, text, std::strlen(text)) : PushNil(L);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        PushString(L, value.data(), value.size());
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        PushColor(L, value);
    } else if constexpr (kIsVectorValue<T>) {
        PushVector(L, value);
    } else if constexpr (std::is_same_v<T, ScriptFunction>) {
        PushFunction(L, value);
    } else if constexpr (std::is_same_v<T, ScriptTable>) {
        PushTable(L, value);
    } else if constexpr (std::is_same_v<T, ScriptValue>) {
        PushValue(L, value);
    } else if constexpr (std::is_pointer_v<T>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        static_assert(kIsEngineObject<U>, "Lua holds plain objects only through std::shared_ptr");
        value ? PushObject(L, HandleOf(value)) : PushNil(L);
    } else if constexpr (IsRef<T>::value) {
        Push(L, value.Get());
    } else if constexpr (IsSharedPtr<T>::value) {
        value ? PushObject(L, HandleOf(value.get(), value)) : PushNil(L);
    } else if constexpr (IsOptional<T>::value) {
        value ? Push(L, *value) : PushNil(L);
    } else if constexpr (IsVector<T>::value) {
        NewTable(L, static_cast<int>(value.size()), 0);
        int index = 1;
        for (const auto& element : value) {
            Push(L, element);
            SetIndex(L, index++);
        }
    } else if constexpr (IsMap<T>::value) {
        NewTable(L, 0, static_cast<int>(value.size()));
        for (const auto& [key, element] : value) {
            Push(L, key);
            Push(L, element);
            SetField(L);
        }
    } else {
        static_assert(kAlwaysFalse<T>, "no Lua conversion for this type");
    }
}

// A bound function's result: engine objects returned by reference are pushed
// as themselves; plain objects returned by value or reference are copied into
// a new object that Lua owns.
template <class R>
void PushResult(lua_State* L, R&& value) {
    using U = std::remove_cvref_t<R>;
    if constexpr (kIsObjectClass<U>) {
        if constexpr (kIsEngineObject<U>) {
            static_assert(std::is_lvalue_reference_v<R>,
                          "engine objects are returned by pointer or reference");
            Push(L, &value);
        } else {
            Push(L, std::make_shared<U>(std::forward<R>(value)));
        }
    } else {
        Push(L, value);
    }
}

}  // namespace Stack
}  // namespace TesselLua
