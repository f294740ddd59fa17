// Clipboard texts in, pasted numbers out. Whether a text is taken, and what it pastes as, is
// checked against a reading of the text apart from the parser (tests/shared/decimal_reading.h,
// digits and power of ten read separately): a plain decimal pastes as written, an exponent form
// as the same value in plain digits with nothing to spare and the mantissa's places after the
// point, unless that is longer than kMaxPasteCharacters; anything else is refused.
#include "tests/shared/decimal_reading.h"
#include "window/paste_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using quelmira::test::DecimalReading;

// Characters beyond ASCII that a paste meets or that look like them: the full-width digits,
// point and signs, the minus sign, the ideographic space, full-width and other "E"s, a full-width
// comma, a no-break space, a byte order mark and lone surrogates.
constexpr std::u16string_view kOthers =
    u"０１２３４５６７８９．＋－−\u3000ＥｅΕ，\u00A0\uFEFF\xD800\xDC00";

// Bytes as a clipboard text: an ASCII byte is itself, 0xFF and the two bytes after it are any
// UTF-16 unit, any other byte is one of kOthers in turn.
std::u16string Decoded(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] < 0x80) {
            text.push_back(data[at]);
        } else if (data[at] == 0xFF && at + 2 < size) {
            text.push_back(static_cast<char16_t>(data[at + 1] << 8 | data[at + 2]));
            at += 2;
        } else {
            text.push_back(kOthers[(data[at] - 0x80) % kOthers.size()]);
        }
    }
    return text;
}

// A character as the ASCII one it stands for in a number; '\x01', which no number holds, for
// any other beyond ASCII.
char Folded(char16_t c) {
    if (c < 0x80) {
        return static_cast<char>(c);
    }
    if (c >= u'０' && c <= u'９') {
        return static_cast<char>('0' + (c - u'０'));
    }
    switch (c) {
    case u'．':
        return '.';
    case u'＋':
        return '+';
    case u'－':
    case u'−':
        return '-';
    case u'\u3000':
        return ' ';
    default:
        return '\x01';
    }
}

std::string FoldedAndTrimmed(std::u16string_view text) {
    std::string folded;
    for (const char16_t c : text) {
        folded.push_back(Folded(c));
    }
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = folded.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        return {};
    }
    return folded.substr(first, folded.find_last_not_of(kBlanks) - first + 1);
}

[[noreturn]] void Fail(const char* what, std::string_view text, std::string_view pasted) {
    constexpr int kShown = 300; // long texts are cut in the message; the crash input has them
    std::fprintf(stderr,
                 "%s\n  text (%zu chars, folded): \"%.*s\"\n  pasted (%zu chars): \"%.*s\"\n", what,
                 text.size(), static_cast<int>(std::min<std::size_t>(text.size(), kShown)),
                 text.data(), pasted.size(),
                 static_cast<int>(std::min<std::size_t>(pasted.size(), kShown)), pasted.data());
    std::abort();
}

// Numbers longer written out, up to the limit, are left unchecked: writing out millions of digits
// would slow the fuzzer down a thousandfold. The written-out text at the limit is checked in
// tests/form1/paste_text_test.cpp.
constexpr std::int64_t kLongestWrittenOut = 100'000;

// The length of an exponent form written out: the whole part ("0" below one) and the places.
std::int64_t WrittenLength(const DecimalReading& reading) {
    const std::int64_t whole =
        reading.significant.empty() || reading.power <= 0 ? 1 : reading.power;
    const std::int64_t places = std::max<std::int64_t>(0, reading.places);
    return whole + (places > 0 ? 1 + places : 0);
}

void CheckExponentForm(const std::u16string& text, const std::string& number,
                       const DecimalReading& reading) {
    const std::int64_t length = WrittenLength(reading);
    // The parser measures before it writes out, so a refusal costs nothing.
    if (length > static_cast<std::int64_t>(quelmira::kMaxPasteCharacters)) {
        if (quelmira::PastedNumber(text)) {
            Fail("an exponent form longer than the limit written out was taken", number, {});
        }
        return;
    }
    if (length > kLongestWrittenOut) {
        return;
    }
    const auto pasted = quelmira::PastedNumber(text);
    if (!pasted) {
        Fail("an exponent form was refused", number, {});
    }
    const auto read = quelmira::test::ReadDecimal(*pasted);
    if (!read || !quelmira::test::IsPlainNumber(*pasted)) {
        Fail("an exponent form pasted as no plain number", number, *pasted);
    }
    if (read->significant != reading.significant || read->power != reading.power) {
        Fail("an exponent form pasted as another value", number, *pasted);
    }
    if (read->places != std::max<std::int64_t>(0, reading.places)) {
        Fail("an exponent form pasted with other places after the point", number, *pasted);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = Decoded(data, size);
    const std::string number = FoldedAndTrimmed(text);
    const auto reading = quelmira::test::ReadDecimal(number);
    if (reading && number.find_first_of("Ee") != std::string::npos) {
        CheckExponentForm(text, number, *reading);
        return 0;
    }
    const auto pasted = quelmira::PastedNumber(text);
    if (!reading && pasted) {
        Fail("a text that is no number was taken", number, *pasted);
    }
    if (reading && pasted != number) {
        Fail("a plain decimal pasted other than as written", number, pasted.value_or("(refused)"));
    }
    return 0;
}
