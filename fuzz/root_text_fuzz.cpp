// Texts in, roots out. Three kinds of text are checked: the raw input (anything at all), the
// entry it spells (its digits and first point, which typing them would give), and the results
// shown after a few roots in a row from either. Every root must be a display text; texts that are
// whole decimals, with exponents of any length, are also checked against references outside our
// code: glibc's strtod and printf within the normal double range, and an exact root over all
// digits (GMP) beyond it.
#include "entry/number_text.h"
#include "fuzz/display_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quelmira::fuzz {
namespace {

[[noreturn]] void Fail(const char* what, std::string_view text, std::string_view result) {
    constexpr int Shown = 300; // long texts are cut in the message; the crash input has them
    std::fprintf(stderr, "%s\n  text (%zu chars): \"%.*s\"\n  result: \"%.*s\"\n", what,
                 text.size(), static_cast<int>(std::min<std::size_t>(text.size(), Shown)),
                 text.data(), static_cast<int>(std::min<std::size_t>(result.size(), Shown)),
                 result.data());
    std::abort();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits, optional "." and digits, optional exponent of any length, and nothing else: the form
// in which strtod and the exact reference read exactly what NumberFromText reads.
bool IsWholeDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t digits = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == digits) {
            return false;
        }
    }
    return i == text.size();
}

std::string PrintfText(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15G", x);
    return text;
}

// Roots a whole decimal, checks the result against the references and gives it.
std::string CheckedRoot(const std::string& text) {
    const std::string result = RootText(text);
    const auto shown = ReadDisplayText(result);
    if (!shown) {
        Fail("the root is not a display text", text, result);
    }
    const double value = std::strtod(text.c_str(), nullptr);
    if (NumberFromText(text) != value) {
        Fail("NumberFromText differs from strtod", text, result);
    }
    if (std::isfinite(value) && value >= DBL_MIN) {
        const std::string expected = PrintfText(std::sqrt(value));
        if (result != expected) {
            Fail("the root differs from printf(\"%.15G\", sqrt(strtod))", text, result);
        }
        if (TextFromNumber(std::sqrt(value)) != expected) {
            Fail("TextFromNumber differs from printf(\"%.15G\")", text, result);
        }
    } else if (const auto exact = ReferenceRoot(text); !exact || *exact != *shown) {
        Fail("the root differs from the exact reference", text, result);
    }
    return result;
}

// Roots in a row: each shown result, huge exponents included, is read back by the next root.
void CheckedRootsInARow(std::string text) {
    for (int root = 0; root < 4; ++root) {
        text = CheckedRoot(text);
    }
}

} // namespace
} // namespace quelmira::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quelmira;
    using namespace quelmira::fuzz;
    const std::string raw(reinterpret_cast<const char*>(data), size);

    // Anything at all: no crash, and the root is still a display text.
    NumberFromText(raw);
    const std::string rawRoot = RootText(raw);
    if (!ReadDisplayText(rawRoot)) {
        Fail("the root of raw bytes is not a display text", raw, rawRoot);
    }
    if (IsWholeDecimal(raw)) {
        CheckedRootsInARow(raw);
    }

    std::string entry;
    for (const char c : raw) {
        if (IsDigit(c) || (c == '.' && entry.find('.') == std::string::npos)) {
            entry.push_back(c);
        }
    }
    CheckedRootsInARow(entry);
    return 0;
}
