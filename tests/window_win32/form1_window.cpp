/*
 * Test fixture helpers that drive the real Form1 window through synthetic input and read its state
 * back. SetUp creates the window and makes it the foreground window, since SendInput feeds the
 * foreground input stream. PressKey, Type and Click build INPUT arrays and pass them to SendAll,
 * which injects them and then waits in Settle until the window has handled them. Shown, FocusName
 * and ControlName read the label text and the focus back as names the tests compare. OpenedMenu
 * starts a MenuReader timer before a popup menu opens, so the timer can read the menu from inside
 * its modal loop and then close it or choose an item.
 */
#include "form1_window.h"

#include <algorithm>
#include <chrono>

namespace quelmira::test {
namespace {

// Adds one down or up event per held modifier, always in the order Shift, Control, Alt.
void AddModifiers(std::vector<INPUT>& inputs, const Held& held, bool up) {
    const std::pair<bool, WORD> modifiers[] = {
        {held.shift, VK_SHIFT}, {held.control, VK_CONTROL}, {held.alt, VK_MENU}};
    for (const auto& [isHeld, key] : modifiers) {
        if (isHeld) {
            inputs.push_back(KeyInput(key, up, false));
        }
    }
}

} // namespace

// Each alert the form raises increments alerts_. The final assertion stops the test when keys
// would go to another window.
void Form1Window::SetUp() {
    form_ = Form1::Create(GetModuleHandleW(nullptr), {.alert = [this] { ++alerts_; }});
    ASSERT_TRUE(form_);
    form_->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->Handle());
    Settle();
    ASSERT_EQ(GetForegroundWindow(), form_->Handle()) << "the window did not become active";
}

// Clearing the thread's queue keeps leftover messages, such as the quit message, away from the
// next window created on this thread.
void Form1Window::TearDown() {
    form_.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message the window's end posts, among others.
    }
}

// form_ may be null after TearDown or a failed SetUp; nullptr is then passed on.
void Form1Window::Settle() {
    if (!SettleInput(form_ ? form_->Handle() : nullptr)) {
        ADD_FAILURE() << "the window's input was not handled within the time limit";
    }
}

// SendInput returns how many events it inserted, so a smaller count means input was blocked.
// OpenedMenu passes settle false and pumps messages itself.
void Form1Window::SendAll(std::vector<INPUT>& inputs, bool settle) {
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)),
              inputs.size());
    if (settle) {
        Settle();
    }
}

// All key-downs go before a single key-up, so repeat 3 sends three downs and one up. Modifiers go
// down first and up last, all in one SendInput batch.
void Form1Window::PressKey(WORD virtualKey, Held held, bool extended, int repeat) {
    std::vector<INPUT> inputs;
    AddModifiers(inputs, held, false);
    for (int count = 0; count < repeat; ++count) {
        inputs.push_back(KeyInput(virtualKey, false, extended));
    }
    inputs.push_back(KeyInput(virtualKey, true, extended));
    AddModifiers(inputs, held, true);
    SendAll(inputs);
}

// Backspace is sent as VK_BACK. VkKeyScanW returns the virtual key in its low byte and the needed
// Shift, Control and Alt as bits 0x100, 0x200 and 0x400; -1 means no key on the layout types the
// character.
void Form1Window::Type(std::string_view characters) {
    for (const char character : characters) {
        if (character == '\b') {
            PressKey(VK_BACK);
            continue;
        }
        const SHORT scan = VkKeyScanW(static_cast<wchar_t>(character));
        ASSERT_NE(scan, -1) << "no key types " << character;
        Held held;
        held.shift = (scan & 0x100) != 0;
        held.control = (scan & 0x200) != 0;
        held.alt = (scan & 0x400) != 0;
        PressKey(static_cast<WORD>(scan & 0xff), held);
    }
}

