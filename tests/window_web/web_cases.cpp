// Writes the cases that the page's browser tests run, as JSON on standard output, so that the
// page is checked against the same reference as the desktop windows and not a copy in
// JavaScript:
// - "sequences": the model test's seeded random actions (tests/model/model_actions.h), each
//   with the display and the focused button that the reference model expects after it;
// - "pastes": the shared table of pastes (tests/model/paste_cases.h);
// - "roots": numbers pasted and rooted, with the display this machine's core (built with its
//   own compiler and library) gives, to hold the WebAssembly build's number text to it;
// - "long": a million digits, with what the page's label draws of them (both ends), what is
//   spoken and their root;
// - "buttons", "display" and "formColour": each button's name, spoken name and place in twips,
//   the display's place, the client area and the form's colour, from the control table;
// - "arrangements": both arrangements of the form from the control table, caption sizes and the
//   display text's floor included;
// - "tooltips": displays pasted, with the tooltip the core gives for each;
// - "announcements": the shared cases of what a screen reader hears after keys, "消" and pastes
//   (tests/model/announcement_cases.h), each text or null for nothing heard.
#include "tests/model/announcement_cases.h"
#include "tests/model/model_actions.h"
#include "tests/model/paste_cases.h"
#include "window/abbreviated_text.h"
#include "window/control_table.h"
#include "window/form1_core.h"
#include "window/shown_text.h"
#include "window/tooltip_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace quelmira::test;

namespace {

// A JSON string of UTF-16 text, everything beyond printable ASCII as \uXXXX.
std::string Json(std::u16string_view text) {
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c >= u' ' && c <= u'~' && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out + "\"";
}

std::string Json(std::string_view ascii) {
    return Json(std::u16string(ascii.begin(), ascii.end()));
}

// The key a browser test presses for a character the model types.
std::string KeyFor(char character) {
    switch (character) {
    case '\b':
        return "Backspace";
    case '\r':
        return "Enter";
    case '\t':
        return "Tab";
    case '\x1b':
        return "Escape";
    default:
        return std::string(1, character);
    }
}

std::string KeyFor(ActionKey key) {
    switch (key) {
    case ActionKey::Return:
        return "Enter";
    case ActionKey::KeypadEnter:
        return "NumpadEnter";
    case ActionKey::Space:
        return "Space";
    case ActionKey::Tab:
        return "Tab";
    case ActionKey::ShiftTab:
        return "Shift+Tab";
    case ActionKey::None:
        break;
    }
    return "";
}

// {"click": "Command3"} or {"press": "Backspace"}.
std::string ActionJson(const Action& action) {
    switch (action.kind->effect) {
    case Effect::Click:
        return "{\"click\":" + Json(ButtonName(action.choice));
    case Effect::Type:
        return "{\"press\":" + Json(KeyFor(action.character()));
    default:
        return "{\"press\":" + Json(KeyFor(action.kind->key));
    }
}

void WriteSequences() {
    std::cout << "\"sequences\":[";
    const char* between = "";
    for (const std::uint32_t seed : ModelSeeds()) {
        std::cout << between << "{\"seed\":" << seed << ",\"steps\":[";
        WindowModel model;
        ActionSource source(seed);
        for (int step = 0; step < kActionsPerSequence; ++step) {
            const Action action = source.next();
            ApplyToModel(model, action);
            std::cout << (step > 0 ? "," : "") << ActionJson(action)
                      << ",\"name\":" << Json(Describe(action))
                      << ",\"display\":" << Json(model.text())
                      << ",\"focus\":" << Json(ButtonName(model.focus())) << "}";
        }
        std::cout << "]}";
        between = ",";
    }
    std::cout << "]";
}

// The keys to type for characters of the shared cases.
std::string KeysJson(std::string_view typed) {
    std::string out = "[";
    for (std::size_t i = 0; i < typed.size(); ++i) {
        out += (i == 0 ? "" : ",") + Json(KeyFor(typed[i]));
    }
    return out + "]";
}

void WritePastes() {
    std::cout << "\"pastes\":[";
    const char* between = "";
    for (const PasteCase& paste : PasteCases()) {
        std::string clicks = "[";
        for (const char* c = paste.clicksBefore; *c != '\0'; ++c) {
            clicks += (c == paste.clicksBefore ? "" : ",") +
                      Json("Command" + std::to_string(ButtonFor(*c)));
        }
        std::cout << between << "{\"name\":" << Json(std::string_view(paste.name))
                  << ",\"clicksBefore\":" << clicks << "]"
                  << ",\"clipboard\":" << Json(paste.clipboard)
                  << ",\"pasted\":" << (paste.pasted ? Json(*paste.pasted) : "null")
                  << ",\"typedAfter\":" << KeysJson(paste.typedAfter)
                  << ",\"displayAfter\":" << Json(paste.displayAfter) << "}";
        between = ",";
    }
    std::cout << "]";
}

// Numbers to paste and root: random doubles of every size as the shortest text that reads back
// exactly, the limits of the doubles, and entries beyond them.
std::vector<std::string> RootEntries() {
    std::vector<std::string> entries = {
        "2",
        "18",
        "0.5",
        "1E-05",
        "1.7976931348623157E+308",
        "2.2250738585072014E-308",
        "4.9E-324",
        "1E+400",
        "1E-400",
        std::string(400, '9'),
        "0." + std::string(330, '0') + "7",
    };
    std::mt19937_64 random(24);
    while (entries.size() < 300) {
        const std::uint64_t bits = random() & 0x7fff'ffff'ffff'ffff;
        double x = 0.0;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x)) {
            char text[40];
            std::snprintf(text, sizeof text, "%.17G", x);
            entries.emplace_back(text);
        }
    }
    return entries;
}

