#pragma once

// What a screen reader hears after a press, shared by the tests of every window: the display
// announces itself after every press that changed it and after every root, once, with its new
// text (a long one shortened); a press that changed nothing, or emptied the display, announces
// nothing.

#include <optional>
#include <string>
#include <vector>

namespace quelmira::test {

// Keys, each a character: digits, '.', '\b' (Backspace, "√"), '\r' (Enter on the focused
// button), '\t' (Tab) and letters.
struct KeyAnnouncementCase {
    const char* name;
    // The keys typed first, then the one that is listened to.
    std::string typedBefore;
    char key;
    // The display text heard after it, or nothing.
    std::optional<std::u16string> announced;
};

inline const std::vector<KeyAnnouncementCase>& KeyAnnouncementCases() {
    static const std::vector<KeyAnnouncementCase> cases{
        {"first_digit", "", '1', u"1"},
        {"second_digit", "1", '6', u"16"},
        {"digit_beyond_what_the_label_draws", std::string(300, '9'), '5',
         std::u16string(40, u'9') + u"… 301 桁"},
        {"point", "1", '.', u"1."},
        {"backspace_roots", "16", '\b', u"4"},
        {"enter_on_the_root_button", "2", '\r', u"1.4142135623731"},
        {"root_of_nothing", "", '\b', u"0"},
        {"root_that_gives_the_same_text", "1\b", '\b', u"1"},
        {"second_point", "1.", '.', std::nullopt},
        {"digit_after_a_root", "16\b", '5', std::nullopt},
        {"point_after_a_root", "16\b", '.', std::nullopt},
        {"letter", "16", 'a', std::nullopt},
        {"tab", "16", '\t', std::nullopt},
    };
    return cases;
}

// "消", which has no key, clicked after the keys typed: it announces nothing, as an empty display
// has nothing to say (announced, it would be heard as the display's role alone).
struct ClearAnnouncementCase {
    const char* name;
    const char* typedBefore;
};

inline const std::vector<ClearAnnouncementCase>& ClearAnnouncementCases() {
    static const std::vector<ClearAnnouncementCase> cases{
        {"number", "16"},
        {"root", "16\b"},
        {"empty_display", ""},
    };
    return cases;
}

// A paste by Ctrl+V after the keys typed shows its number once, not once per character, also
// where the display showed it already; a refused one says nothing.
struct PasteAnnouncementCase {
    const char* name;
    const char* typedBefore;
    std::u16string clipboard;
    std::optional<std::u16string> announced;
};

inline const std::vector<PasteAnnouncementCase>& PasteAnnouncementCases() {
    static const std::vector<PasteAnnouncementCase> cases{
        {"number", "1", u"25.5", u"25.5"},      {"exponent_form", "1", u"1e5", u"100000"},
        {"after_a_root", "16\b", u"9", u"9"},   {"the_number_shown", "16", u"16", u"16"},
        {"refused", "1", u"1,6", std::nullopt},
    };
    return cases;
}

} // namespace quelmira::test
