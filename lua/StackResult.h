#pragma once
#include <string>
#include <type_traits>

#include "lua/NumberCast.h"
#include "lua/TypeTraits.h"

struct lua_State;

namespace TesselLua {

// Lua -> C++ for values a script hands back: call results and table fields.
// nil reads as the type's default; any other mismatch is a ScriptError.
namespace Stack {

bool IsNil(lua_State* L, int index);
bool ReadBool(lua_State* L, int index);
double ReadNumber(lua_State* L, int index);
std::string ReadString(lua_State* L, int index);
ScriptFunction ReadFunction(lua_State* L, int index);
ScriptTable ReadTable(lua_State* L, int index);

template <class R>
R Read(lua_State* L, int index) {
    if constexpr (std::is_same_v<R, bool>) {
        return ReadBool(L, index);
    } else if constexpr (std::is_arithmetic_v<R>) {
        return NumberTo<R>(ReadNumber(L, index));
    } else if constexpr (std::is_enum_v<R>) {
        return static_cast<R>(NumberTo<std::underlying_type_t<R>>(ReadNumber(L, index)));
    } else if constexpr (std::is_same_v<R, std::string>) {
        return ReadString(L, index);
    } else if constexpr (std::is_same_v<R, ScriptFunction>) {
        return ReadFunction(L, index);
    } else if constexpr (std::is_same_v<R, ScriptTable>) {
        return ReadTable(L, index);
    } else if constexpr (IsOptional<R>::value) {
        if (IsNil(L, index)) return R{};
        return R{Read<typename R::value_type>(L, index)};
    } else {
        static_assert(kAlwaysFalse<R>, "only booleans, numbers, strings, functions and tables are read back");
    }
}

}  // namespace Stack
}  // namespace TesselLua