void WriteRoots() {
    std::cout << "\"roots\":[";
    const char* between = "";
    for (const std::string& entry : RootEntries()) {
        quelmira::Form1Core core;
        core.Load();
        if (!core.Paste(std::u16string(entry.begin(), entry.end()))) {
            continue;
        }
        core.Press(quelmira::kRootButton);
        std::cout << between << "{\"clipboard\":" << Json(entry)
                  << ",\"root\":" << Json(core.DisplayText()) << "}";
        between = ",";
    }
    std::cout << "]";
}

// A text, or null for none.
std::string OptionalJson(const std::optional<std::u16string>& text) {
    return text ? Json(std::u16string_view(*text)) : "null";
}

void WriteAnnouncements() {
    std::cout << "\"announcements\":{\"keys\":[";
    const char* between = "";
    for (const KeyAnnouncementCase& row : KeyAnnouncementCases()) {
        std::cout << between << "{\"name\":" << Json(std::string_view(row.name))
                  << ",\"typedBefore\":" << KeysJson(row.typedBefore)
                  << ",\"key\":" << Json(KeyFor(row.key))
                  << ",\"announced\":" << OptionalJson(row.announced) << "}";
        between = ",";
    }
    std::cout << "],\"clears\":[";
    between = "";
    for (const ClearAnnouncementCase& row : ClearAnnouncementCases()) {
        std::cout << between << "{\"name\":" << Json(std::string_view(row.name))
                  << ",\"typedBefore\":" << KeysJson(row.typedBefore) << "}";
        between = ",";
    }
    std::cout << "],\"pastes\":[";
    between = "";
    for (const PasteAnnouncementCase& row : PasteAnnouncementCases()) {
        std::cout << between << "{\"name\":" << Json(std::string_view(row.name))
                  << ",\"typedBefore\":" << KeysJson(row.typedBefore)
                  << ",\"clipboard\":" << Json(row.clipboard)
                  << ",\"announced\":" << OptionalJson(row.announced) << "}";
        between = ",";
    }
    std::cout << "]}";
}

