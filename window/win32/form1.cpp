#include "window/win32/form1.h"

#include "window/paste_text.h"
#include "window/shown_text.h"
#include "window/win32/clipboard.h"
#include "window/win32/default_look.h"
#include "window/win32/display_menu.h"
#include "window/win32/focus_marks.h"
#include "window/win32/fonts.h"
#include "window/win32/input_method.h"
#include "window/win32/wide_text.h"

#include <commctrl.h>
#include <utility>
#include <windowsx.h>

namespace quelmira {
namespace {

constexpr wchar_t kWindowClass[] = L"QuelmiraForm1";
// A caption with the system menu and a close box: no sizing border, no minimise or maximise box.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
// Control ids stay clear of IDOK (1) and IDCANCEL (2), which the dialog manager sends for
// Enter and Escape.
constexpr int kLabel1Id = 100;
constexpr int kFirstCommandId = 101;
constexpr int kIconResource = 1;

RECT PixelRect(const TwipsRect& twips, int dpi) {
    const int left = Pixels(twips.left, dpi);
    const int top = Pixels(twips.top, dpi);
    return {left, top, left + Pixels(twips.width, dpi), top + Pixels(twips.height, dpi)};
}

void Place(HWND control, const RECT& rect) {
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Once per process: a second Form1 (as in tests) finds the class there.
void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance, kWindowClass, &windowClass)) {
        return;
    }
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
}

} // namespace

void SystemAlert() {
    MessageBeep(MB_OK);
}

std::unique_ptr<Form1> Form1::Create(HINSTANCE instance, SystemServices system) {
    // The push buttons and the label of the common controls' version 6, which the manifest asks
    // for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    auto form = std::make_unique<Form1>(instance, std::move(system), CreateToken{});
    if (form->window_ == nullptr) {
        return nullptr;
    }
    return form;
}

Form1::Form1(HINSTANCE instance, SystemServices system, CreateToken)
    : instance_(instance), alert_(std::move(system.alert)), face_(InstalledWindowFace()),
      highContrast_(std::move(system.highContrast)), paint_(highContrast_()),
      icons_(instance, kIconResource) {
    keyHandler_ = [this](HWND button, const KeyCommand& command) {
        return runKeyCommand(button, command);
    };
    RegisterWindowClass(instance_, WindowProc);
    // Made at the system's DPI, everything in place from the start; a window that Windows puts
    // on a monitor of another DPI is then laid out again for that one.
    dpi_ = static_cast<int>(GetDpiForSystem());
    const SIZE frame = FrameSize(dpi_);
    CreateWindowExW(kWindowExStyle, kWindowClass, Wide(kWindowTitle), kWindowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, frame.cx, frame.cy, nullptr, nullptr, instance_, this);
    if (window_ == nullptr) {
        return;
    }
    makeFonts();
    createControls();
    // At the system's DPI the class's icons are already of the right sizes; setting the same
    // again would cost the start a new icon on the title bar.
    if (const auto dpi = static_cast<int>(GetDpiForWindow(window_)); dpi != dpi_) {
        applyDpi(dpi, nullptr);
    }
    load();
}

Form1::~Form1() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void Form1::Show(int showCommand) {
    // Before the first paint, so that the buttons are not all drawn again for it.
    ShowFocusMarks(window_);
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(commands_.front());
}

LRESULT CALLBACK Form1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->handle(message, wParam, lParam);
}

