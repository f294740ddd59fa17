/*
 * Turns a 15-digit significand and its exponent into display text. Trailing zeros are dropped from
 * the digits, which are then laid out in plain notation when the first digit's power lies from -4
 * to 14, and in exponent notation otherwise.
 */
#include "entry/significand_text.h"

#include <charconv>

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
        // Power -3 with digits "15" puts two zeros after the point: "0.0015".
        return "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    }
    const auto wholeLength = static_cast<std::size_t>(power) + 1;
    if (digits.size() <= wholeLength) {
        return digits + std::string(wholeLength - digits.size(), '0');
    }
    // Power 1 with "125" splits after two digits: "12.5".
    return digits.substr(0, wholeLength) + "." + digits.substr(wholeLength);
}

std::string ExponentText(const std::string& digits, const Exponent& power) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += power.IsNegative() ? "E-" : "E+";
    const std::string magnitude = power.MagnitudeDigits();
    // The exponent has at least two digits, so power -5 writes "E-05".
    if (magnitude.size() < 2) {
        text += '0';
    }
    return text + magnitude;
}

} // namespace

std::string TextFromSignificand(const Significand15& number) {
    const std::string digits = SignificantDigits(number.significand);
    if (number.power >= LowestPlainPower && number.power <= HighestPlainPower) {
        // The range check means power fits an int64, so Small() has a value.
        return PlainText(digits, *number.power.Small());
    }
    return ExponentText(digits, number.power);
}

} // namespace quelmira
