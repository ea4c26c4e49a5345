#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace TesselFramework {

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept CharacterType = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
    std::same_as<T, char16_t> || std::same_as<T, char32_t>;

// One argument of a composite format: null, a boolean, an integer, a
// floating-point number or a text. String arguments are borrowed, so a
// FormatArg lives no longer than the call it is built for.
class FormatArg {
public:
    FormatArg() = default;  // null
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : m_value(v) {}
    FormatArg(char c) : m_value(std::string(1, c)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !CharacterType<T> && std::is_signed_v<T>) FormatArg(T v)
        : m_value(Signed{static_cast<int64_t>(v), static_cast<uint8_t>(sizeof(T))}) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !CharacterType<T> && std::is_unsigned_v<T>) FormatArg(T v)
        : m_value(Unsigned{static_cast<uint64_t>(v), static_cast<uint8_t>(sizeof(T))}) {}
    FormatArg(float v) : m_value(v) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(const char* s) {
        if (s) m_value = std::string_view(s);
    }
    FormatArg(std::string_view s) : m_value(s) {}
    FormatArg(const std::string& s) : m_value(std::string_view(s)) {}
    FormatArg(std::string&& s) : m_value(std::move(s)) {}
    // Objects print the text of their ToString(); a null pointer prints as null.
    template <HasToString T>
    FormatArg(const T& v) : m_value(std::string(v.ToString())) {}
    template <HasToString T>
    FormatArg(const T* v) {
        if (v) m_value = std::string(v->ToString());
    }
    // Other pointers would silently turn into booleans.
    template <class T>
    requires(!HasToString<T> && !CharacterType<std::remove_cv_t<T>>) FormatArg(T*)
    = delete;

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    // The text "{0}" gives: True/False, shortest round-trip numbers, empty for null.
    std::string ToString() const;
    // Appends the value formatted with a .NET-style format string ("F1",
    // "X8", "N0", ...). Raises Engine::FormatError for a bad specifier.
    void AppendTo(std::string& out, std::string_view format) const;

private:
    struct Signed {
        int64_t value;
        uint8_t bytes;
    };
    struct Unsigned {
        uint64_t value;
        uint8_t bytes;
    };
    std::variant<std::monostate, bool, Signed, Unsigned, float, double, std::string_view, std::string>
        m_value;
};

// Composite formatting as .NET does it: "{index[,alignment][:format]}"
// items, "{{" and "}}" for literal braces. A format that does not match its
// arguments (index out of range, malformed braces) raises Engine::FormatError.
class StringFormat {
public:
    static std::string Format(std::string_view format, std::span<const FormatArg> args);
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
        return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
    }
    template <class... Args>
    requires(std::constructible_from<FormatArg, Args>&&...) static std::string
        Format(std::string_view format, Args&&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(std::forward<Args>(args))...};
        return Format(format, std::span<const FormatArg>(list));
    }

    // Appends to `out`; on a format error `out` keeps what it had.
    static void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);
};

}  // namespace TesselFramework
