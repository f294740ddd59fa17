#include "entry/double_text.h"

#include <charconv>
#include <cstdint>

// <charconv> reads and writes doubles where the library defines __cpp_lib_to_chars: libstdc++
// and Microsoft's library do; libc++ (Emscripten's among them) lacks both calls. There the C
// library's conversions stand in and give the same results wherever the C library rounds
// exactly, as glibc and musl (Emscripten's C library) do: strtod to the nearest double, printf
// on the exact binary value with ties to even. Only their decimal point follows the locale, so
// it is handed over as the locale writes it; in musl it is always ".".
#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace quelmira {
namespace {

// The digits and the power of "d.ddddddddddddddde+ddd", whatever its point, as a Significand15.
Significand15 FromScientific(const char* text, const char* end) {
    Significand15 number;
    const char* at = text;
    for (; at < end && *at != 'e'; ++at) {
        if (*at >= '0' && *at <= '9') {
            number.significand = number.significand * 10 + static_cast<std::uint64_t>(*at - '0');
        }
    }
    const char* power = at + 1;
    if (power < end && *power == '+') {
        ++power;
    }
    int value = 0;
    std::from_chars(power, end, value);
    number.power = value;
    return number;
}

} // namespace

#if defined(__cpp_lib_to_chars)

std::optional<double> NearestDouble(std::string_view decimal) {
    double value = 0.0;
    const char* begin = decimal.data();
    const auto [end, error] = std::from_chars(begin, begin + decimal.size(), value);
    if (error == std::errc::result_out_of_range) {
        return std::nullopt;
    }
    return value;
}

Significand15 Rounded15(double x) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14).ptr;
    return FromScientific(buffer, end);
}

#else

std::optional<double> NearestDouble(std::string_view decimal) {
    std::string text(decimal);
    const char* point = std::localeconv()->decimal_point;
    if (const auto at = text.find('.'); at != std::string::npos && std::strcmp(point, ".") != 0) {
        text.replace(at, 1, point);
    }
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    // A subnormal result sets ERANGE too, for the digits it cannot keep; it is the nearest double.
    if (errno == ERANGE && (value == 0.0 || value == HUGE_VAL)) {
        return std::nullopt;
    }
    return value;
}

Significand15 Rounded15(double x) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.14e", x);
    return FromScientific(buffer, buffer + length);
}

#endif

} // namespace quelmira
