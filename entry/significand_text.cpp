#include "entry/significand_text.h"

#include <charconv>
#include <cstdlib>

namespace quelmira {
namespace {

constexpr std::int64_t LowestPlainPower = -4;
constexpr std::int64_t HighestPlainPower = 14;

// The significant digits without trailing zeros; at least one digit.
std::string SignificantDigits(std::uint64_t significand) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, significand).ptr;
    std::string digits(buffer, end);
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

std::string PlainText(const std::string& digits, std::int64_t power) {
    if (power < 0) {
        return "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    }
    const auto wholeLength = static_cast<std::size_t>(power) + 1;
    if (digits.size() <= wholeLength) {
        return digits + std::string(wholeLength - digits.size(), '0');
    }
    return digits.substr(0, wholeLength) + "." + digits.substr(wholeLength);
}

std::string ExponentText(const std::string& digits, std::int64_t power) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += power < 0 ? "E-" : "E+";
    const auto magnitude = static_cast<std::uint64_t>(power < 0 ? -power : power);
    if (magnitude < 10) {
        text += '0';
    }
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    text.append(buffer, end);
    return text;
}

} // namespace

std::string TextFromSignificand(Significand15 number) {
    const std::string digits = SignificantDigits(number.significand);
    if (number.power >= LowestPlainPower && number.power <= HighestPlainPower) {
        return PlainText(digits, number.power);
    }
    return ExponentText(digits, number.power);
}

} // namespace quelmira