void WriteLong() {
    constexpr std::string_view kPattern = "1234567890";
    constexpr int kRepeat = 100'000;
    std::u16string digits;
    for (int i = 0; i < kRepeat; ++i) {
        digits.append(kPattern.begin(), kPattern.end());
    }
    quelmira::Form1Core core;
    core.Load();
    core.Paste(digits);
    const std::string shown = quelmira::ShownEnds(core.DisplayText());
    const std::u16string spoken =
        quelmira::AbbreviatedText(core.DisplayText(), quelmira::kSpokenLimit);
    core.Press(quelmira::kRootButton);
    std::cout << "\"long\":{\"pattern\":" << Json(kPattern) << ",\"repeat\":" << kRepeat
              << ",\"shown\":" << Json(shown) << ",\"spoken\":" << Json(spoken)
              << ",\"root\":" << Json(core.DisplayText()) << "}";
}

std::string RectJson(const quelmira::TwipsRect& rect) {
    return "[" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.width) + "," + std::to_string(rect.height) + "]";
}

void WriteButtons() {
    std::cout << "\"buttons\":[";
    const char* between = "";
    for (const quelmira::ButtonRow& button : quelmira::kButtons) {
        std::cout << between << "{\"name\":" << Json(std::string_view(button.name))
                  << ",\"spokenName\":" << Json(std::u16string_view(button.accessibleName))
                  << ",\"rect\":" << RectJson(button.rect) << "}";
        between = ",";
    }
    std::cout << "],\"display\":" << RectJson(quelmira::kLabel1Rect)
              << ",\"clientArea\":" << RectJson(quelmira::kClientArea) << ",\"formColour\":["
              << int{quelmira::kFormColour.red} << "," << int{quelmira::kFormColour.green} << ","
              << int{quelmira::kFormColour.blue} << "]";
}

// A font's size in twips (20 to a point), as the page sizes its captions.
long FontTwips(const quelmira::FontSetting& font) {
    return std::lround(font.points * 20);
}

std::string ArrangementJson(const quelmira::Arrangement& arrangement) {
    std::string json = "{\"clientArea\":" + RectJson(arrangement.clientArea) +
                       ",\"display\":" + RectJson(arrangement.display) +
                       ",\"displayFont\":" + std::to_string(FontTwips(arrangement.displayFont)) +
                       ",\"buttonFont\":" + std::to_string(FontTwips(arrangement.buttonFont)) +
                       ",\"displayFloorEms\":" + std::to_string(arrangement.displayFloorEms) +
                       ",\"buttons\":[";
    const char* between = "";
    for (const quelmira::TwipsRect& rect : arrangement.buttons) {
        json += between + RectJson(rect);
        between = ",";
    }
    return json + "]}";
}

// Both arrangements of the form, with the size of their captions in twips: the desktop's, and
// the upright one of a form at least as tall as wide.
void WriteArrangements() {
    std::cout << "\"arrangements\":{\"desktop\":" << ArrangementJson(quelmira::DesktopArrangement())
              << ",\"upright\":" << ArrangementJson(quelmira::kUprightArrangement) << "}";
}

void WriteTooltips() {
    std::cout << "\"tooltips\":[";
    const char* between = "";
    for (const std::string& display :
         {std::string("12.5"), std::string(800, '9'), std::string(801, '9')}) {
        std::cout << between << "{\"clipboard\":" << Json(display)
                  << ",\"text\":" << Json(quelmira::TooltipText(display)) << "}";
        between = ",";
    }
    std::cout << "]";
}

} // namespace

int main() {
    std::cout << "{";
    WriteSequences();
    std::cout << ",";
    WritePastes();
    std::cout << ",";
    WriteRoots();
    std::cout << ",";
    WriteLong();
    std::cout << ",";
    WriteButtons();
    std::cout << ",";
    WriteArrangements();
    std::cout << ",";
    WriteTooltips();
    std::cout << ",";
    WriteAnnouncements();
    std::cout << "}\n";
    return 0;
}
