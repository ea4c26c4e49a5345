#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"

namespace TesselLua {

class ScriptFunction;
class ScriptTable;
class ScriptValue;
class VarArgs;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Engine::Ref<T>> : std::true_type {};

template <class T>
inline constexpr bool kIsVectorValue =
    std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

// Types that cross into Lua as values or as references of their own kind
// rather than as objects of a bound class.
template <class T>
inline constexpr bool kIsValueLike =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> || kIsVectorValue<T> ||
    std::is_same_v<T, ScriptFunction> || std::is_same_v<T, ScriptTable> || std::is_same_v<T, ScriptValue> ||
    std::is_same_v<T, VarArgs> || IsVector<T>::value || IsMap<T>::value || IsOptional<T>::value ||
    IsSharedPtr<T>::value || IsRef<T>::value;

// Objects of a bound class: engine objects (held weakly) or plain framework objects (held by shared_ptr).
template <class T>
inline constexpr bool kIsObjectClass = std::is_class_v<T> && !kIsValueLike<T>;

template <class T>
inline constexpr bool kIsEngineObject = std::is_base_of_v<Engine::Object, T>;

template <class>
inline constexpr bool kAlwaysFalse = false;

// A unique address per C++ class, so that class checks compare pointers
// instead of looking types up.
template <class T>
struct TypeKey {
    static inline const char id = 0;
};
template <class T>
const void* KeyOf() {
    return &TypeKey<std::remove_cv_t<T>>::id;
}

}  // namespace TesselLua
