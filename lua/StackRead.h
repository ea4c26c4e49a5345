#pragma once
#include <lua.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Errors.h"
#include "lua/ClassInfo.h"
#include "lua/NumberCast.h"
#include "lua/ObjectBox.h"
#include "lua/RegistryRef.h"
#include "lua/ScriptFunction.h"
#include "lua/ScriptTable.h"
#include "lua/TypeTraits.h"
#include "lua/ValueTypes.h"

namespace TesselLua {

namespace Stack {
// "number", "string", the class of a bound object, ... for messages.
std::string TypeNameAt(lua_State* L, int index);
// The script name of a class, or its C++ name when it is not bound.
std::string ClassName(lua_State* L, const void* key, const std::type_info& type);
[[noreturn]] void ThrowDestroyed(const ObjectBox& box);
}  // namespace Stack

// Lua -> C++ for the parameters of bound functions. Match() decides overloads
// and reports type errors; Get() converts an argument that matched; Take()
// (see below) does both in one pass. Lua types are taken strictly: a number
// is not a string; nil (or a missing argument) is only accepted where "no
// object" makes sense.
template <class T, class = void>
struct Arg {
    static_assert(kAlwaysFalse<T>, "no Lua conversion for this parameter type");
};

template <>
struct Arg<bool> {
    static bool Match(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
    static std::string Expected(lua_State*) { return "boolean"; }
};

template <class T>
struct Arg<T, std::enable_if_t<(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
    static bool Match(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(NumberTo<std::underlying_type_t<T>>(lua_tonumber(L, i)));
        } else {
            return NumberTo<T>(lua_tonumber(L, i));
        }
    }
    static std::string Expected(lua_State*) { return "number"; }
};

template <class T>
struct Arg<T, std::enable_if_t<std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                               std::is_same_v<T, const char*>>> {
    static bool Match(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static T Get(lua_State* L, int i) {
        size_t size = 0;
        const char* text = lua_tolstring(L, i, &size);
        if constexpr (std::is_same_v<T, const char*>) {
            return text;
        } else {
            return T(text, size);
        }
    }
    static std::string Expected(lua_State*) { return "string"; }
};

template <class T>
struct Arg<T, std::enable_if_t<kIsVectorValue<T>>> {
    static constexpr ValueKind kKind = std::is_same_v<T, glm::vec2>   ? ValueKind::Vector2
                                       : std::is_same_v<T, glm::vec3> ? ValueKind::Vector3
                                                                      : ValueKind::Color;
    static bool Match(lua_State* L, int i) { return ValueTypes::Check(L, i, kKind) != nullptr; }
    static T Get(lua_State* L, int i) {
        const float* v = ValueTypes::Check(L, i, kKind);
        T out;
        for (int c = 0; c < T::length(); ++c) out[c] = v[c];
        return out;
    }
    static std::string Expected(lua_State*) { return ValueTypes::Name(kKind); }
};

template <>
struct Arg<ScriptFunction> {
    static bool Match(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_isfunction(L, i); }
    static ScriptFunction Get(lua_State* L, int i) {
        return lua_isnoneornil(L, i) ? ScriptFunction() : ScriptFunction(RegistryRef::FromStack(L, i));
    }
    static std::string Expected(lua_State*) { return "function"; }
};

template <>
struct Arg<ScriptTable> {
    static bool Match(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_istable(L, i); }
    static ScriptTable Get(lua_State* L, int i) {
        return lua_isnoneornil(L, i) ? ScriptTable() : ScriptTable(RegistryRef::FromStack(L, i));
    }
    static std::string Expected(lua_State*) { return "table"; }
};

// Objects of bound classes.
template <class T>
struct ObjectArg {
    // The box at i when it holds a T (destroyed or not), else null.
    static ObjectBox* Box(lua_State* L, int i) {
        ObjectBox* box = ObjectBox::From(L, i);
        if (!box) return nullptr;
        if (box->cls->IsA(KeyOf<T>())) return box;
        // A class bound without its whole chain of bases: engine objects can still be checked.
        if constexpr (kIsEngineObject<T>) {
            if (box->object && (!box->Alive() || dynamic_cast<T*>(box->object))) return box;
        }
        return nullptr;
    }
    // The T in a box that Box() accepted; null when destroyed.
    static T* Pointer(const ObjectBox& box) {
        if (!box.Alive()) return nullptr;
        if (void* p = box.cls->CastTo(box.ptr, KeyOf<T>())) return static_cast<T*>(p);
        if constexpr (kIsEngineObject<T>) return dynamic_cast<T*>(box.object);
        return nullptr;
    }
    static std::string Expected(lua_State* L) { return Stack::ClassName(L, KeyOf<T>(), typeid(T)); }
};

// T*: nil and destroyed engine objects give null (a destroyed object equals null).
template <class T>
struct Arg<T*, std::enable_if_t<kIsObjectClass<T>>> {
    static bool Match(lua_State* L, int i) { return lua_isnoneornil(L, i) || ObjectArg<T>::Box(L, i); }
    static T* Get(lua_State* L, int i) {
        ObjectBox* box = ObjectArg<T>::Box(L, i);
        return box ? ObjectArg<T>::Pointer(*box) : nullptr;
    }
    template <class Fail>
    static T* Take(lua_State* L, int i, Fail&& fail) {
        if (ObjectBox* box = ObjectArg<T>::Box(L, i)) return ObjectArg<T>::Pointer(*box);
        if (!lua_isnoneornil(L, i)) fail();
        return nullptr;
    }
    static std::string Expected(lua_State* L) { return ObjectArg<T>::Expected(L); }
};

// T& (self included): an object is required; a destroyed one is an error.
template <class T>
struct Arg<T&, std::enable_if_t<kIsObjectClass<T>>> {
    static bool Match(lua_State* L, int i) { return ObjectArg<T>::Box(L, i) != nullptr; }
    static T& Get(lua_State* L, int i) {
        return Take(L, i, [] { throw Engine::ArgumentError("an object is required"); });
    }
    template <class Fail>
    static T& Take(lua_State* L, int i, Fail&& fail) {
        ObjectBox* box = ObjectArg<T>::Box(L, i);
        if (!box) fail();
        T* p = ObjectArg<T>::Pointer(*box);
        if (!p) Stack::ThrowDestroyed(*box);
        return *p;
    }
    static std::string Expected(lua_State* L) { return ObjectArg<T>::Expected(L); }
};

template <class T>
struct Arg<Engine::Ref<T>> {
    static bool Match(lua_State* L, int i) { return Arg<T*>::Match(L, i); }
    static Engine::Ref<T> Get(lua_State* L, int i) { return Engine::Ref<T>(Arg<T*>::Get(L, i)); }
    static std::string Expected(lua_State* L) { return ObjectArg<T>::Expected(L); }
};

// shared_ptr<T>: shares ownership with Lua; objects Lua does not own (engine
// objects pushed by pointer) do not match.
template <class T>
struct Arg<std::shared_ptr<T>> {
    static bool Match(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return true;
        ObjectBox* box = ObjectArg<T>::Box(L, i);
        return box && box->owner;
    }
    static std::shared_ptr<T> Get(lua_State* L, int i) {
        ObjectBox* box = ObjectArg<T>::Box(L, i);
        if (!box) return nullptr;
        T* p = ObjectArg<T>::Pointer(*box);
        return p ? std::shared_ptr<T>(box->owner, p) : nullptr;
    }
    static std::string Expected(lua_State* L) { return ObjectArg<T>::Expected(L); }
};

template <class T>
struct Arg<std::optional<T>> {
    static bool Match(lua_State* L, int i) { return lua_isnoneornil(L, i) || Arg<T>::Match(L, i); }
    static std::optional<T> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Arg<T>::Get(L, i);
    }
    static std::string Expected(lua_State* L) { return Arg<T>::Expected(L); }
};

// std::vector<T> from a 1-based table.
template <class T>
struct Arg<std::vector<T>> {
    static bool Match(lua_State* L, int i) { return lua_istable(L, i); }
    static std::vector<T> Get(lua_State* L, int i) {
        std::vector<T> out;
        const int size = static_cast<int>(lua_objlen(L, i));
        out.reserve(size);
        for (int k = 1; k <= size; ++k) {
            lua_rawgeti(L, i, k);
            if (!Arg<T>::Match(L, -1)) {
                std::string message = "element " + std::to_string(k) + ": " + Arg<T>::Expected(L) +
                                      " expected, got " + Stack::TypeNameAt(L, -1);
                lua_pop(L, 1);
                throw Engine::ArgumentError(message);
            }
            out.push_back(Arg<T>::Get(L, -1));
            lua_pop(L, 1);
        }
        return out;
    }
    static std::string Expected(lua_State*) { return "table"; }
};

// The reader of a parameter type: references and pointers to bound classes
// read objects; anything else reads its plain value type.
template <class P, class U = std::remove_cvref_t<P>>
struct ArgSelect {
    using Type = Arg<U>;
};
template <class P, class U>
requires(std::is_reference_v<P>&& kIsObjectClass<U>) struct ArgSelect<P, U> {
    using Type = Arg<std::remove_cv_t<U>&>;
};
template <class P, class U>
requires(std::is_pointer_v<U>&&
             kIsObjectClass<std::remove_cv_t<std::remove_pointer_t<U>>>) struct ArgSelect<P, U> {
    using Type = Arg<std::remove_cv_t<std::remove_pointer_t<U>>*>;
};
template <class P>
using ArgOf = typename ArgSelect<P>::Type;

// Checks and converts one argument; `fail` (which must throw) reports a mismatch.
template <class A, class Fail>
decltype(auto) Take(lua_State* L, int i, Fail&& fail) {
    if constexpr (requires { A::Take(L, i, fail); }) {
        return A::Take(L, i, fail);
    } else {
        if (!A::Match(L, i)) fail();
        return A::Get(L, i);
    }
}

}  // namespace TesselLua
