#pragma once

// A decimal text read digit by digit, apart from the program's own readers, for the checks of
// texts that write a number another way (pasted exponent forms written out): the value as its
// significant digits and a power of ten, and the places written after the point.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmira::test {

struct DecimalReading {
    // The value is 0.significant × 10^power: no leading or trailing zero in significant; zero
    // is no digits and power 0.
    std::string significant;
    std::int64_t power = 0;
    // Digits written after the point, less the exponent: what stays after the point once the
    // exponent moves it (none where this is zero or less).
    std::int64_t places = 0;
    friend bool operator==(const DecimalReading&, const DecimalReading&) = default;
};

// Exponents are read up to this size; beyond it they are taken as this, which changes nothing
// for texts of fewer than a trillion digits: their places and powers stay as far beyond any
// other text's.
constexpr std::int64_t kReadExponentBound = 1'000'000'000'000'000;

// Reads ASCII digits with at most one point and at least one digit, then optionally "E" or "e",
// an optional "+" or "-" and at least one digit; nothing else.
inline std::optional<DecimalReading> ReadDecimal(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string digits;
    std::int64_t placesWritten = 0;
    bool point = false;
    std::size_t at = 0;
    for (; at < text.size() && text[at] != 'E' && text[at] != 'e'; ++at) {
        if (isDigit(text[at])) {
            digits.push_back(text[at]);
            placesWritten += point ? 1 : 0;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t exponent = 0;
    if (at < text.size()) {
        std::string_view written = text.substr(at + 1);
        const bool negative = !written.empty() && written.front() == '-';
        if (!written.empty() && (written.front() == '-' || written.front() == '+')) {
            written.remove_prefix(1);
        }
        if (written.empty() || !std::all_of(written.begin(), written.end(), isDigit)) {
            return std::nullopt;
        }
        for (const char c : written) {
            exponent = std::min(exponent * 10 + (c - '0'), kReadExponentBound);
        }
        exponent = negative ? -exponent : exponent;
    }

    DecimalReading reading;
    reading.places = placesWritten - exponent;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return reading;
    }
    const std::size_t last = digits.find_last_not_of('0');
    reading.significant = digits.substr(first, last - first + 1);
    reading.power = static_cast<std::int64_t>(digits.size()) - placesWritten + exponent -
                    static_cast<std::int64_t>(first);
    return reading;
}

// Whether a text is written as a plain number with nothing to spare: digits, no leading zero but
// a lone "0" before the point, and a point only between digits.
inline bool IsPlainNumber(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{"0"} : text.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return allDigits(whole) && allDigits(fraction) && (whole.size() == 1 || whole[0] != '0');
}

} // namespace quelmira::test
