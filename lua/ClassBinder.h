#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "lua/ClassInfo.h"
#include "lua/FunctionCallable.h"
#include "lua/FunctionTraits.h"
#include "lua/ScriptState.h"
#include "lua/StackPush.h"
#include "lua/StateData.h"
#include "lua/TypeTraits.h"

namespace TesselLua {

// Registers a C++ class under a dotted script name:
//   Bind<Counter>(state, "Game.Counter")
//       .Constructor<int>()                      -- Game.Counter.New(5)
//       .Method("Add", &Counter::Add)            -- counter:Add(1)
//       .Static("Zero", &Counter::Zero)          -- Game.Counter.Zero()
//       .Property("Value", &Counter::Value, &Counter::SetValue)   -- counter.Value = 3
//       .Constant("MAX", 100)                    -- Game.Counter.MAX
//       .Base<Tally>();                          -- Tally's members work on counters
// Registering a name again adds an overload (see OverloadSet).
template <class T>
class ClassBinder {
public:
    ClassBinder(ScriptState& state, std::string_view path)
        : m_L(state.L()), m_data(state.Data()), m_info(&m_data.Class(typeid(T), KeyOf<T>())) {
        m_info->BindAt(path);
    }

    // `.New(args...)` makes an object that Lua owns (held by shared_ptr).
    template <class... A>
    ClassBinder& Constructor() {
        static_assert(std::is_constructible_v<T, A...>, "no such constructor");
        Add(CallKind::Static, "New", [](A... a) { return std::make_shared<T>(std::forward<A>(a)...); });
        return *this;
    }

    // A member function, or a callable whose first parameter is the object (T&).
    template <class F>
    ClassBinder& Method(const std::string& name, F fn) {
        Add(CallKind::Method, name, Member(fn));
        return *this;
    }

    template <class F>
    ClassBinder& Static(const std::string& name, F fn) {
        Add(CallKind::Static, name, fn);
        return *this;
    }

    // Read-only property: a getter member function, a data member or a callable taking T&.
    template <class G>
    ClassBinder& Property(const std::string& name, G getter) {
        Add(CallKind::Getter, name, Getter(getter));
        return *this;
    }
    template <class G, class S>
    ClassBinder& Property(const std::string& name, G getter, S setter) {
        Property(name, getter);
        Add(CallKind::Setter, name, Setter(setter));
        return *this;
    }

    // A property of the class table: a callable or a pointer to a variable.
    template <class G>
    ClassBinder& StaticProperty(const std::string& name, G getter) {
        Add(CallKind::StaticGetter, name, StaticGetter(getter));
        return *this;
    }
    template <class G, class S>
    ClassBinder& StaticProperty(const std::string& name, G getter, S setter) {
        StaticProperty(name, getter);
        Add(CallKind::StaticSetter, name, StaticSetter(setter));
        return *this;
    }

    template <class V>
    ClassBinder& Constant(const std::string& name, const V& value) {
        Stack::Push(m_L, value);
        m_info->AddConstant(name);
        return *this;
    }

    // B's members work on T objects, and T objects are accepted where B is.
    template <class B>
    ClassBinder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
        ClassInfo& base = m_data.Class(typeid(B), KeyOf<B>());
        m_info->SetBase(base, [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        return *this;
    }

private:
    template <class F>
    void Add(CallKind kind, const std::string& name, F fn) {
        using Sig = typename CallableTraits<F>::Sig;
        m_info->Add(kind, name, std::make_unique<FunctionCallable<F, Sig>>(std::move(fn)));
    }

    template <class F, class R, class... P>
    static auto WrapMember(F fn, Signature<R, P...>) {
        return [fn](T& self, P... a) -> R { return (self.*fn)(std::forward<P>(a)...); };
    }
    template <class F>
    static auto Member(F fn) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            return WrapMember(fn, typename MemberTraits<F>::Sig{});
        } else {
            return fn;
        }
    }
    template <class G>
    static auto Getter(G getter) {
        if constexpr (std::is_member_object_pointer_v<G>) {
            return [getter](T & self) -> const auto& {
                return self.*getter;
            };
        } else {
            return Member(getter);
        }
    }
    template <class S>
    static auto Setter(S setter) {
        if constexpr (std::is_member_object_pointer_v<S>) {
            using V = std::remove_cvref_t<decltype(std::declval<T&>().*setter)>;
            return [setter](T& self, const V& value) { self.*setter = value; };
        } else {
            return Member(setter);
        }
    }
    template <class G>
    static auto StaticGetter(G getter) {
        if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
            return [getter]() -> const auto& {
                return *getter;
            };
        } else {
            return getter;
        }
    }
    template <class S>
    static auto StaticSetter(S setter) {
        if constexpr (std::is_pointer_v<S> && !std::is_function_v<std::remove_pointer_t<S>>) {
            using V = std::remove_cv_t<std::remove_pointer_t<S>>;
            return [setter](const V& value) { *setter = value; };
        } else {
            return setter;
        }
    }

    lua_State* m_L;
    StateData& m_data;
    ClassInfo* m_info;
};

template <class T>
ClassBinder<T> Bind(ScriptState& state, std::string_view path) {
    return ClassBinder<T>(state, path);
}

}  // namespace TesselLua
