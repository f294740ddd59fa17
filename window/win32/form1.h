#pragma once

#include "window/control_table.h"
#include "window/form1_core.h"
#include "window/win32/accessibility.h"
#include "window/win32/button_keys.h"
#include "window/win32/display_tooltip.h"
#include "window/win32/fonts.h"
#include "window/win32/gdi_handle.h"
#include "window/win32/win32.h"
#include "window/win32/window_icons.h"
#include "window/win32/window_paint.h"

#include <array>
#include <functional>
#include <memory>

namespace quelmira {

// The sound a refused paste or a failed copy makes.
void SystemAlert();

// What Form1 asks of the system, which a test may answer in its place: whether high contrast is
// on (asked again whenever the system's colours or settings change), and the alert to sound.
struct SystemServices {
    HighContrastQuery highContrast = SystemHighContrast;
    std::function<void()> alert = SystemAlert;
};

// The program's one window, native to Windows: the display Label1 (a static control) above the
// push buttons Command1..Command13. It turns clicks and keys into Form1Core's presses and shows
// the display text afterwards; sizes and fonts follow the DPI of the window's monitor.
class Form1 {
public:
    // Creates the window, hidden, at the system's default position, with its controls laid out
    // for its monitor's DPI and the entry started. nullptr when Windows refuses the window.
    static std::unique_ptr<Form1> Create(HINSTANCE instance, SystemServices system = {});

private:
    struct CreateToken {};

public:
    // For Create only.
    Form1(HINSTANCE instance, SystemServices system, CreateToken);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    void Show(int showCommand);

    HWND Handle() const { return window_; }
    HWND Label1() const { return label1_; }
    HWND Label1Tooltip() const { return tooltip_.Handle(); }
    // Command<number>, 1 to 13.
    HWND Command(int number) const { return commands_.at(static_cast<std::size_t>(number - 1)); }
    int Dpi() const { return dpi_; }
    const std::string& DisplayText() const { return core_.DisplayText(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style,
                       const TwipsRect& place, int id, HFONT font);
    void createControls();
    // suggested: where Windows moves the window with the new DPI; nullptr keeps it in place.
    void applyDpi(int dpi, const RECT* suggested);
    // The window's outer size for the client area of the table at a DPI.
    SIZE FrameSize(int dpi) const;
    void layOutControls();
    void makeFonts();
    void setFonts();
    void load();

    void press(int number);
    bool runKeyCommand(HWND button, const KeyCommand& command);
    void copy();
    void paste();
    // Gives whether it was the display's menu; any other is Windows' own (the window menu).
    bool showContextMenu(LPARAM where);
    void showOutcome(const PressOutcome& outcome);
    // Gives whether the label's own text changed.
    bool showDisplayText();

    LRESULT colourDisplay(HDC dc);
    // After the system's colours or the high contrast setting changed: everything repainted.
    void followSystemColours();
    void rememberFocus();
    void restoreFocus();
    void forgetControls();

    // The entry comes first: it is made before, and outlives, every window and control.
    Form1Core core_;
    HINSTANCE instance_;
    std::function<void()> alert_;
    HWND window_ = nullptr;
    HWND label1_ = nullptr;
    std::array<HWND, kButtons.size()> commands_{};
    HWND focusWhenInactive_ = nullptr;
    int dpi_ = kStandardDpi;
    WindowFace face_;

    struct Fonts {
        FontHandle window;
        FontHandle display;
        std::array<FontHandle, kButtons.size()> buttons;
    };
    Fonts fonts_;
    HighContrastQuery highContrast_;
    WindowPaint paint_;
    WindowIcons icons_;
    std::wstring shownText_;

    KeyCommandHandler keyHandler_;
    Accessibility accessibility_;
    DisplayTooltip tooltip_;
};

} // namespace quelmira
