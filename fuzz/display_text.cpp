#include "fuzz/display_text.h"

#include <gmpxx.h>
#include <string>

namespace quelmira::fuzz {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t DigitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - from;
}

constexpr std::uint64_t TenTo14 = 100'000'000'000'000;

mpz_class PowerOfTen(std::int64_t n) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return result;
}

std::int64_t FloorHalf(std::int64_t n) {
    return n >= 0 ? n / 2 : -((-n + 1) / 2);
}

} // namespace

std::optional<Digits15> ReadDisplayText(std::string_view text) {
    if (text == "0") {
        return Digits15{};
    }
    const std::size_t e = text.find('E');
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t wholeLength = DigitRun(mantissa, 0);
    if (wholeLength == 0) {
        return std::nullopt;
    }
    const std::string_view whole = mantissa.substr(0, wholeLength);
    std::string_view fraction;
    if (wholeLength < mantissa.size()) {
        fraction = mantissa.substr(wholeLength + 1);
        if (mantissa[wholeLength] != '.' || fraction.empty() ||
            DigitRun(fraction, 0) != fraction.size() || fraction.back() == '0') {
            return std::nullopt;
        }
    }
    if (whole.size() > 1 && whole[0] == '0') {
        return std::nullopt;
    }

    std::string digits = std::string(whole) + std::string(fraction);
    const std::size_t leadingZeros = digits.find_first_not_of('0');
    if (leadingZeros == std::string::npos) {
        return std::nullopt; // zero is written "0" only
    }
    digits.erase(0, leadingZeros);
    if (digits.size() > 15) {
        return std::nullopt;
    }

    Digits15 value;
    for (std::size_t i = 0; i < 15; ++i) {
        value.significand = value.significand * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    }
    if (e == std::string_view::npos) {
        const std::int64_t power =
            static_cast<std::int64_t>(whole.size()) - 1 - static_cast<std::int64_t>(leadingZeros);
        if (power < -4 || power > 14) {
            return std::nullopt;
        }
        value.power = std::to_string(power);
        return value;
    }

    const std::string_view exponent = text.substr(e + 1);
    if (whole.size() != 1 || whole[0] == '0' || exponent.size() < 3 ||
        (exponent[0] != '+' && exponent[0] != '-') ||
        DigitRun(exponent, 1) != exponent.size() - 1 ||
        (exponent.size() > 3 && exponent[1] == '0')) {
        return std::nullopt;
    }
    std::string_view magnitude = exponent.substr(1);
    if (magnitude[0] == '0') {
        magnitude.remove_prefix(1); // a one-digit power is written with two digits
    }
    const bool negative = exponent[0] == '-';
    if (magnitude.size() <= 2) {
        const int power = std::stoi(std::string(magnitude));
        if ((negative && power <= 4) || (!negative && power <= 14)) {
            return std::nullopt;
        }
    }
    value.power = (negative ? "-" : "") + std::string(magnitude);
    return value;
}

std::optional<Digits15> ReferenceRoot(std::string_view text) {
    const std::size_t wholeLength = DigitRun(text, 0);
    std::string digits(text.substr(0, wholeLength));
    std::size_t pos = wholeLength;
    std::int64_t fractionLength = 0;
    if (pos < text.size() && text[pos] == '.') {
        fractionLength = static_cast<std::int64_t>(DigitRun(text, pos + 1));
        digits.append(text.substr(pos + 1, static_cast<std::size_t>(fractionLength)));
        pos += 1 + static_cast<std::size_t>(fractionLength);
    }
    mpz_class exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos++] == '-';
        }
        const std::size_t run = DigitRun(text, pos);
        if (run == 0) {
            return std::nullopt;
        }
        exponent = mpz_class(std::string(text.substr(pos, run)), 10);
        exponent = negative ? mpz_class(-exponent) : exponent;
        pos += run;
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return Digits15{}; // no digit, or only zeros: the value is 0
    }
    digits.erase(0, first);

    // With the exponent 2k + r (r is 0 or 1), the root is sqrt(a * 10^(r - fractionLength)) * 10^k
    // for the whole a of all digits: GMP works on the first factor, whose power is small however
    // long the exponent is, and k is added to its power at the end.
    mpz_class k;
    mpz_fdiv_q_2exp(k.get_mpz_t(), exponent.get_mpz_t(), 1);
    const std::int64_t r = mpz_class(exponent - 2 * k).get_si();

    // The first factor is a * 10^scale. Its leading power lead gives the root's, p; scaled by
    // 10^(28 - 2p) it lies in [10^28, 10^30), so its root has 15 whole digits.
    const mpz_class a(digits, 10);
    const std::int64_t scale = r - fractionLength;
    const std::int64_t lead = static_cast<std::int64_t>(digits.size()) - 1 + scale;
    std::int64_t p = FloorHalf(lead);
    const std::int64_t shift = scale + 28 - 2 * p;
    // Keep extra = h decimal places of the root below its 15 digits (h >= 1), by scaling by
    // 10^(2h) more, with 2h enough to make the scaled value whole.
    const std::int64_t h = shift >= 0 ? 1 : (-shift + 1) / 2 + 1;
    const mpz_class z = a * PowerOfTen(shift + 2 * h);
    mpz_class root;
    mpz_class remainder;
    mpz_sqrtrem(root.get_mpz_t(), remainder.get_mpz_t(), z.get_mpz_t());
    const mpz_class unit = PowerOfTen(h);
    mpz_class n = root / unit;
    const mpz_class dropped = root % unit;
    const mpz_class half = unit / 2;
    // The true root lies in [root, root + 1): exactly on the half only when the root is exact.
    if (dropped > half || (dropped == half && (remainder != 0 || n % 2 == 1))) {
        ++n;
    }
    if (n == TenTo14 * 10) {
        n = TenTo14;
        ++p;
    }
    if (n < TenTo14 || n >= TenTo14 * 10) {
        return std::nullopt; // cannot happen; the comparison will show it
    }
    return Digits15{n.get_ui(), mpz_class(k + static_cast<long>(p)).get_str()};
}

} // namespace quelmira::fuzz
