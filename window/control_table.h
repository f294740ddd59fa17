#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quelmira {

// What a button's press does to the entry.
enum class Operation { AppendDigit, AppendPoint, ClearEntry, TakeRoot };

// A rectangle in twips, measured from the top left of the window's client area.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// A font of the family below: size in points, weight (400 regular, 700 bold) and the Windows
// character set it is asked for with (0 ANSI, 128 Shift-JIS).
struct FontSetting {
    double points;
    int weight;
    int charset;
};

// One button of Form1: everything that tells one button from another.
struct ButtonRow {
    const char* name;               // the control's default name, Command<n>
    const char16_t* caption;        // what the button shows
    TwipsRect rect;                 // where it stands
    const char16_t* accessibleName; // what a screen reader speaks
    FontSetting font;
    Operation operation;
    char digit; // the ASCII digit for AppendDigit, otherwise unused
};

constexpr int kTwipsPerInch = 1440;
// At the standard 96 dots per inch, 15 twips make a pixel.
constexpr int kStandardDpi = 96;

// Twips to pixels at the given dots per inch, rounded to the nearest pixel as Windows' MulDiv
// rounds. At 96 DPI the table's twips are all whole pixels.
constexpr int Pixels(int twips, int dpi = kStandardDpi) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    return static_cast<int>((scaled + kTwipsPerInch / 2) / kTwipsPerInch);
}

// Every font in the window is of this family.
inline constexpr char16_t kFontFamily[] = u"ＭＳ ゴシック";
// Where that family is missing, this one stands in: it has the same half- and full-width cells.
inline constexpr char16_t kStandInFontFamily[] = u"IPAGothic";

constexpr TwipsRect kClientArea{0, 0, 10410, 5190};
constexpr TwipsRect kLabel1Rect{120, 120, 10215, 1935};

constexpr Rgb kFormColour{128, 255, 128};
constexpr Rgb kDisplayColour{255, 255, 0};
// The display's digits: black on its fixed yellow whatever the desktop's style, whose own text
// colour may be as light as the yellow.
constexpr Rgb kDisplayTextColour{0, 0, 0};

constexpr FontSetting kWindowFont{9, 400, 128};
constexpr FontSetting kDisplayFont{99.75, 700, 0};
constexpr FontSetting kButtonFont{60, 700, 0};
constexpr FontSetting kButtonFontShiftJis{60, 700, 128};

inline constexpr char16_t kWindowTitle[] = u"Quelmira";

// The buttons in tab order; Command<n> is row n - 1.
constexpr std::array<ButtonRow, 13> kButtons{{
    {"Command1", u"１", {120, 2280, 1335, 1335}, u"1", kButtonFont, Operation::AppendDigit, '1'},
    {"Command2", u"２", {1560, 2280, 1335, 1335}, u"2", kButtonFont, Operation::AppendDigit, '2'},
    {"Command3",
     u"３",
     {3000, 2280, 1335, 1335},
     u"3",
     kButtonFontShiftJis,
     Operation::AppendDigit,
     '3'},
    {"Command4", u"４", {4440, 2280, 1335, 1335}, u"4", kButtonFont, Operation::AppendDigit, '4'},
    {"Command5", u"５", {5880, 2280, 1335, 1335}, u"5", kButtonFont, Operation::AppendDigit, '5'},
    {"Command6", u"６", {120, 3720, 1335, 1335}, u"6", kButtonFont, Operation::AppendDigit, '6'},
    {"Command7", u"７", {1560, 3720, 1335, 1335}, u"7", kButtonFont, Operation::AppendDigit, '7'},
    {"Command8", u"８", {3000, 3720, 1335, 1335}, u"8", kButtonFont, Operation::AppendDigit, '8'},
    {"Command9", u"９", {4440, 3720, 1335, 1335}, u"9", kButtonFont, Operation::AppendDigit, '9'},
    {"Command10", u"０", {5880, 3720, 1335, 1335}, u"0", kButtonFont, Operation::AppendDigit, '0'},
    {"Command11",
     u".",
     {7440, 2280, 1335, 1335},
     u"小数点",
     kButtonFont,
     Operation::AppendPoint,
     0},
    {"Command12", u"消", {8880, 2280, 1455, 1335}, u"消去", kButtonFont, Operation::ClearEntry, 0},
    {"Command13", u"√", {7440, 3720, 2895, 1335}, u"平方根", kButtonFont, Operation::TakeRoot, 0},
}};

// Where the controls stand in one arrangement of the form, and how large their captions are.
struct Arrangement {
    TwipsRect clientArea;
    TwipsRect display;
    FontSetting displayFont;
    std::array<TwipsRect, kButtons.size()> buttons; // in the order of kButtons
    FontSetting buttonFont;
};

// The desktop window's arrangement, as the rows above give it.
constexpr Arrangement DesktopArrangement() {
    Arrangement desktop{kClientArea, kLabel1Rect, kDisplayFont, {}, kButtonFont};
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        desktop.buttons[index] = kButtons[index].rect;
    }
    return desktop;
}

// A form taller than wide (the web page on a phone held upright) arranges the same controls as
// a keypad for the thumb: the display across the top, the digits in three columns in reading
// order as on a phone's dial pad, "0", "." and "消" below them, and the wide "√" across the
// bottom, where the thumb rests. The client area is a 360 by 640 pixel screen; the page stretches
// it to the screen it has. The display keeps the desktop's share of its width for its digits,
// so that it shows as many of them; the captions are the size a phone's keypad gives its keys.
inline constexpr int kUprightColumn[] = {120, 1875, 3630};
inline constexpr int kUprightRow[] = {1680, 3261, 4842, 6423, 8004};
constexpr TwipsRect UprightKey(int column, int row, int columns = 1) {
    constexpr int kWidth = 1650;
    constexpr int kGap = 105;
    return {kUprightColumn[column], kUprightRow[row], columns * kWidth + (columns - 1) * kGap,
            1476};
}

constexpr Arrangement kUprightArrangement{
    {0, 0, 5400, 9600},
    {120, 120, 5160, 1455},
    {50.25, 700, 0},
    {{
        UprightKey(0, 0), UprightKey(1, 0), UprightKey(2, 0), // １ ２ ３
        UprightKey(0, 1), UprightKey(1, 1), UprightKey(2, 1), // ４ ５ ６
        UprightKey(0, 2), UprightKey(1, 2), UprightKey(2, 2), // ７ ８ ９
        UprightKey(0, 3), UprightKey(1, 3), UprightKey(2, 3), // ０ . 消
        UprightKey(0, 4, 3),                                  // √
    }},
    {40, 700, 0},
};

// The display's context menu.
inline constexpr char16_t kCopyCaption[] = u"コピー";
inline constexpr char16_t kPasteCaption[] = u"貼り付け";

// Command<n> of the table.
constexpr int kRootButton = 13;
constexpr int kClearButton = 12;
constexpr int kPointButton = 11;

constexpr const ButtonRow& Command(int number) {
    return kButtons[static_cast<std::size_t>(number - 1)];
}

} // namespace quelmira
