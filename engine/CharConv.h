#pragma once
// Number text without the locale: std::from_chars and std::to_chars, for every standard library the
// game is built with. Some (the web build's) lack the floating-point forms; there the same grammar
// and the same shortest round-trip text are made with the C library, in the "C" locale the game
// never leaves.

#include <charconv>
#include <system_error>
#include <type_traits>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace pel {

#if defined(__cpp_lib_to_chars)

template <class T> std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}

inline std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

#else

template <class T> std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_integral_v<T>) {
        return std::from_chars(first, last, value);
    } else {
        // from_chars takes no leading space, no '+' and no hexadecimal; strtod would.
        const char* digits = first != last && *first == '-' ? first + 1 : first;
        if (digits == last || *digits == '+' || *digits == ' ' || (*digits >= '\t' && *digits <= '\r'))
            return {first, std::errc::invalid_argument};
        if (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            value = digits == first ? T(0) : -T(0); // "0x1" reads as the 0 before the x
            return {digits + 1, std::errc()};
        }
        const std::string text(first, last);
        char* end = nullptr;
        errno = 0;
        const T parsed = std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        const char* stop = first + (end - text.c_str());
        // strtod also reports a subnormal result; from_chars reports only what it cannot hold.
        if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
        value = parsed;
        return {stop, std::errc()};
    }
}

// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter (fixed on
// a tie), as std::to_chars writes it.
inline std::to_chars_result toChars(char* first, char* last, double value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        char sci[40];
        int precision = 1;
        for (; precision < 17; ++precision) {
            std::snprintf(sci, sizeof sci, "%.*e", precision - 1, value);
            if (std::strtod(sci, nullptr) == value) break;
        }
        std::snprintf(sci, sizeof sci, "%.*e", precision - 1, value);
        // sci: [-]d[.ddd]e±XX; its digits and decimal exponent build the fixed form too.
        std::string s(sci);
        const bool negative = s[0] == '-';
        if (negative) s.erase(0, 1);
        const size_t e = s.find('e');
        const int exponent = std::atoi(s.c_str() + e + 1);
        std::string digits = s.substr(0, e);
        if (digits.size() > 1) digits.erase(1, 1); // the point
        std::string fixed;
        const int point = exponent + 1; // digits before the point
        if (point <= 0) fixed = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
        else if (static_cast<size_t>(point) >= digits.size()) {
            char whole[400]; // a whole number is written with all its exact digits, as printf does
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
            fixed = whole;
        }
        else fixed = digits.substr(0, point) + "." + digits.substr(point);
        char exp[8];
        std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        const std::string scientific = s.substr(0, e) + exp;
        text = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
    }
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

#endif

} // namespace pel
