#include "window/paste_text.h"

#include <algorithm>
#include <cstdint>

namespace quelmira {
namespace {

// Blanks and line breaks, the ideographic space of Japanese text among them.
constexpr std::u16string_view kBlanks = u" \t\r\n\u3000";
constexpr std::u16string_view kExponentMarks = u"Ee";
constexpr std::u16string_view kPlusSigns = u"+＋";
constexpr std::u16string_view kMinusSigns = u"-－−";
// An exponent beyond this writes out just as one at it would: beyond kMaxPasteCharacters, or,
// for a mantissa of zeros moved to the left, "0".
constexpr std::int64_t kExponentBound = std::int64_t{1} << 40;

std::optional<char> AsciiDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return static_cast<char>(c);
    }
    if (c >= u'０' && c <= u'９') {
        return static_cast<char>('0' + (c - u'０'));
    }
    return std::nullopt;
}

bool IsPoint(char16_t c) {
    return c == u'.' || c == u'．';
}

std::u16string_view Trimmed(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::u16string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A pastable number taken apart, before it is written out.
struct NumberShape {
    std::u16string_view decimal; // digits with at most one point, at least one digit
    std::int64_t digits = 0;
    std::int64_t leadingZeros = 0; // of the digits, all of them for zero
    bool exponentForm = false;
    // How many of the digits stand before the point once written out; in the exponent form,
    // zero or less means "0." and that many zeros come first, more than the digits means zeros
    // follow them.
    std::int64_t digitsBeforePoint = 0;
};

std::optional<NumberShape> ScanDecimal(std::u16string_view decimal) {
    NumberShape shape{decimal};
    bool point = false;
    for (const char16_t c : decimal) {
        if (const auto digit = AsciiDigit(c)) {
            if (*digit == '0' && shape.leadingZeros == shape.digits) {
                ++shape.leadingZeros;
            }
            ++shape.digits;
            shape.digitsBeforePoint += point ? 0 : 1;
        } else if (IsPoint(c) && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (shape.digits == 0) {
        return std::nullopt;
    }
    return shape;
}

// An optional sign and at least one digit, the value kept within kExponentBound either way.
std::optional<std::int64_t> ScanExponent(std::u16string_view text) {
    const bool negative = !text.empty() && kMinusSigns.find(text.front()) != text.npos;
    if (!text.empty() && (negative || kPlusSigns.find(text.front()) != text.npos)) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char16_t c : text) {
        const auto digit = AsciiDigit(c);
        if (!digit) {
            return std::nullopt;
        }
        value = std::min(value * 10 + (*digit - '0'), kExponentBound);
    }
    return negative ? -value : value;
}

// In the exponent form written out: whether no digit but zeros stands before the point, which
// is then written "0".
bool WholeIsZero(const NumberShape& shape) {
    return shape.leadingZeros >= std::min(shape.digitsBeforePoint, shape.digits);
}

// The digits before the point from the first that is not zero on, zeros after the mantissa's.
std::int64_t WholeLength(const NumberShape& shape) {
    return WholeIsZero(shape) ? 1 : shape.digitsBeforePoint - shape.leadingZeros;
}

std::int64_t FractionLength(const NumberShape& shape) {
    return std::max<std::int64_t>(0, shape.digits - shape.digitsBeforePoint);
}

// The length of the number written out, in characters.
std::int64_t WrittenLength(const NumberShape& shape) {
    if (!shape.exponentForm) {
        return static_cast<std::int64_t>(shape.decimal.size());
    }
    const std::int64_t fraction = FractionLength(shape);
    return WholeLength(shape) + (fraction > 0 ? 1 + fraction : 0);
}

std::optional<NumberShape> ShapeOf(std::u16string_view clipboard) {
    if (clipboard.size() > kMaxPasteCharacters) {
        return std::nullopt;
    }
    const std::u16string_view number = Trimmed(clipboard);
    const std::size_t mark = number.find_first_of(kExponentMarks);
    auto shape = ScanDecimal(number.substr(0, mark));
    if (!shape || mark == std::u16string_view::npos) {
        return shape;
    }
    const auto exponent = ScanExponent(number.substr(mark + 1));
    if (!exponent) {
        return std::nullopt;
    }
    shape->exponentForm = true;
    shape->digitsBeforePoint += *exponent;
    if (WrittenLength(*shape) > static_cast<std::int64_t>(kMaxPasteCharacters)) {
        return std::nullopt;
    }
    return shape;
}

// The decimal as it is written, in ASCII.
std::string AsTyped(std::u16string_view decimal) {
    std::string text;
    text.reserve(decimal.size());
    for (const char16_t c : decimal) {
        text.push_back(IsPoint(c) ? '.' : *AsciiDigit(c));
    }
    return text;
}

// The exponent form as the plain number it stands for: the whole part without leading zeros,
// then "." and the digits after the point, with zeros wherever the point moved past the digits.
std::string WrittenOut(const NumberShape& shape) {
    std::string digits;
    digits.reserve(static_cast<std::size_t>(shape.digits));
    for (const char16_t c : shape.decimal) {
        if (const auto digit = AsciiDigit(c)) {
            digits.push_back(*digit);
        }
    }
    const std::int64_t before = shape.digitsBeforePoint;
    const std::int64_t fraction = FractionLength(shape);
    std::string text;
    text.reserve(static_cast<std::size_t>(WrittenLength(shape)));
    if (WholeIsZero(shape)) {
        text.push_back('0');
    } else {
        const auto zeros = static_cast<std::size_t>(shape.leadingZeros);
        const auto whole = static_cast<std::size_t>(std::min(before, shape.digits));
        text.append(digits, zeros, whole - zeros);
        text.append(static_cast<std::size_t>(std::max<std::int64_t>(0, before - shape.digits)),
                    '0');
    }
    if (fraction > 0) {
        text.push_back('.');
        text.append(static_cast<std::size_t>(std::max<std::int64_t>(0, -before)), '0');
        text.append(digits, static_cast<std::size_t>(std::max<std::int64_t>(0, before)));
    }
    return text;
}

} // namespace

std::optional<std::string> PastedNumber(std::u16string_view clipboard) {
    const auto shape = ShapeOf(clipboard);
    if (!shape) {
        return std::nullopt;
    }
    return shape->exponentForm ? WrittenOut(*shape) : AsTyped(shape->decimal);
}

} // namespace quelmira
