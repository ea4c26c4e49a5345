#pragma once
#include <cstddef>
#include <type_traits>

namespace TesselLua {

template <class R, class... P>
struct Signature {
    using Result = R;
    static constexpr std::size_t arity = sizeof...(P);
};

// Class and signature of a pointer to member function, any qualifiers.
template <class F>
struct MemberTraits;

#define TESSEL_LUA_MEMBER_TRAITS(QUALIFIERS)         \
    template <class C, class R, class... P>          \
    struct MemberTraits<R (C::*)(P...) QUALIFIERS> { \
        using Class = C;                             \
        using Sig = Signature<R, P...>;              \
    };
TESSEL_LUA_MEMBER_TRAITS()
TESSEL_LUA_MEMBER_TRAITS(const)
TESSEL_LUA_MEMBER_TRAITS(noexcept)
TESSEL_LUA_MEMBER_TRAITS(const noexcept)
#undef TESSEL_LUA_MEMBER_TRAITS

// Signature of a function pointer or of a function object with one operator().
template <class F, class = void>
struct CallableTraits;

template <class R, class... P>
struct CallableTraits<R (*)(P...)> {
    using Sig = Signature<R, P...>;
};
template <class R, class... P>
struct CallableTraits<R (*)(P...) noexcept> {
    using Sig = Signature<R, P...>;
};
template <class F>
struct CallableTraits<F, std::void_t<decltype(&F::operator())>> {
    using Sig = typename MemberTraits<decltype(&F::operator())>::Sig;
};

}  // namespace TesselLua
