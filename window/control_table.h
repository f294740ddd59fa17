#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
    // A display text too wide for the display is drawn smaller, just small enough to fit, but
    // never smaller than the size at which this many ems of it fill the display's width. 0: the
    // text keeps the font's size and its end is cut, as a label cuts it.
    double displayFloorEms = 0;
};

// The desktop window's arrangement, as the rows above give it.
constexpr Arrangement DesktopArrangement() {
    Arrangement desktop{kClientArea, kLabel1Rect, kDisplayFont, {}, kButtonFont};
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        desktop.buttons[index] = kButtons[index].rect;
    }
    return desktop;
}

// A button's place in an arrangement of the page's own, by the button's name in kButtons, so that
// no order of either list moves a key.
struct PlacedButton {
    const char* name;
    TwipsRect rect;
};
using ButtonPlaces = std::array<PlacedButton, kButtons.size()>;

// The row of kButtons named name; kButtons.size() for none.
constexpr std::size_t ButtonIndex(std::string_view name) {
    std::size_t index = 0;
    while (index < kButtons.size() && name != kButtons[index].name) {
        ++index;
    }
    return index;
}

// Whether places names every button of kButtons once.
constexpr bool PlacesEveryButtonOnce(const ButtonPlaces& places) {
    std::array<bool, kButtons.size()> placed{};
    for (const PlacedButton& button : places) {
        const std::size_t index = ButtonIndex(button.name);
        if (index == kButtons.size() || placed[index]) {
            return false;
        }
        placed[index] = true;
    }
    return true;
}

// The places in the order of kButtons, as Arrangement holds them.
constexpr std::array<TwipsRect, kButtons.size()> InTableOrder(const ButtonPlaces& places) {
    std::array<TwipsRect, kButtons.size()> rects{};
    for (const PlacedButton& button : places) {
        rects[ButtonIndex(button.name)] = button.rect;
    }
    return rects;
}

// A form at least as tall as wide (the web page on a phone held upright; a square too, where the
// keypad's keys are larger than the desktop arrangement's) arranges the same controls as a
// keypad for the thumb: the display across the top, the digits in three columns in reading order
// as on a phone's dial pad, "0", "." and "消" below them, and the wide "√" across the bottom,
// where the thumb rests. The client area is a 360 by 640 pixel screen; the page stretches it to
// the screen it has. The display keeps the desktop's share of its width for its digits, so that
// it shows as many of them; the captions are the size a phone's keypad gives its keys.
inline constexpr int kUprightColumn[] = {120, 1875, 3630};
inline constexpr int kUprightRow[] = {1680, 3261, 4842, 6423, 8004};
constexpr TwipsRect UprightKey(int column, int row, int columns = 1) {
    constexpr int kWidth = 1650;
    constexpr int kGap = 105;
    return {kUprightColumn[column], kUprightRow[row], columns * kWidth + (columns - 1) * kGap,
            1476};
}

inline constexpr ButtonPlaces kUprightKeys{{
    {"Command1", UprightKey(0, 0)},     // １
    {"Command2", UprightKey(1, 0)},     // ２
    {"Command3", UprightKey(2, 0)},     // ３
    {"Command4", UprightKey(0, 1)},     // ４
    {"Command5", UprightKey(1, 1)},     // ５
    {"Command6", UprightKey(2, 1)},     // ６
    {"Command7", UprightKey(0, 2)},     // ７
    {"Command8", UprightKey(1, 2)},     // ８
    {"Command9", UprightKey(2, 2)},     // ９
    {"Command10", UprightKey(0, 3)},    // ０
    {"Command11", UprightKey(1, 3)},    // .
    {"Command12", UprightKey(2, 3)},    // 消
    {"Command13", UprightKey(0, 4, 3)}, // √
}};
static_assert(PlacesEveryButtonOnce(kUprightKeys), "every button placed once, by its name");

// The longest root of a number that a double holds: 15 digits, the point and a three-digit
// exponent, "2.22275874948508E-162" (the root of the smallest double).
inline constexpr int kLongestRootCharacters = 21;
// The widest characters the page's display may be drawn with: the bold digits of DejaVu Sans, a
// usual stand-in for sans-serif, are 0.7 em (those of ＭＳ ゴシック and IPAGothic 0.5 em, of
// Roboto, a phone's sans-serif, 0.56 em).
inline constexpr double kWidestDisplayCharacterEms = 0.7;

// The upright display is narrow for a long number: its text is drawn smaller as it grows, as a
// phone's calculator draws it, down to the size at which the longest root fills it in the widest
// characters, so that every root shows whole.
inline constexpr double kUprightDisplayFloorEms =
    kLongestRootCharacters * kWidestDisplayCharacterEms;

constexpr Arrangement kUprightArrangement{
    {0, 0, 5400, 9600},         // the client area
    {120, 120, 5160, 1455},     // the display
    {50.25, 700, 0},            // its font
    InTableOrder(kUprightKeys), // the buttons
    {40, 700, 0},               // their captions' font
    kUprightDisplayFloorEms,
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
