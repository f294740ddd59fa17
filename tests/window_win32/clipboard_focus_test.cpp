// What keyboard users and screen-reader users get beyond the key map, on the native window: a
// focused button that is always marked, copy, paste in place of the display (and the alert of a
// refused one), the display's context menu, and the keypad's decimal key.
#include "form1_window.h"
#include "other_program_clipboard.h"
#include "recorded_events.h"
#include "tests/model/paste_cases.h"

#include <string_view>

namespace quelmira::test {
namespace {

using ClipboardFocusTest = Form1Window;

// The pixels of a control as the screen shows them.
std::vector<COLORREF> PixelsOf(HWND control) {
    RECT rect;
    GetClientRect(control, &rect);
    HDC dc = GetDC(control);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < rect.bottom; y += 2) {
        for (int x = 0; x < rect.right; x += 2) {
            pixels.push_back(GetPixel(dc, x, y));
        }
    }
    ReleaseDC(control, dc);
    return pixels;
}

// A digit moves the focus to "√", which must then look different: the focus rectangle, shown
// from the start rather than after the first Tab, and kept after mouse clicks.
TEST_F(ClipboardFocusTest, FocusedButtonIsMarked) {
    EXPECT_EQ(SendMessageW(form_->Command(1), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    HWND root = form_->Command(13);
    const auto before = PixelsOf(root);
    ClickCommand(1);
    EXPECT_EQ(FocusName(), "Command13");
    UpdateWindow(root);
    EXPECT_NE(PixelsOf(root), before);
    // Windows asks to hide focus marks after mouse use; the window keeps them.
    SendMessageW(form_->Command(1), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    EXPECT_EQ(SendMessageW(root, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
}

TEST_F(ClipboardFocusTest, CopyPutsTheWholeDisplayOnTheClipboard) {
    Type("16");
    SetClipboard(u"");
    PressKey('C', {false, true});
    EXPECT_EQ(Clipboard(), u"16");
    EXPECT_EQ(Display(), "16");
    EXPECT_EQ(FocusName(), "Command13");
    Type(std::string(300, '8'));
    PressKey(VK_INSERT, {false, true}, true);
    EXPECT_EQ(Clipboard(), u"16" + std::u16string(300, u'8'));
}

// Another program holding the clipboard open for a moment: the copy waits for it rather than
// being lost. The other program lets go a moment after the window has taken the key, well within
// the window's patience (about half a second), however late the test's threads run.
TEST_F(ClipboardFocusTest, CopyWaitsForAnotherProgramToLetGoOfTheClipboard) {
    Type("16");
    SetClipboard(u"");
    ClipboardHolder holder(50);
    ASSERT_TRUE(holder.Holds());
    EXPECT_EQ(Clipboard(), u"(clipboard busy)");
    {
        const KeyDownWatch copyKey('C', holder.LetGoSignal());
        PressKey('C', {false, true});
    }
    holder.Release();
    EXPECT_EQ(Clipboard(), u"16");
    EXPECT_EQ(alerts_, 0);
}

// One that keeps it past the window's patience: the copy is lost, and the alert says so, as it
// does for a refused paste.
TEST_F(ClipboardFocusTest, CopyThatCannotReachTheClipboardSoundsTheAlert) {
    Type("16");
    SetClipboard(u"9");
    {
        const ClipboardHolder holder;
        ASSERT_TRUE(holder.Holds());
        PressKey('C', {false, true});
    }
    EXPECT_EQ(alerts_, 1);
    EXPECT_EQ(Clipboard(), u"9");
    EXPECT_EQ(Display(), "16");
}

// Ctrl+V: the shared table of pastes, each checked for the display, the focus, the alerts and
// what typing does afterwards.
class PasteTest : public Form1Window, public testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, ReplacesTheDisplayOrChangesNothing) {
    const PasteCase& paste = GetParam();
    for (const char click : std::string_view(paste.clicksBefore)) {
        ClickCommand(ButtonFor(click));
    }
    const std::string displayBefore = Display();
    const std::string focusBefore = FocusName();
    SetClipboard(paste.clipboard);
    PressKey('V', {false, true});
    if (paste.pasted) {
        EXPECT_EQ(Display(), *paste.pasted);
        EXPECT_EQ(FocusName(), "Command13");
        EXPECT_EQ(alerts_, 0);
    } else {
        EXPECT_EQ(Display(), displayBefore);
        EXPECT_EQ(FocusName(), focusBefore);
        EXPECT_EQ(alerts_, 1);
    }
    Type(paste.typedAfter);
    EXPECT_EQ(Display(), paste.displayAfter);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, PasteTest, testing::ValuesIn(PasteCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipboardFocusTest, ShiftInsertPastes) {
    Type("2.5");
    SetClipboard(u"49");
    PressKey(VK_INSERT, {true}, true);
    EXPECT_EQ(Display(), "49");
}

TEST_F(ClipboardFocusTest, MenuPastes) {
    Type("2.5");
    SetClipboard(u"１．５");
    OpenedMenu(*this, {KeyInput(VK_APPS, false, true), KeyInput(VK_APPS, true, true)}, 1);
    EXPECT_EQ(Display(), "1.5");
    EXPECT_EQ(FocusName(), "Command13");
}

TEST_F(ClipboardFocusTest, PasteOfSomethingOtherThanTextIsRefused) {
    ClickCommand(11);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, CreateBitmap(4, 4, 1, 32, nullptr));
    CloseClipboard();
    PressKey('V', {false, true});
    EXPECT_EQ(Display(), ".");
    EXPECT_EQ(FocusName(), "Command11");
    EXPECT_EQ(alerts_, 1);
}

// One display update for the whole paste, not one per digit: the label's text set once, and one
// announcement.
TEST_F(ClipboardFocusTest, MillionDigitsPasteWhole) {
    Type("16");
    SetClipboard(std::u16string(1'000'000, u'9'));
    const MessageHook messages;
    const WinEventLog events(form_->Label1());
    ASSERT_TRUE(messages.Hooked());
    ASSERT_TRUE(events.Hooked());
    PressKey('V', {false, true});
    EXPECT_EQ(Display(), std::string(1'000'000, '9'));
    EXPECT_EQ(Shown().size(), 256u);
    EXPECT_EQ(SeenMessages::Count(form_->Label1(), WM_SETTEXT), 1);
    EXPECT_EQ(events.Of(EVENT_OBJECT_LIVEREGIONCHANGED), 1);
}

TEST_F(ClipboardFocusTest, RightClickOnTheDisplayOffersCopyAndPaste) {
    SetClipboard(u"12");
    const POINT at = CentreOf(form_->Label1());
    const auto items = OpenedMenu(
        *this, {MouseInput(at, MOUSEEVENTF_RIGHTDOWN), MouseInput(at, MOUSEEVENTF_RIGHTUP)});
    EXPECT_EQ(items, (std::vector<MenuItem>{{L"コピー", true}, {L"貼り付け", true}}));
    EXPECT_EQ(Display(), "");
}

// "貼り付け" is there for any text, which the paste then takes or refuses with the alert: the menu
// asks only whether text is offered.
class PasteOfferedTest : public Form1Window, public testing::WithParamInterface<std::u16string> {};

TEST_P(PasteOfferedTest, ForAnyText) {
    SetClipboard(GetParam());
    const auto byShiftF10 =
        OpenedMenu(*this, {KeyInput(VK_SHIFT, false, false), KeyInput(VK_F10, false, false),
                           KeyInput(VK_F10, true, false), KeyInput(VK_SHIFT, true, false)});
    EXPECT_EQ(byShiftF10, (std::vector<MenuItem>{{L"コピー", true}, {L"貼り付け", true}}));
    const auto byMenuKey =
        OpenedMenu(*this, {KeyInput(VK_APPS, false, true), KeyInput(VK_APPS, true, true)});
    EXPECT_EQ(byMenuKey.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, PasteOfferedTest,
                         testing::Values(u"abc", u"1E+99999999", u"", u"1E-05", u"１２"));

TEST_F(ClipboardFocusTest, PasteIsGreyedWithoutText) {
    for (const bool picture : {false, true}) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        if (picture) {
            SetClipboardData(CF_BITMAP, CreateBitmap(4, 4, 1, 32, nullptr));
        }
        CloseClipboard();
        const auto items =
            OpenedMenu(*this, {KeyInput(VK_APPS, false, true), KeyInput(VK_APPS, true, true)});
        EXPECT_EQ(items, (std::vector<MenuItem>{{L"コピー", true}, {L"貼り付け", false}}))
            << (picture ? "a picture" : "an empty clipboard");
    }
}

TEST_F(ClipboardFocusTest, MenuPasteOfLettersSoundsTheAlert) {
    Type("7.");
    SetClipboard(u"abc");
    OpenedMenu(*this, {KeyInput(VK_APPS, false, true), KeyInput(VK_APPS, true, true)}, 1);
    EXPECT_EQ(Display(), "7.");
    EXPECT_EQ(alerts_, 1);
}

// The menu opens at once while another program holds the clipboard open, "貼り付け" there as text
// is offered; chosen, the paste cannot read the clipboard and sounds the alert.
TEST_F(ClipboardFocusTest, MenuOpensWhileAnotherProgramHoldsTheClipboard) {
    Type("7.");
    SetClipboard(u"12");
    const ClipboardHolder holder;
    ASSERT_TRUE(holder.Holds());
    const auto items =
        OpenedMenu(*this, {KeyInput(VK_APPS, false, true), KeyInput(VK_APPS, true, true)}, 1);
    EXPECT_EQ(items, (std::vector<MenuItem>{{L"コピー", true}, {L"貼り付け", true}}));
    EXPECT_EQ(Display(), "7.");
    EXPECT_EQ(alerts_, 1);
}

// Opening the menu has no program make its text: one that renders it only when asked (as a
// spreadsheet does a copied range) is asked once the paste is chosen.
TEST_F(ClipboardFocusTest, MenuHasNoTextMadeUntilThePaste) {
    const RenderingOwner owner(u"12");
    ASSERT_TRUE(owner.Owns());
    const auto items =
        OpenedMenu(*this, {KeyInput(VK_APPS, false, true), KeyInput(VK_APPS, true, true)});
    EXPECT_EQ(items, (std::vector<MenuItem>{{L"コピー", true}, {L"貼り付け", true}}));
    EXPECT_EQ(owner.Renderings(), 0);
    PressKey('V', {false, true});
    EXPECT_EQ(Display(), "12");
    EXPECT_EQ(owner.Renderings(), 1);
}

// Windows sends WM_CONTEXTMENU for the Menu key and Shift+F10 with both coordinates -1, which
// in a 64-bit LPARAM may arrive as 0xFFFFFFFF or as -1; either opens the display's menu.
TEST_F(ClipboardFocusTest, MenuFromTheKeyboardInEitherEncoding) {
    SetClipboard(u"12");
    for (const LPARAM fromKeyboard : {static_cast<LPARAM>(-1), static_cast<LPARAM>(0xFFFFFFFF)}) {
        const auto items = OpenedMenu(*this, [&] {
            PostMessageW(form_->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form_->Handle()),
                         fromKeyboard);
        });
        EXPECT_EQ(items, (std::vector<MenuItem>{{L"コピー", true}, {L"貼り付け", true}}))
            << std::hex << fromKeyboard;
    }
}

// A right click on the title bar opens the window menu (Move, Close...), which is Windows' own.
TEST_F(ClipboardFocusTest, RightClickOnTheCaptionOpensTheWindowMenu) {
    RECT frame;
    GetWindowRect(form_->Handle(), &frame);
    POINT clientTop{0, 0};
    ClientToScreen(form_->Handle(), &clientTop);
    const POINT caption{frame.left + (frame.right - frame.left) / 3, (frame.top + clientTop.y) / 2};
    ASSERT_EQ(SendMessageW(form_->Handle(), WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)),
              HTCAPTION);
    const auto items = OpenedMenu(*this, {MouseInput(caption, MOUSEEVENTF_RIGHTDOWN),
                                          MouseInput(caption, MOUSEEVENTF_RIGHTUP)});
    HMENU windowMenu = GetSystemMenu(form_->Handle(), FALSE);
    ASSERT_NE(windowMenu, nullptr);
    std::vector<std::wstring> expected;
    for (int index = 0; index < GetMenuItemCount(windowMenu); ++index) {
        wchar_t text[64] = {};
        GetMenuStringW(windowMenu, static_cast<UINT>(index), text, 64, MF_BYPOSITION);
        expected.push_back(text);
    }
    std::vector<std::wstring> texts;
    for (const MenuItem& item : items) {
        texts.push_back(item.text);
    }
    EXPECT_FALSE(texts.empty()) << "no menu opened";
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(Display(), "");
}

// The keypad's decimal key types what the layout gives it ("." here, "," on a German
// layout, which the test run under such a layout checks); either way it is the point.
TEST_F(ClipboardFocusTest, KeypadDecimalKeyIsThePoint) {
    NumLockOn();
    Type("1");
    PressKey(VK_DECIMAL);
    Type("5");
    EXPECT_EQ(Display(), "1.5");
}

// What Windows delivers for the keypad's decimal key on a layout that types a comma: the
// comma, with the key's scan code. The main keyboard's comma stays ignored.
TEST_F(ClipboardFocusTest, KeypadCommaIsThePointMainCommaIsNot) {
    constexpr LPARAM kKeypadDecimal = 1 | (0x53 << 16);
    constexpr LPARAM kMainComma = 1 | (0x33 << 16);
    Type("1");
    SendMessageW(GetFocus(), WM_CHAR, L',', kMainComma);
    EXPECT_EQ(Display(), "1");
    SendMessageW(GetFocus(), WM_CHAR, L',', kKeypadDecimal);
    Type("5");
    EXPECT_EQ(Display(), "1.5");
}

} // namespace
} // namespace quelmira::test
