// The manual page against the key handling itself: every key of the key map and every key
// binding, by the name the key rules give it, must head an entry of the page's KEYS section,
// and the display's menu must be named with the captions the window shows.
#include "window/control_table.h"
#include "window/key_map.h"
#include "window/keystroke.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quelmira {
namespace {

std::string Utf8(std::u16string_view text) {
    std::string utf8;
    for (const char16_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// The groff escapes the page uses: \- \& \e and \[uXXXX].
std::string WithoutEscapes(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            plain += text[at];
            continue;
        }
        const char escape = text[++at];
        if (escape == '-') {
            plain += '-';
        } else if (escape == 'e') {
            plain += '\\';
        } else if (escape == '[' && text.substr(at + 1, 1) == "u") {
            const std::size_t end = text.find(']', at);
            const auto code =
                std::stoul(std::string(text.substr(at + 2, end - at - 2)), nullptr, 16);
            plain += Utf8(std::u16string(1, static_cast<char16_t>(code)));
            at = end;
        }
    }
    return plain;
}

// The arguments of a request line, quoted ones whole.
std::vector<std::string> Arguments(std::string_view line) {
    std::vector<std::string> arguments;
    std::size_t at = line.find(' ');
    while (at != std::string_view::npos && at < line.size()) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) {
            break;
        }
        const bool quoted = line[at] == '"';
        const std::size_t end = quoted ? line.find('"', at + 1) : line.find(' ', at);
        const std::size_t start = quoted ? at + 1 : at;
        arguments.emplace_back(
            line.substr(start, end == std::string_view::npos ? end : end - start));
        at = end == std::string_view::npos ? end : end + (quoted ? 1 : 0);
    }
    return arguments;
}

// What a reader sees of one source line: text as it is, font requests' arguments (.B and .I
// joined by blanks, the alternating ones such as .BR without), nothing of other requests.
std::string PlainLine(std::string_view line) {
    if (line.empty() || line.front() != '.') {
        return WithoutEscapes(line);
    }
    const std::string_view request = line.substr(1, line.find(' ') - 1);
    const bool oneFont = request == "B" || request == "I";
    const bool alternating = request.size() == 2 &&
                             std::string_view("BIR").find(request[0]) != std::string_view::npos &&
                             std::string_view("BIR").find(request[1]) != std::string_view::npos;
    if (!oneFont && !alternating) {
        return "";
    }
    std::string joined;
    for (const std::string& argument : Arguments(line)) {
        if (oneFont && !joined.empty()) {
            joined += ' ';
        }
        joined += argument;
    }
    return WithoutEscapes(joined);
}

struct ManualPage {
    std::string text;     // the whole page as read
    std::string keyHeads; // the heads of the KEYS section's entries, one a line
};

ManualPage ReadManualPage() {
    std::ifstream file(QUELMIRA_MANUAL_PAGE);
    ManualPage page;
    std::string line;
    std::string section;
    bool headNext = false;
    while (std::getline(file, line)) {
        if (line.rfind(".SH ", 0) == 0) {
            section = line.substr(4);
        }
        const std::string plain = PlainLine(line);
        page.text += plain + '\n';
        if (headNext && section == "KEYS") {
            page.keyHeads += plain + '\n';
        }
        headNext = line == ".TP";
    }
    return page;
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '\'';
}

// Whether the heads name the key, as a whole name ("Ctrl+C", not the start of "Ctrl+Cx") or,
// for a single character, within a range such as "0 to 9".
bool Names(const std::string& heads, std::string_view name) {
    for (std::size_t at = heads.find(name); at != std::string::npos;
         at = heads.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !IsNameCharacter(heads[at - 1])) &&
            (end == heads.size() || !IsNameCharacter(heads[end]))) {
            return true;
        }
    }
    for (std::size_t at = heads.find(" to "); name.size() == 1 && at != std::string::npos;
         at = heads.find(" to ", at + 1)) {
        if (at >= 1 && at + 4 < heads.size() && heads[at - 1] <= name[0] &&
            name[0] <= heads[at + 4]) {
            return true;
        }
    }
    return false;
}

TEST(DocumentedKeys, ManualPageNamesEveryKeyTheKeyHandlingTakes) {
    const ManualPage page = ReadManualPage();
    ASSERT_FALSE(page.keyHeads.empty()) << "no KEYS section in " << QUELMIRA_MANUAL_PAGE;
    for (const KeyMapRow& row : KeyMap) {
        EXPECT_TRUE(Names(page.keyHeads, row.name)) << row.name << " in\n" << page.keyHeads;
    }
    for (const KeyBinding& binding : kKeyBindings) {
        EXPECT_TRUE(Names(page.keyHeads, binding.name)) << binding.name << " in\n" << page.keyHeads;
    }
}

TEST(DocumentedKeys, ManualPageNamesTheMenuItems) {
    const ManualPage page = ReadManualPage();
    for (const char16_t* caption : {kCopyCaption, kPasteCaption}) {
        EXPECT_NE(page.text.find(Utf8(caption)), std::string::npos) << Utf8(caption);
    }
}

// The check itself: a range names what lies within it only, and a name only whole.
TEST(DocumentedKeys, NamesWholeNamesAndRangesOnly) {
    const std::string heads = "0 to 9, .\nCtrl+Insert\nShift+F10, the Menu key\n";
    for (const char* named : {"5", "0", "9", ".", "Ctrl+Insert", "Menu key", "Shift+F10"}) {
        EXPECT_TRUE(Names(heads, named)) << named;
    }
    for (const char* unnamed : {"a", "Ctrl", "Insert", "F10", "Backspace"}) {
        EXPECT_FALSE(Names(heads, unnamed)) << unnamed;
    }
}

} // namespace
} // namespace quelmira
