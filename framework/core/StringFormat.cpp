/*
 * Turns composite format strings and their arguments into text by .NET's rules. AppendFormat
 * copies literal text and passes each brace item to AppendItem, which parses index, alignment and
 * specifier and then calls FormatArg::AppendTo on the chosen argument. In the decimal styles a
 * number becomes a Decimal, which RoundDigits shortens before a layout function writes it, so the
 * layout code itself does no rounding. Bad input leaves through Fail, and AppendFormat then cuts
 * the output back to its former length.
 */
#include "framework/core/StringFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Errors.h"

namespace TesselFramework {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";
constexpr int kItemLimit = 1000000;  // largest index or alignment a format item may give

[[noreturn]] void Fail(const char* what) {
    throw Engine::FormatError(what);
}

// A decimal number 0.d1d2d3... x 10^scale. `digits` has no leading or
// trailing zeros; it is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Places before the decimal point when positive: 12.5 is "125" with scale 2, while 0.05 is "5"
    // with scale -1.
    int scale = 0;
};

// Needed after a change that can leave zeros at the end, since AppendGeneral takes the digit count
// as the number of significant digits. Zero ends up with scale 0 but keeps its sign.
void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Parses the "d.ddde+x" text of std::to_chars in scientific form.
Decimal FromScientific(std::string_view text, bool negative) {
    Decimal d;
    d.negative = negative;
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // std::from_chars rejects a leading plus but reads a minus itself.
    if (exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // Scientific text has one digit before the point and a Decimal has none, hence the extra 1:
    // "1.25e+01" gives "125" with scale 2.
    d.scale = exponent + 1;
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    if (lead == d.digits.size()) return Decimal{negative, {}, 0};
    StripTrailingZeros(d);
    return d;
}

// F stays the argument's own type because the shortest text depends on it: 0.1f needs one digit,
// but widened to double it would print as 0.10000000149011612.
template <class F>
Decimal ShortestDigits(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    return FromScientific(std::string_view(buf, r.ptr - buf), std::signbit(v));
}

// Every digit of the binary value: a double never needs more than 767
// significant digits, so rounding on this text is exact.
Decimal ExactDigits(double v) {
    // A digit, the point, 770 decimals and an exponent such as e-308 take 777 characters.
    char buf[800];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 770);
    return FromScientific(std::string_view(buf, r.ptr - buf), std::signbit(v));
}

// The sign comes separately so that the magnitude of the lowest int64_t fits. 1200 becomes "12"
// with scale 4.
Decimal IntegerDigits(uint64_t magnitude, bool negative) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    Decimal d{negative, std::string(buf, r.ptr), static_cast<int>(r.ptr - buf)};
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `count` digits, rounding half away from zero as .NET does.
void RoundDigits(Decimal& d, int count) {
    if (count >= static_cast<int>(d.digits.size())) return;
    // The value is too small to reach the last kept place: 0.001 to one decimal has scale -2 and
    // count -1, and becomes zero.
    if (count < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        // The carry ran past the first digit, so the number gains a place: 9.96 to one decimal
        // goes from "99" to "00" to "100" with scale 2, which is 10.0. With count 0 the loop is
        // skipped and 0.6 becomes 1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.scale++;
        } else {
            d.digits[i]++;
        }
    }
    StripTrailingZeros(d);
}

// Gives zeros on both sides of the stored digits, so the layout loops can run past either end.
char DigitAt(const Decimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

void AppendSign(std::string& out, const Decimal& d) {
    if (d.negative) out.push_back('-');
}

void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouping) {
    AppendSign(out, d);
    if (d.scale <= 0) out.push_back('0');
    for (int i = 0; i < d.scale; ++i) {
        // A comma goes in where a multiple of three integer digits is still to come: 1234567 has
        // scale 7 and gets one at i = 1 and i = 4.
        if (grouping && i > 0 && (d.scale - i) % 3 == 0) out.push_back(',');
        out.push_back(DigitAt(d, i));
    }
    if (decimals <= 0) return;
    out.push_back('.');
    // For 0.05 with two decimals the indexes are -1 and 0, which give "05".
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.scale + i));
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits) {
    out.push_back(expChar);
    out.push_back(exponent < 0 ? '-' : '+');
    const std::string text = std::to_string(exponent < 0 ? -exponent : exponent);
    for (int i = static_cast<int>(text.size()); i < minDigits; ++i) out.push_back('0');
    out += text;
}

void AppendScientific(std::string& out, const Decimal& d, int decimals, char expChar, int minExpDigits) {
    AppendSign(out, d);
    out.push_back(DigitAt(d, 0));
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(d, i));
    }
    // The exponent belongs to the first digit, so it is one less than the scale; zero has no
    // digits and prints exponent 0.
    AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, expChar, minExpDigits);
}

