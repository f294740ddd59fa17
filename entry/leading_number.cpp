#include "entry/leading_number.h"

namespace quelmira {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t DigitRunEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && IsDigit(text[from])) {
        ++from;
    }
    return from;
}

// Reads the exponent part starting at pos; gives the position after it, or pos when what stands
// there is not a complete exponent (a bare "E" or "E+" ends the number before the "E").
std::size_t ScanExponent(std::string_view text, std::size_t pos, Exponent& exponent) {
    if (pos >= text.size() || (text[pos] != 'E' && text[pos] != 'e')) {
        return pos;
    }
    std::size_t digits = pos + 1;
    bool negative = false;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
        negative = text[digits] == '-';
        ++digits;
    }
    const std::size_t end = DigitRunEnd(text, digits);
    if (end == digits) {
        return pos;
    }
    exponent = Exponent::Read(negative, text.substr(digits, end - digits));
    return end;
}

} // namespace

LeadingNumber ScanLeadingNumber(std::string_view text) {
    LeadingNumber number;
    const std::size_t wholeEnd = DigitRunEnd(text, 0);
    number.whole = text.substr(0, wholeEnd);
    std::size_t pos = wholeEnd;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionEnd = DigitRunEnd(text, pos + 1);
        number.fraction = text.substr(pos + 1, fractionEnd - pos - 1);
        pos = fractionEnd;
    }
    Exponent exponent;
    pos = ScanExponent(text, pos, exponent);
    number.written = text.substr(0, pos);

    std::size_t first = 0;
    while (first < number.DigitCount() && number.DigitAt(first) == '0') {
        ++first;
    }
    number.firstSignificant = first;
    // Digit counts are bounded by memory, far below the 10^18 that Plus takes.
    number.leadingPower = exponent.Plus(static_cast<std::int64_t>(number.whole.size()) -
                                        static_cast<std::int64_t>(first) - 1);
    return number;
}

} // namespace quelmira
