#include "window/paste_text.h"

#include <cstdint>

namespace quelmira {
namespace {

// Blanks and line breaks, the ideographic space of Japanese text among them.
constexpr std::u16string_view kBlanks = u" \t\r\n\u3000";
constexpr std::u16string_view kExponentMarks = u"Ee";
// An exponent of more significant digits would write out far beyond kMaxPasteCharacters.
constexpr std::size_t kMaxExponentDigits = 10;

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
        if (AsciiDigit(c)) {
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

// An optional sign and at least one digit; nullopt also for an exponent too long to write out.
std::optional<std::int64_t> ScanExponent(std::u16string_view text) {
    const bool negative = !text.empty() && text.front() == u'-';
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    std::size_t significant = 0;
    for (const char16_t c : text) {
        const auto digit = AsciiDigit(c);
        if (!digit) {
            return std::nullopt;
        }
        if (value != 0 || *digit != '0') {
            if (++significant > kMaxExponentDigits) {
                return std::nullopt;
            }
        }
        value = value * 10 + (*digit - '0');
    }
    return negative ? -value : value;
}

// The length of the number written out, in characters.
std::int64_t WrittenLength(const NumberShape& shape) {
    if (!shape.exponentForm) {
        return static_cast<std::int64_t>(shape.decimal.size());
    }
    const std::int64_t before = shape.digitsBeforePoint;
    if (before >= shape.digits) {
        return before;
    }
    if (before > 0) {
        return shape.digits + 1;
    }
    return 2 - before + shape.digits;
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

// The digits with the point moved by the exponent: "0." and zeros before them, or zeros after.
std::string WrittenOut(const NumberShape& shape) {
    std::string text;
    text.reserve(static_cast<std::size_t>(WrittenLength(shape)));
    const std::int64_t before = shape.digitsBeforePoint;
    if (before <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-before), '0');
    }
    std::int64_t placed = 0;
    for (const char16_t c : shape.decimal) {
        const auto digit = AsciiDigit(c);
        if (!digit) {
            continue;
        }
        if (placed == before && before > 0) {
            text.push_back('.');
        }
        text.push_back(*digit);
        ++placed;
    }
    if (before > shape.digits) {
        text.append(static_cast<std::size_t>(before - shape.digits), '0');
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

bool IsPastable(std::u16string_view clipboard) {
    return ShapeOf(clipboard).has_value();
}

} // namespace quelmira