// The "G" layout: fixed notation unless the exponent is at least `maxDigits`
// or below -4; no trailing zeros.
void AppendGeneral(std::string& out, const Decimal& d, int maxDigits, char expChar) {
    const int count = static_cast<int>(d.digits.size());
    // With maxDigits 15, 1e14 has scale 15 and stays fixed, while 1e15 has scale 16 and prints
    // 1E+15. At the low end 0.0001 has scale -3 and stays fixed, and 0.00001 prints 1E-05.
    if (count > 0 && (d.scale > maxDigits || d.scale < -3)) {
        AppendScientific(out, d, count - 1, expChar, 2);
        return;
    }
    AppendFixed(out, d, std::max(0, count - d.scale), false);
}

struct Specifier {
    char kind = 'G';     // upper-case letter
    bool lower = false;  // the letter was lower case (hex digits, exponent char)
    int precision = -1;  // -1 when not given
};

Specifier ParseSpecifier(std::string_view format) {
    Specifier s;
    if (format.empty()) return s;
    const char c = format.front();
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) Fail(kBadSpecifier);
    s.lower = c >= 'a';
    s.kind = static_cast<char>(s.lower ? c - 'a' + 'A' : c);
    std::string_view rest = format.substr(1);
    if (!rest.empty()) {
        // Nine digits give at most 999999999, which fits an int.
        if (rest.size() > 9) Fail(kBadSpecifier);
        int p = 0;
        auto r = std::from_chars(rest.data(), rest.data() + rest.size(), p);
        if (r.ec != std::errc() || r.ptr != rest.data() + rest.size()) Fail(kBadSpecifier);
        s.precision = p;
    }
    return s;
}

int Default(int precision, int fallback) {
    return precision < 0 ? fallback : precision;
}

// F, N, E, P and G with a precision, shared by integers and floating point.
bool AppendDecimalStyle(std::string& out, Decimal d, const Specifier& s) {
    switch (s.kind) {
        case 'F':
        case 'N': {
            const int decimals = Default(s.precision, 2);
            // RoundDigits counts from the first digit, so the places before the point are added:
            // 1234.567 with F2 keeps 4 + 2 digits and gives 1234.57.
            RoundDigits(d, d.scale + decimals);
            AppendFixed(out, d, decimals, s.kind == 'N');
            return true;
        }
        case 'P': {
            const int decimals = Default(s.precision, 2);
            // Moving the point two places multiplies by 100 exactly. Zero is left out because an
            // empty digit string must keep scale 0.
            if (!d.digits.empty()) d.scale += 2;
            RoundDigits(d, d.scale + decimals);
            AppendFixed(out, d, decimals, true);
            out += " %";
            return true;
        }
        case 'E': {
            const int decimals = Default(s.precision, 6);
            RoundDigits(d, decimals + 1);
            AppendScientific(out, d, decimals, s.lower ? 'e' : 'E', 3);
            return true;
        }
        case 'G': {
            // Both callers handle G without a positive precision themselves, so the count is at
            // least 1 here.
            RoundDigits(d, s.precision);
            AppendGeneral(out, d, s.precision, s.lower ? 'e' : 'E');
            return true;
        }
        default:
            // Nothing has been written yet; the caller raises the error, for example for X on a
            // floating-point value.
            return false;
    }
}

void AppendInteger(std::string& out, uint64_t magnitude, bool negative, uint8_t bytes,
                   std::string_view format) {
    const Specifier s = ParseSpecifier(format);
    if (s.kind == 'X') {
        // Negative values print their two's complement in the type's width.
        uint64_t bits = negative ? (~magnitude + 1) : magnitude;
        // A two-byte -1 becomes 64 one bits and is cut to FFFF. Eight-byte values skip the mask,
        // since shifting a 64-bit number by 64 is undefined.
        if (bytes < 8) bits &= (uint64_t{1} << (bytes * 8)) - 1;
        char buf[20];
        auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
        for (int i = static_cast<int>(r.ptr - buf); i < s.precision; ++i) out.push_back('0');
        for (char* p = buf; p != r.ptr; ++p)
            out.push_back(s.lower ? *p : static_cast<char>(std::toupper(*p)));
        return;
    }
    if (s.kind == 'D' || (s.kind == 'G' && s.precision <= 0)) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
        if (negative) out.push_back('-');
        // The precision counts digits without the sign: -5 with D3 gives -005.
        if (s.kind == 'D')
            for (int i = static_cast<int>(r.ptr - buf); i < s.precision; ++i) out.push_back('0');
        out.append(buf, r.ptr);
        return;
    }
    if (!AppendDecimalStyle(out, IntegerDigits(magnitude, negative), s)) Fail(kBadSpecifier);
}

template <class F>
void AppendFloating(std::string& out, F v, std::string_view format) {
    const Specifier s = ParseSpecifier(format);
    // NaN and infinity are tested after parsing, so a malformed specifier still raises, while a
    // well-formed one does not change these texts.
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-Infinity" : "Infinity";
        return;
    }
    if ((s.kind == 'G' && s.precision <= 0) || s.kind == 'R') {
        // Shortest round-trip digits; the switch to scientific notation keeps
        // the classic precision of the type (15 digits, 7 for float).
        const Decimal d = ShortestDigits(v);
        const int classic = std::is_same_v<F, float> ? 7 : 15;
        // A number with more digits than the classic limit raises that limit: the float 16777216
        // has 8 digits and scale 8 and stays fixed, while 1e7f has one digit and scale 8 against a
        // limit of 7 and prints 1E+07.
        AppendGeneral(out, d, std::max(static_cast<int>(d.digits.size()), classic), s.lower ? 'e' : 'E');
        return;
    }
    // Widening a float is exact, so rounding sees the stored binary value: the double 2.675 lies
    // just below the tie, and F2 gives 2.67.
    if (!AppendDecimalStyle(out, ExactDigits(static_cast<double>(v)), s)) Fail(kBadSpecifier);
}

