#pragma once

// Pastes and what they must leave, shared by the tests of Form1's rules and of both windows, so
// that every window pastes alike. A paste replaces whatever the display shows, in either mode, as
// "消" and then typing the number would; anything else is refused whole and changes nothing.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quelmira::test {

struct PasteCase {
    const char* name;
    // Buttons clicked first: digits, '.' for the point, 'c' for "消", 'r' for "√".
    const char* clicksBefore;
    std::u16string clipboard;
    // What the display shows after the paste; nullopt when it is refused: the display, the
    // mode and the focus stay as they were, and the window sounds one alert.
    std::optional<std::string> pasted;
    // Keys typed after the paste (digits, '.', '\b' for "√"), and the display they leave: the
    // mode and the point typed or not follow the pasted number.
    const char* typedAfter;
    std::string displayAfter;
};

// The inputs, for a failing case's report: the clicks, then the clipboard with every character
// beyond printable ASCII as \uXXXX.
inline void PrintTo(const PasteCase& paste, std::ostream* out) {
    *out << "clicks \"" << paste.clicksBefore << "\", paste \"";
    for (const char16_t c : paste.clipboard) {
        if (c >= u' ' && c <= u'~') {
            *out << static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            *out << "\\u" << kHex[(c >> 12) & 15] << kHex[(c >> 8) & 15] << kHex[(c >> 4) & 15]
                 << kHex[c & 15];
        }
    }
    *out << '"';
}

// Command<n> for a character of clicksBefore.
inline int ButtonFor(char click) {
    switch (click) {
    case '0':
        return 10;
    case '.':
        return 11;
    case 'c':
        return 12;
    case 'r':
        return 13;
    default:
        return click - '0';
    }
}

inline const std::vector<PasteCase>& PasteCases() {
    static const std::vector<PasteCase> cases{
        {"replaces_a_number_being_typed", "2.5", u"1.5", "1.5", ".5", "1.55"},
        {"replaces_a_root", "16r", u"9", "9", "\b", "3"},
        {"replaces_the_same_number", "16", u"16", "16", "", "16"},
        {"blanks_and_line_breaks_around", "7.", u"  .25\r\n", ".25", "5", ".255"},
        {"full_width_digits_and_point", "", u"１２．５", "12.5", ".", "12.5"},
        {"exponent_form_below_one", "3", u"1E-05", "0.00001", ".", "0.00001"},
        {"lower_case_exponent", "", u"1e5", "100000", ".5", "100000.5"},
        {"exponent_form_of_a_result", "2r", u"3.16227766016838E+5", "316227.766016838", "",
         "316227.766016838"},
        {"exponent_form_of_zero", "7", u"0E5", "0", ".5", "0.5"},
        {"exponent_form_keeps_written_places", "", u"1.50E+1", "15.0", "5", "15.05"},
        {"full_width_exponent_sign", "16r", u"１．５E－３", "0.0015", "", "0.0015"},
        {"refuses_a_sign", "7.", u"-4", std::nullopt, ".5", "7.5"},
        {"refuses_a_full_width_sign", "7.", u"＋4", std::nullopt, ".5", "7.5"},
        {"refuses_grouping", "7.", u"1,6", std::nullopt, ".5", "7.5"},
        {"refuses_two_points", "7.", u"1.2.3", std::nullopt, ".5", "7.5"},
        {"refuses_a_letter", "7.", u"12a", std::nullopt, ".5", "7.5"},
        {"refuses_an_empty_clipboard", "7.", u"", std::nullopt, ".5", "7.5"},
        {"refuses_what_writes_out_too_long", "7.", u"1E+99999999", std::nullopt, ".5", "7.5"},
        {"refuses_after_a_root", "16r.", u"-4", std::nullopt, "5", "4"},
    };
    return cases;
}

} // namespace quelmira::test
