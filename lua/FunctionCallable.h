#pragma once
#include <functional>
#include <lua.hpp>
#include <tuple>
#include <type_traits>
#include <utility>

#include "lua/Callable.h"
#include "lua/FunctionTraits.h"
#include "lua/OverloadSet.h"
#include "lua/StackPush.h"
#include "lua/StackRead.h"

namespace TesselLua {

template <class F, class Sig>
class FunctionCallable;

// A C++ callable whose parameters are read from the Lua arguments in order.
template <class F, class R, class... P>
class FunctionCallable<F, Signature<R, P...>> final : public Callable {
public:
    explicit FunctionCallable(F fn) : m_fn(std::move(fn)) {}

    int Arity() const override { return static_cast<int>(sizeof...(P)); }

    bool Matches(lua_State* L) const override { return MatchAll(L, std::index_sequence_for<P...>{}); }

    // Like Lua's own functions, a lone overload ignores extra arguments and
    // reads missing ones as nil ("got no value" where a value is required).
    int Invoke(lua_State* L, const OverloadSet& set) override {
        return CallWith(L, set, std::index_sequence_for<P...>{});
    }

private:
    template <size_t... I>
    static bool MatchAll([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
        return (ArgOf<P>::Match(L, static_cast<int>(I) + 1) && ...);
    }

    // Converts the arguments in order (a braced list is evaluated left to
    // right, so the first bad one is reported), then calls.
    template <size_t... I>
    int CallWith([[maybe_unused]] lua_State* L, [[maybe_unused]] const OverloadSet& set,
                 std::index_sequence<I...>) {
        using Args = std::tuple<decltype(ArgOf<P>::Get(L, 0))...>;
        Args args{TakeArg<P>(L, static_cast<int>(I) + 1, set)...};
        if constexpr (std::is_void_v<R>) {
            std::apply(m_fn, std::move(args));
            return 0;
        } else {
            Stack::PushResult<R>(L, std::apply(m_fn, std::move(args)));
            return 1;
        }
    }

    template <class Q>
    static decltype(auto) TakeArg(lua_State* L, int index, const OverloadSet& set) {
        return Take<ArgOf<Q>>(L, index, [&] { set.ThrowBadArgument(L, index, ArgOf<Q>::Expected(L)); });
    }

    F m_fn;
};

}  // namespace TesselLua