// Alignment is measured in UTF-16 units, as .NET string lengths are: a two-byte "é" counts 1 and a
// four-byte emoji counts 2.
size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
    }
    return units;
}

// Wants a digit at once, so "{}" and "{ 0}" fail, and leaves `pos` on the first character after
// the number.
int ParseNumber(std::string_view format, size_t& pos) {
    if (pos >= format.size() || format[pos] < '0' || format[pos] > '9') Fail(kBadFormat);
    int value = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        value = value * 10 + (format[pos++] - '0');
        // Testing after each digit keeps the value far from int overflow; 999999 is the largest
        // number accepted.
        if (value >= kItemLimit) Fail(kBadFormat);
    }
    return value;
}

void SkipSpaces(std::string_view format, size_t& pos) {
    while (pos < format.size() && format[pos] == ' ') ++pos;
}

// Parses one item after its '{' and appends the formatted argument.
void AppendItem(std::string& out, std::string_view format, size_t& pos, std::span<const FormatArg> args) {
    const int index = ParseNumber(format, pos);
    SkipSpaces(format, pos);
    int width = 0;
    if (pos < format.size() && format[pos] == ',') {
        ++pos;
        SkipSpaces(format, pos);
        bool left = false;
        if (pos < format.size() && format[pos] == '-') {
            left = true;
            ++pos;
        }
        width = ParseNumber(format, pos);
        if (left) width = -width;
        SkipSpaces(format, pos);
    }
    std::string_view itemFormat;
    if (pos < format.size() && format[pos] == ':') {
        const size_t start = ++pos;
        while (pos < format.size() && format[pos] != '}') {
            // There is no escape inside an item format: the first '}' ends it and a '{' is an
            // error.
            if (format[pos] == '{') Fail(kBadFormat);
            ++pos;
        }
        itemFormat = format.substr(start, pos - start);
    }
    if (pos >= format.size() || format[pos] != '}') Fail(kBadFormat);
    ++pos;
    // Tested after the closing brace, so a malformed item is reported as such even when its index
    // is also too large.
    if (index >= static_cast<int>(args.size())) Fail(kBadIndex);

    // The argument is written straight into `out` and measured there, so padding on the left means
    // inserting at this position.
    const size_t start = out.size();
    args[index].AppendTo(out, itemFormat);
    const size_t target = static_cast<size_t>(width < 0 ? -width : width);
    const size_t length = Utf16Length(std::string_view(out).substr(start));
    // Alignment is a minimum width and cuts nothing. For "ab", 5 puts three spaces in front and -5
    // puts three behind; without alignment the target is 0.
    if (length >= target) return;
    if (width > 0)
        out.insert(start, target - length, ' ');
    else
        out.append(target - length, ' ');
}

}  // namespace

std::string FormatArg::ToString() const {
    std::string out;
    AppendTo(out, {});
    return out;
}

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    // Booleans and texts are not formattable: their specifier is ignored.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Null adds no text, though AppendItem still pads it to the alignment.
            if constexpr (std::is_same_v<T, std::monostate>) {
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, Signed>) {
                const bool negative = v.value < 0;
                // Negating in unsigned arithmetic also works for the lowest int64_t, whose
                // magnitude has no signed 64-bit form.
                const uint64_t magnitude = negative ? ~static_cast<uint64_t>(v.value) + 1 : v.value;
                AppendInteger(out, magnitude, negative, v.bytes, format);
            } else if constexpr (std::is_same_v<T, Unsigned>) {
                AppendInteger(out, v.value, false, v.bytes, format);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                AppendFloating(out, v, format);
            } else {
                out += v;
            }
        },
        m_value);
}

void StringFormat::AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const size_t mark = out.size();
    try {
        size_t pos = 0;
        while (pos < format.size()) {
            const size_t brace = format.find_first_of("{}", pos);
            if (brace == std::string_view::npos) {
                out.append(format.substr(pos));
                break;
            }
            out.append(format.substr(pos, brace - pos));
            const char c = format[brace];
            pos = brace + 1;
            // Pairs are taken from the left, so "{{{0}}}" with 5 gives "{5}": a pair, the item,
            // then another pair.
            if (pos < format.size() && format[pos] == c) {  // "{{" or "}}"
                out.push_back(c);
                ++pos;
                continue;
            }
            if (c == '}') Fail(kBadFormat);
            AppendItem(out, format, pos, args);
        }
    } catch (...) {
        // Drops the literals and items this call has already appended, whatever kind of exception
        // ended it.
        out.resize(mark);
        throw;
    }
}

std::string StringFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    AppendFormat(out, format, args);
    return out;
}

}  // namespace TesselFramework
