// Readable and clearly marked whatever the desktop's settings: in high contrast the window takes
// the system's colours, and switches to them and back while it runs; outside it, the table's
// colours whatever the system's text colour is; and only the focused button looks like the
// default one. Wine does not let a program switch high contrast on, so the test answers the
// window's question for it, and sets the system's colours itself (put back after each test).
#include "form1_window.h"
#include "tests/shared/contrast.h"

#include <array>
#include <cstdio>
#include <vector>

namespace quelmira::test {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// The system colours a contrast theme sets, changed for a test and put back after it: the Wine
// prefix is shared by the test programs that follow.
class SystemColours {
public:
    SystemColours() {
        for (std::size_t index = 0; index < kIndexes.size(); ++index) {
            saved_[index] = GetSysColor(kIndexes[index]);
        }
    }
    ~SystemColours() { Set(saved_); }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

    // Text on a window and on a button face; every window is told (WM_SYSCOLORCHANGE).
    static void Set(COLORREF window, COLORREF text) { Set({window, text, window, text}); }

private:
    static constexpr std::array<int, 4> kIndexes{COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE,
                                                 COLOR_BTNTEXT};
    static void Set(const std::array<COLORREF, 4>& colours) {
        SetSysColors(static_cast<int>(kIndexes.size()), kIndexes.data(), colours.data());
    }
    std::array<COLORREF, 4> saved_{};
};

// A control's client area as it is on the screen, pixel by pixel.
std::vector<Rgb> Capture(HWND control, SIZE& size) {
    RECT client;
    GetClientRect(control, &client);
    size = {client.right, client.bottom};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(control);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    std::vector<Rgb> picture;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (long index = 0; index < static_cast<long>(size.cx) * size.cy; ++index) {
        const std::uint32_t pixel = pixels[index]; // 0x00RRGGBB
        picture.push_back({static_cast<std::uint8_t>(pixel >> 16),
                           static_cast<std::uint8_t>(pixel >> 8),
                           static_cast<std::uint8_t>(pixel)});
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(control, screen);
    return picture;
}

COLORREF ColourRef(const Rgb& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

std::string Hex(COLORREF colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

struct Look {
    COLORREF form;              // the form's background, near its top left
    COLORREF displayBackground; // the display's, at its bottom right, where no digit reaches
    Ink ink;                    // the digits on it
};

class ReadableLookTest : public Form1Window {
protected:
    // As Form1Window's, with the test's answer to whether high contrast is on.
    void SetUp() override {
        form_ = Form1::Create(GetModuleHandleW(nullptr),
                              {.highContrast = [this] { return highContrast_; }});
        ASSERT_TRUE(form_);
        form_->Show(SW_SHOWNORMAL);
        SetForegroundWindow(form_->Handle());
        Settle();
        ASSERT_EQ(GetForegroundWindow(), form_->Handle()) << "the window did not become active";
    }

    // What Windows sends every window when the user turns a contrast theme on or off.
    void SwitchHighContrast(bool on) {
        highContrast_ = on;
        SendMessageW(form_->Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        Settle();
    }

    Look Seen() {
        Settle();
        SIZE size{};
        const std::vector<Rgb> display = Capture(form_->Label1(), size);
        SIZE formSize{};
        const std::vector<Rgb> form = Capture(form_->Handle(), formSize);
        const Rgb background = display[static_cast<std::size_t>(size.cx * size.cy - 2)];
        const Look look{ColourRef(form.at(static_cast<std::size_t>(2 * formSize.cx + 2))),
                        ColourRef(background), InkOn(background, display)};
        std::printf("form %s, display %s, %s\n", Hex(look.form).c_str(),
                    Hex(look.displayBackground).c_str(), Describe(look).c_str());
        return look;
    }

    // The figures of a look, for a failure's message.
    static std::string Describe(const Look& look) {
        return "ink " + std::to_string(look.ink.contrast) + ":1 over " +
               std::to_string(look.ink.pixels) + " pixels";
    }

    bool highContrast_ = false;
    SystemColours colours_;
};

// A dark or contrast theme's window text is white or light: the display stays black on yellow.
TEST_F(ReadableLookTest, TableColoursWhateverTheSystemTextColour) {
    SystemColours::Set(kBlack, kWhite);
    Type("8");
    const Look look = Seen();
    EXPECT_EQ(look.form, RGB(128, 255, 128));
    EXPECT_EQ(look.displayBackground, RGB(255, 255, 0));
    EXPECT_GE(look.ink.contrast, kTextContrast) << Describe(look);
    EXPECT_GT(look.ink.pixels, 500) << Describe(look);
}

// High contrast on: the form and the display take the system's colours, whatever they are, and
// follow a change of them; off again: the table's colours.
TEST_F(ReadableLookTest, HighContrastTakesTheSystemColoursLiveAndBack) {
    Type("8");
    SystemColours::Set(kBlack, kWhite);
    SwitchHighContrast(true);
    Look look = Seen();
    EXPECT_EQ(look.form, kBlack);
    EXPECT_EQ(look.displayBackground, kBlack);
    EXPECT_GE(look.ink.contrast, kTextContrast) << Describe(look);
    EXPECT_GT(look.ink.pixels, 500) << Describe(look);

    // Another contrast theme, picked while the window runs (as High Contrast #2: green on
    // black, then black on white).
    for (const auto& [window, text] : {std::pair{kBlack, kGreen}, std::pair{kWhite, kBlack}}) {
        SystemColours::Set(window, text);
        look = Seen();
        EXPECT_EQ(look.displayBackground, window);
        EXPECT_EQ(look.form, window);
        EXPECT_GE(look.ink.contrast, kTextContrast) << Describe(look);
    }

    SwitchHighContrast(false);
    look = Seen();
    EXPECT_EQ(look.form, RGB(128, 255, 128));
    EXPECT_EQ(look.displayBackground, RGB(255, 255, 0));
    EXPECT_GE(look.ink.contrast, kTextContrast) << Describe(look);
}

// Every button that looks like the default one, by name.
std::vector<std::string> DefaultLooking(const Form1& form) {
    std::vector<std::string> names;
    for (int number = 1; number <= 13; ++number) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(form.Command(number), GWL_STYLE));
        if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            names.push_back("Command" + std::to_string(number));
        }
    }
    return names;
}

// The dialog manager gives the default look to the button Tab moves to; the window's own focus
// moves must take it along. Enter presses the focused button, so that one carries the look.
TEST_F(ReadableLookTest, OnlyTheFocusedButtonLooksDefault) {
    const auto expectOnlyFocused = [&](const char* after) {
        EXPECT_EQ(DefaultLooking(*form_), std::vector<std::string>{FocusName()}) << after;
    };
    expectOnlyFocused("at start");
    PressKey(VK_TAB);
    expectOnlyFocused("Tab");
    Type("5");
    ASSERT_EQ(FocusName(), "Command13");
    expectOnlyFocused("a digit");
    ClickCommand(12);
    expectOnlyFocused("a click on 消");
    PressKey(VK_TAB, {true});
    expectOnlyFocused("Shift+Tab");
    Type("\b");
    expectOnlyFocused("a root");
}

} // namespace
} // namespace quelmira::test