LRESULT Form1::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            const int number = LOWORD(wParam) - kFirstCommandId + 1;
            if (number >= 1 && number <= static_cast<int>(kButtons.size())) {
                press(number);
            }
        }
        return 0; // IDOK, IDCANCEL and the label's clicks among them: nothing of the kind here
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == label1_) {
            return colourDisplay(reinterpret_cast<HDC>(wParam));
        }
        break;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, paint_.FormBrush());
        return 1;
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        // A contrast theme switched on or off, or its colours changed.
        followSystemColours();
        break;
    case WM_CONTEXTMENU:
        if (showContextMenu(lParam)) {
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // Sent before the mouse's message whenever the pointer moves over a control.
        tooltip_.PointerOver(reinterpret_cast<HWND>(wParam));
        break;
    case WM_NOTIFY:
        if (tooltip_.Answer(*reinterpret_cast<NMHDR*>(lParam))) {
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            rememberFocus();
        } else {
            restoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        restoreFocus();
        return 0;
    case WM_GETDPISCALEDSIZE:
        // Asked before a move to a monitor of another DPI, so that the rectangle Windows then
        // suggests has the window's own size there.
        *reinterpret_cast<SIZE*>(lParam) = FrameSize(static_cast<int>(wParam));
        return TRUE;
    case WM_DPICHANGED:
        applyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CHANGEUISTATE:
        if (const auto kept = WithoutHidingFocus(wParam)) {
            wParam = *kept;
            break;
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(fonts_.window.get());
    case WM_DESTROY:
        forgetControls();
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        return DefWindowProcW(std::exchange(window_, nullptr), message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

HWND Form1::createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style,
                          const TwipsRect& place, int id, HFONT font) {
    const RECT rect = PixelRect(place, dpi_);
    HWND control =
        CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void Form1::createControls() {
    // SS_NOTIFY: the label takes the mouse for its tooltip, rather than passing it to the window.
    label1_ = createControl(L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY,
                            kLabel1Rect, kLabel1Id, fonts_.display.get());
    accessibility_.DescribeDisplay(label1_,
                                   [this]() -> const std::string& { return DisplayText(); });
    tooltip_.Attach(window_, label1_, DisplayText());
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        const ButtonRow& row = kButtons[index];
        const int id = kFirstCommandId + static_cast<int>(index);
        // Created in table order, the buttons tab in that order. The first starts the group that
        // the arrow keys move within.
        const DWORD group = index == 0 ? WS_GROUP : 0;
        HWND button =
            createControl(L"BUTTON", Wide(row.caption), WS_TABSTOP | group | BS_PUSHBUTTON,
                          row.rect, id, fonts_.buttons[index].get());
        accessibility_.NameControl(button, Wide(row.accessibleName));
        RouteButtonKeys(button, &keyHandler_);
        KeepDefaultLookWithFocus(button);
        commands_[index] = button;
    }
    TurnOffInputMethod(window_);
}

void Form1::applyDpi(int dpi, const RECT* suggested) {
    dpi_ = dpi;
    // Moved and sized in one step: in two, a window dragged to another monitor jumps under the
    // cursor in between. The size is the window's own, which is what Windows suggests too once
    // it has asked WM_GETDPISCALEDSIZE.
    const SIZE frame = FrameSize(dpi_);
    const POINT at = suggested != nullptr ? POINT{suggested->left, suggested->top} : POINT{};
    SetWindowPos(window_, nullptr, at.x, at.y, frame.cx, frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (suggested != nullptr ? 0 : SWP_NOMOVE));
    layOutControls();
    // The new fonts are set before the old ones go, so no control is left with a deleted font.
    const Fonts old = std::exchange(fonts_, {});
    makeFonts();
    setFonts();
    icons_.Apply(window_, dpi_);
}

SIZE Form1::FrameSize(int dpi) const {
    RECT frame = PixelRect(kClientArea, dpi);
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, static_cast<UINT>(dpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void Form1::layOutControls() {
    Place(label1_, PixelRect(kLabel1Rect, dpi_));
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        Place(commands_[index], PixelRect(kButtons[index].rect, dpi_));
    }
}

void Form1::makeFonts() {
    fonts_.window = CreateWindowFont(kWindowFont, dpi_, face_);
    fonts_.display = CreateWindowFont(kDisplayFont, dpi_, face_);
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        fonts_.buttons[index] = CreateWindowFont(kButtons[index].font, dpi_, face_);
    }
}

void Form1::setFonts() {
    SendMessageW(label1_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.display.get()), TRUE);
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        SendMessageW(commands_[index], WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts_.buttons[index].get()), TRUE);
    }
}