// Down and up go at the control's centre in one batch.
void Form1Window::Click(HWND control, bool right) {
    const POINT centre = CentreOf(control);
    std::vector<INPUT> inputs{
        MouseInput(centre, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
        MouseInput(centre, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)};
    SendAll(inputs);
}

// One extra element holds the terminator GetWindowTextW writes. The string is then cut to the
// returned count, which excludes it, so an empty label gives an empty string.
std::wstring Form1Window::Shown() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(form_->Label1())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(form_->Label1(), text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string Form1Window::FocusName() const {
    return ControlName(GetFocus());
}

// GetFocus returns null when the focus is outside this thread's windows, giving "".
std::string Form1Window::ControlName(HWND control) const {
    if (control == nullptr) {
        return "";
    }
    if (control == form_->Handle()) {
        return "Form1";
    }
    if (control == form_->Label1()) {
        return "Label1";
    }
    for (int number = 1; number <= 13; ++number) {
        if (control == form_->Command(number)) {
            return "Command" + std::to_string(number);
        }
    }
    return "(another window)";
}

// Sends the BN_CLICKED notification a button sends when pressed, with its ID and handle, without
// any input or focus change.
void Form1Window::PressDirectly(int number) {
    SendMessageW(form_->Handle(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(form_->Command(number)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(form_->Command(number)));
}

// The lock state belongs to the desktop and outlives the test program, while a new thread may
// read it as off until it sees a NumLock key itself; so the key is pressed until this thread
// sees the lock on, at most twice.
void Form1Window::NumLockOn() {
    for (int presses = 0; presses < 2 && (GetKeyState(VK_NUMLOCK) & 1) == 0; ++presses) {
        PressKey(VK_NUMLOCK);
    }
    ASSERT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
}

// GMEM_MOVEABLE memory is what CF_UNICODETEXT needs; after SetClipboardData the system owns the
// block, so it is not freed here. One extra char16_t holds the terminator.
void Form1Window::SetClipboard(std::u16string_view text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    auto* characters = static_cast<char16_t*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), characters);
    characters[text.size()] = u'\0';
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// Returns "(clipboard busy)" when it cannot be opened, and an empty string when it holds no
// Unicode text.
std::u16string Form1Window::Clipboard() const {
    std::u16string text;
    if (!OpenClipboard(nullptr)) {
        return u"(clipboard busy)";
    }
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const char16_t*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

namespace {

// Reads the open popup menu from a timer, which the menu's own message loop runs, then closes
// it, or clicks the item at a position.
class MenuReader {
public:
    // The state is static, so each new reader resets it. A timer with no window belongs to the
    // thread and fires every 10 ms.
    explicit MenuReader(int choose = -1) {
        items_.clear();
        done_ = false;
        choose_ = choose;
        timer_ = SetTimer(nullptr, 0, 10, Read);
    }
    ~MenuReader() { KillTimer(nullptr, timer_); }
    MenuReader(const MenuReader&) = delete;
    MenuReader& operator=(const MenuReader&) = delete;

    bool Done() const { return done_; }
    std::vector<MenuItem> Items() const { return items_; }

private:
    // #32768 is the system class of popup menu windows. Ticks before the menu is visible return
    // early; done_ keeps a menu from being read twice.
    static void CALLBACK Read(HWND, UINT, UINT_PTR, DWORD) {
        HWND popup = FindWindowW(L"#32768", nullptr);
        if (done_ || popup == nullptr || !IsWindowVisible(popup)) {
            return;
        }
        auto* menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
        for (int index = 0; index < GetMenuItemCount(menu); ++index) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, static_cast<UINT>(index), text, 64, MF_BYPOSITION);
            const UINT state = GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
            // An item counts as enabled only when it is neither greyed nor disabled.
            items_.push_back({text, (state & (MF_GRAYED | MF_DISABLED)) == 0});
        }
        done_ = true;
        // A greyed item would not close the menu when clicked.
        if (choose_ < 0 || choose_ >= static_cast<int>(items_.size()) || !items_[choose_].enabled) {
            EndMenu();
            return;
        }
        RECT item;
        // With a null window, GetMenuItemRect gives the item's rectangle in screen coordinates,
        // where the mouse input clicks its centre.
        GetMenuItemRect(nullptr, menu, static_cast<UINT>(choose_), &item);
        const POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        INPUT click[] = {MouseInput(at, MOUSEEVENTF_LEFTDOWN), MouseInput(at, MOUSEEVENTF_LEFTUP)};
        SendInput(2, click, sizeof(INPUT));
    }

    // A TIMERPROC gets no context pointer, so its state is static and only one reader can work at
    // a time.
    static inline std::vector<MenuItem> items_;
    static inline bool done_ = false;
    static inline int choose_ = -1;
    UINT_PTR timer_;
};

} // namespace

// The overload for menus opened by input. The inputs are sent without settling, because waiting
// happens in the loop below.
std::vector<MenuItem> OpenedMenu(Form1Window& test, std::vector<INPUT> inputs, int choose) {
    return OpenedMenu(
        test, [&] { test.SendAll(inputs, false); }, choose);
}

std::vector<MenuItem> OpenedMenu(Form1Window& test, const std::function<void()>& open, int choose) {
    // The reader and its timer must exist before open() runs, or a menu loop started inside it
    // would never be read.
    const MenuReader reader(choose);
    open();
    const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
    MSG message;
    // Pumps messages until the menu has been read or kSettleLimit passes; when the queue is empty
    // it waits up to 10 ms for new input.
    while (!reader.Done() && std::chrono::steady_clock::now() < deadline) {
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            HandleMessage(GetActiveWindow(), message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    // Settling lets the window handle the command of a chosen item. If the menu never appeared,
    // the list comes back empty.
    test.Settle();
    return reader.Items();
}

} // namespace quelmira::test