void Form1::load() {
    core_.Load();
    showDisplayText();
}

void Form1::press(int number) {
    showOutcome(core_.Press(number));
}

bool Form1::runKeyCommand(HWND button, const KeyCommand& command) {
    switch (command.kind) {
    case KeyCommandKind::None:
        return false;
    case KeyCommandKind::PressButton:
        press(command.button);
        // The button still gets the character, and does nothing with it.
        return false;
    case KeyCommandKind::PressFocused:
        // The button's own click: what a mouse click on it runs, once per key press.
        press(GetDlgCtrlID(button) - kFirstCommandId + 1);
        return true;
    case KeyCommandKind::Swallow:
        return true;
    case KeyCommandKind::Copy:
        copy();
        return true;
    case KeyCommandKind::Paste:
        paste();
        return true;
    case KeyCommandKind::ShowContextMenu:
        showContextMenu(-1);
        return true;
    }
    return false;
}

void Form1::copy() {
    // A copy that did not reach the clipboard would leave an older number there to be pasted
    // elsewhere.
    if (!CopyToClipboard(window_, DisplayText())) {
        alert_();
    }
}

void Form1::paste() {
    const auto clipboard = ClipboardText(window_, kMaxPasteCharacters);
    const auto outcome = clipboard ? core_.Paste(*clipboard) : std::nullopt;
    if (outcome) {
        showOutcome(*outcome);
    } else {
        alert_();
    }
}

bool Form1::showContextMenu(LPARAM where) {
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    RECT display;
    GetWindowRect(label1_, &display);
    if (MenuFromKeyboard(where)) {
        // At the display's top left.
        at = {display.left + 1, display.top + 1};
    } else if (!PtInRect(&display, at)) {
        return false;
    }
    // Only whether text is offered: opening the clipboard may wait for another program, and
    // reading it may have one render a large text, and the menu opens at once. A paste that is
    // refused sounds the alert.
    switch (ChooseFromDisplayMenu(window_, at, ClipboardOffersText())) {
    case DisplayMenuChoice::Copy:
        copy();
        break;
    case DisplayMenuChoice::Paste:
        paste();
        break;
    case DisplayMenuChoice::None:
        break;
    }
    return true;
}

void Form1::showOutcome(const PressOutcome& outcome) {
    const bool shownTextChanged = showDisplayText();
    tooltip_.DisplayChanged();
    // A screen reader stops speaking when the focus moves: move it first, then announce.
    if (outcome.focus == FocusToRoot::Yes) {
        SetFocus(commands_.back());
    }
    if (outcome.announce) {
        accessibility_.DisplayChanged(label1_, shownTextChanged);
    }
}

bool Form1::showDisplayText() {
    std::wstring shown = Widened(ShownText(DisplayText()));
    if (shown == shownText_) {
        return false;
    }
    shownText_ = std::move(shown);
    SetWindowTextW(label1_, shownText_.c_str());
    return true;
}

LRESULT Form1::colourDisplay(HDC dc) {
    SetBkColor(dc, paint_.DisplayBackground());
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, paint_.DisplayText());
    return reinterpret_cast<LRESULT>(paint_.DisplayBrush());
}

void Form1::followSystemColours() {
    paint_.Remake(highContrast_());
    // The common controls take the system's colours anew only when told.
    SendMessageW(label1_, WM_SYSCOLORCHANGE, 0, 0);
    for (HWND button : commands_) {
        SendMessageW(button, WM_SYSCOLORCHANGE, 0, 0);
    }
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form1::rememberFocus() {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) {
        focusWhenInactive_ = focus;
    }
}

void Form1::restoreFocus() {
    SetFocus(focusWhenInactive_ != nullptr ? focusWhenInactive_ : commands_.front());
}

void Form1::forgetControls() {
    accessibility_.Forget(label1_);
    for (HWND button : commands_) {
        accessibility_.Forget(button);
    }
}

} // namespace quelmira
