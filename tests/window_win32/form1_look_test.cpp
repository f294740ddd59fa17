// The native Form1 as it first appears: the window, its controls at the monitor's DPI, fonts,
// colours, focus, tab order and what screen readers are told. The geometry tables are the
// control table's twips worked out by hand at 96 and 144 DPI; run in a Wine prefix of either.
#include "form1_window.h"
#include "recorded_annotations.h"
#include "recorded_events.h"
#include "tests/model/announcement_cases.h"
#include "window/win32/fonts.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace quelmira::test {
namespace {

// Left, top, right and bottom, in pixels of the client area.
using Edges = std::array<LONG, 4>;

struct Expected {
    Edges client;
    std::map<std::string, Edges> controls;
    int buttonFontHeight;
    int displayFontHeight;
    int windowFontHeight;
};

Edges Box(LONG left, LONG top, LONG width, LONG height) {
    return {left, top, left + width, top + height};
}

Edges EdgesOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// 15 twips a pixel.
const Expected kAt96{Box(0, 0, 694, 346),
                     {{"Label1", Box(8, 8, 681, 129)},
                      {"Command1", Box(8, 152, 89, 89)},
                      {"Command2", Box(104, 152, 89, 89)},
                      {"Command3", Box(200, 152, 89, 89)},
                      {"Command4", Box(296, 152, 89, 89)},
                      {"Command5", Box(392, 152, 89, 89)},
                      {"Command6", Box(8, 248, 89, 89)},
                      {"Command7", Box(104, 248, 89, 89)},
                      {"Command8", Box(200, 248, 89, 89)},
                      {"Command9", Box(296, 248, 89, 89)},
                      {"Command10", Box(392, 248, 89, 89)},
                      {"Command11", Box(496, 152, 89, 89)},
                      {"Command12", Box(592, 152, 97, 89)},
                      {"Command13", Box(496, 248, 193, 89)}},
                     -80,
                     -133,
                     -12};

// 10 twips a pixel, halves rounded up as MulDiv rounds them.
const Expected kAt144{Box(0, 0, 1041, 519),
                      {{"Label1", Box(12, 12, 1022, 194)},
                       {"Command1", Box(12, 228, 134, 134)},
                       {"Command2", Box(156, 228, 134, 134)},
                       {"Command3", Box(300, 228, 134, 134)},
                       {"Command4", Box(444, 228, 134, 134)},
                       {"Command5", Box(588, 228, 134, 134)},
                       {"Command6", Box(12, 372, 134, 134)},
                       {"Command7", Box(156, 372, 134, 134)},
                       {"Command8", Box(300, 372, 134, 134)},
                       {"Command9", Box(444, 372, 134, 134)},
                       {"Command10", Box(588, 372, 134, 134)},
                       {"Command11", Box(744, 228, 134, 134)},
                       {"Command12", Box(888, 228, 146, 134)},
                       {"Command13", Box(744, 372, 290, 134)}},
                      -120,
                      -200,
                      -18};

const wchar_t* const kCaptions[] = {L"１", L"２", L"３", L"４", L"５", L"６", L"７",
                                    L"８", L"９", L"０", L".",  L"消", L"√"};
const wchar_t* const kSpokenNames[] = {L"1", L"2", L"3", L"4",      L"5",    L"6",     L"7",
                                       L"8", L"9", L"0", L"小数点", L"消去", L"平方根"};

Edges ClientRectOf(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return EdgesOf(rect);
}

Edges ClientAreaOf(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return EdgesOf(client);
}

std::wstring TextOf(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

LOGFONTW FontOf(HWND window) {
    LOGFONTW font{};
    auto* handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    GetObjectW(handle, sizeof font, &font);
    return font;
}

// The face Windows' font mapping gives the control's font, and whether it has every glyph of
// the text.
std::pair<std::wstring, bool> ResolvedFace(HWND window, const std::wstring& text) {
    HDC dc = GetDC(window);
    auto* font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    bool all = true;
    for (const WORD glyph : glyphs) {
        all = all && glyph != 0xffff;
    }
    return {face, all};
}

COLORREF ScreenPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// The width of the icon of a kind (ICON_SMALL, ICON_BIG) that Windows shows for the window: its
// own, or else its class's; 0 when it has none.
int IconWidth(HWND window, WPARAM kind) {
    auto* icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(
            GetClassLongPtrW(window, kind == ICON_SMALL ? GCLP_HICONSM : GCLP_HICON));
    }
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return 0;
    }
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    return mask.bmWidth;
}

// The outer size of Form1 for its client area of 694 x 346 twips-pixels scaled to a DPI.
SIZE FrameFor(HWND window, LONG clientWidth, LONG clientHeight, UINT dpi) {
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
                             dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

class Form1LookTest : public Form1Window {
protected:
    const Expected& expected() const { return form_->Dpi() == 144 ? kAt144 : kAt96; }
    void SetUp() override {
        Form1Window::SetUp();
        RecordProperty("dpi", form_ ? form_->Dpi() : 0);
        if (form_ && form_->Dpi() != 96 && form_->Dpi() != 144) {
            GTEST_SKIP() << "no table for " << form_->Dpi() << " DPI";
        }
    }
};

TEST_F(Form1LookTest, StartsEmptyWithFocusOnCommand1) {
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(Shown(), L"");
    EXPECT_EQ(FocusName(), "Command1");
}

TEST_F(Form1LookTest, WindowIsFixedWithCloseBoxOnly) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form_->Handle(), GWL_STYLE));
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME) << "resizable";
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(TextOf(form_->Handle()), L"Quelmira");
    EXPECT_EQ(ClientAreaOf(form_->Handle()), expected().client);
    EXPECT_NE(GetClassLongPtrW(form_->Handle(), GCLP_HICON), 0) << "no program icon";
    EXPECT_NE(GetClassLongPtrW(form_->Handle(), GCLP_HICONSM), 0) << "no small icon";
}

// The title bar's and Alt+Tab's icons, each drawn at the size Windows uses at the DPI.
TEST_F(Form1LookTest, IconsOfTheSizesOfItsDpi) {
    const auto dpi = static_cast<UINT>(form_->Dpi());
    EXPECT_EQ(IconWidth(form_->Handle(), ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    EXPECT_EQ(IconWidth(form_->Handle(), ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, dpi));
}

// The focus marks show from the start: the window clears Windows' "hide focus" state when it
// is shown (Wine keeps no such state, so the message itself is what can be seen here).
TEST_F(Form1LookTest, ShowClearsTheHideFocusState) {
    {
        const MessageHook hook;
        ASSERT_TRUE(hook.Hooked());
        form_->Show(SW_SHOWNORMAL);
    }
    EXPECT_TRUE(SeenMessages::Saw(form_->Handle(), WM_CHANGEUISTATE,
                                  MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS)));
}

TEST_F(Form1LookTest, RunsPerMonitorDpiAware) {
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(GetWindowDpiAwarenessContext(form_->Handle()),
                                             DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
                GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(
                    form_->Handle())) == DPI_AWARENESS_PER_MONITOR_AWARE);
    EXPECT_EQ(form_->Dpi(), static_cast<int>(GetDpiForWindow(form_->Handle())));
}

TEST_F(Form1LookTest, ControlsFollowTheTable) {
    EXPECT_EQ(ClientRectOf(form_->Label1()), expected().controls.at("Label1"));
    EXPECT_EQ(GetFocus() == form_->Label1(), false);
    for (int number = 1; number <= 13; ++number) {
        HWND button = form_->Command(number);
        const std::string name = "Command" + std::to_string(number);
        EXPECT_EQ(ClientRectOf(button), expected().controls.at(name)) << name;
        EXPECT_EQ(TextOf(button), kCaptions[number - 1]) << name;
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
        // Only the focused button, which Enter presses, looks like the default one.
        const DWORD type = number == 1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        EXPECT_EQ(style & BS_TYPEMASK, type) << name;
        EXPECT_TRUE(style & WS_TABSTOP) << name;
        EXPECT_TRUE(IsWindowEnabled(button) && IsWindowVisible(button)) << name;
        EXPECT_NE(GetDlgCtrlID(button), IDOK) << name;
        EXPECT_NE(GetDlgCtrlID(button), IDCANCEL) << name;
    }
}

TEST_F(Form1LookTest, FontsFollowTheTable) {
    const bool installed = FontFamilyInstalled(kFontFamily);
    const auto expectCharset = [&](int table) { return installed ? table : SHIFTJIS_CHARSET; };
    // Wherever these tests run, the stand-in is installed.
    const wchar_t* face = installed ? L"ＭＳ ゴシック" : L"IPAGothic";
    const LOGFONTW display = FontOf(form_->Label1());
    EXPECT_STREQ(display.lfFaceName, face);
    EXPECT_EQ(display.lfHeight, expected().displayFontHeight);
    EXPECT_EQ(display.lfWeight, FW_BOLD);
    EXPECT_EQ(display.lfCharSet, expectCharset(0));
    const LOGFONTW window = FontOf(form_->Handle());
    EXPECT_STREQ(window.lfFaceName, face);
    EXPECT_EQ(window.lfHeight, expected().windowFontHeight);
    EXPECT_EQ(window.lfWeight, FW_NORMAL);
    EXPECT_EQ(window.lfCharSet, SHIFTJIS_CHARSET);
    for (int number = 1; number <= 13; ++number) {
        const LOGFONTW font = FontOf(form_->Command(number));
        EXPECT_STREQ(font.lfFaceName, face) << number;
        EXPECT_EQ(font.lfHeight, expected().buttonFontHeight) << number;
        EXPECT_EQ(font.lfWeight, FW_BOLD) << number;
        EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut) << number;
        EXPECT_EQ(font.lfCharSet, expectCharset(number == 3 ? SHIFTJIS_CHARSET : 0)) << number;
    }
}

// Where the family is missing, as under Wine, a Japanese font stands in and has every caption.
TEST_F(Form1LookTest, CaptionsHaveTheirGlyphs) {
    for (int number = 1; number <= 13; ++number) {
        const auto [face, allGlyphs] = ResolvedFace(form_->Command(number), kCaptions[number - 1]);
        EXPECT_TRUE(allGlyphs) << "Command" << number << " drawn with "
                               << std::string(face.begin(), face.end());
        if (!FontFamilyInstalled(kFontFamily)) {
            EXPECT_EQ(face, L"IPAGothic") << number;
        }
    }
    Type("1.5");
    EXPECT_TRUE(ResolvedFace(form_->Label1(), Shown()).second);
}

TEST_F(Form1LookTest, ColoursAndTextFromTheLeftEdge) {
    ClickCommand(1);
    UpdateWindow(form_->Handle());
    const auto [left, top, right, bottom] = expected().controls.at("Label1");
    EXPECT_EQ(ScreenPixel(form_->Handle(), 2, 2), RGB(128, 255, 128));
    EXPECT_EQ(ScreenPixel(form_->Handle(), right - 3, bottom - 3), RGB(255, 255, 0));
    // The text starts at the label's left edge: ink within the first few pixels of the "1".
    int firstInk = -1;
    for (int x = 0; x < 60 && firstInk < 0; ++x) {
        for (int y = 0; y < bottom - top; ++y) {
            if (GetRValue(ScreenPixel(form_->Label1(), x, y)) < 128) {
                firstInk = x;
                break;
            }
        }
    }
    EXPECT_GE(firstInk, 0);
    EXPECT_LT(firstInk, 40 * form_->Dpi() / 96);
}

TEST_F(Form1LookTest, TabGoesThroughTheButtonsAndRound) {
    std::vector<std::string> forward;
    for (int step = 0; step < 13; ++step) {
        PressKey(VK_TAB);
        forward.push_back(FocusName());
    }
    EXPECT_EQ(forward,
              (std::vector<std::string>{"Command2", "Command3", "Command4", "Command5", "Command6",
                                        "Command7", "Command8", "Command9", "Command10",
                                        "Command11", "Command12", "Command13", "Command1"}));
    std::vector<std::string> back;
    for (int step = 0; step < 3; ++step) {
        PressKey(VK_TAB, {true});
        back.push_back(FocusName());
    }
    EXPECT_EQ(back, (std::vector<std::string>{"Command13", "Command12", "Command11"}));
}

// A move to a monitor of another DPI: Windows sends WM_DPICHANGED with the rectangle it
// suggests; the window, its controls and fonts follow.
TEST_F(Form1LookTest, FollowsAMoveToAMonitorOf192Dpi) {
    // Windows first asks the size the window wants there, for the rectangle it suggests.
    // (The frame around a client area of 1388 x 692; what the window gets also depends on how
    // the system draws the frame at that DPI.)
    const SIZE frame = FrameFor(form_->Handle(), 1388, 692, 192);
    SIZE asked{};
    EXPECT_TRUE(
        SendMessageW(form_->Handle(), WM_GETDPISCALEDSIZE, 192, reinterpret_cast<LPARAM>(&asked)));
    EXPECT_EQ(asked.cx, frame.cx);
    EXPECT_EQ(asked.cy, frame.cy);
    RECT before;
    GetWindowRect(form_->Handle(), &before);
    const RECT suggested{before.left + 40, before.top + 30, before.left + 40 + frame.cx,
                         before.top + 30 + frame.cy};
    const MessageHook hook;
    ASSERT_TRUE(hook.Hooked());
    SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(SeenMessages::Count(form_->Handle(), WM_WINDOWPOSCHANGED), 1)
        << "moved and sized in one step, so that it does not jump while dragged";
    EXPECT_EQ(form_->Dpi(), 192);
    RECT window;
    GetWindowRect(form_->Handle(), &window);
    EXPECT_EQ(EdgesOf(window), EdgesOf(suggested));
    EXPECT_EQ(IconWidth(form_->Handle(), ICON_SMALL), 32) << "the title bar's icon";
    EXPECT_EQ(IconWidth(form_->Handle(), ICON_BIG), 64);
    EXPECT_EQ(ClientRectOf(form_->Command(13)), Box(992, 496, 386, 178));
    EXPECT_EQ(ClientRectOf(form_->Label1()), Box(16, 16, 1362, 258));
    EXPECT_EQ(FontOf(form_->Command(1)).lfHeight, -160);
    EXPECT_EQ(FontOf(form_->Label1()).lfHeight, -266);
    ClickCommand(9);
    EXPECT_EQ(Display(), "9") << "the buttons still press where they now are";
}

class AnnotatedForm1Test : public Form1Window {
protected:
    void SetUp() override {
        ASSERT_TRUE(annotations_.Registered());
        Form1Window::SetUp();
    }
    RecordedAnnotations annotations_;
};

// What a screen reader reads of a control is its client object itself; an annotation of any other
// object of the window is never heard.
void ExpectTheControlItself(const Annotation& annotation) {
    EXPECT_EQ(static_cast<LONG>(annotation.object), OBJID_CLIENT);
    EXPECT_EQ(static_cast<LONG>(annotation.child), CHILDID_SELF);
}

TEST_F(AnnotatedForm1Test, ScreenReadersHearTheSpokenNames) {
    for (int number = 1; number <= 13; ++number) {
        SCOPED_TRACE(number);
        const Annotation* name = annotations_.Find(form_->Command(number), kNameProperty);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text, kSpokenNames[number - 1]);
        ExpectTheControlItself(*name);
    }
}

TEST_F(AnnotatedForm1Test, AnnotationsGoWithTheWindow) {
    EXPECT_FALSE(annotations_.annotations.empty());
    form_.reset();
    EXPECT_TRUE(annotations_.annotations.empty()) << "left for controls that are gone";
}

// Named by its text; a long one by its leading digits and its length, so that a screen reader
// does not queue a million digits on every press.
TEST_F(AnnotatedForm1Test, DisplayIsNamedByItsTextAndIsALiveRegion) {
    const Annotation* name = annotations_.Find(form_->Label1(), kNameProperty);
    ASSERT_NE(name, nullptr);
    ExpectTheControlItself(*name);
    EXPECT_EQ(name->scope, ANNO_THIS) << "the display alone, not the controls within it";
    Type("2");
    EXPECT_EQ(annotations_.AskServer(form_->Label1(), kNameProperty), L"2");
    for (int count = 0; count < 300; ++count) {
        PressDirectly(9);
    }
    EXPECT_EQ(Shown().size(), 256u) << "the label holds what it can show";
    EXPECT_EQ(annotations_.AskServer(form_->Label1(), kNameProperty),
              L"2" + std::wstring(39, L'9') + L"… 301 桁");
    ClickCommand(12);
    SetClipboard(std::u16string(1'000'000, u'4'));
    PressKey('V', {false, true});
    EXPECT_EQ(annotations_.AskServer(form_->Label1(), kNameProperty),
              std::wstring(40, L'4') + L"… 1000000 桁");
    EXPECT_EQ(Display().size(), 1'000'000u) << "a copy still gives every digit";
    const Annotation* live = annotations_.Find(form_->Label1(), kLiveSettingProperty);
    ASSERT_NE(live, nullptr);
    ExpectTheControlItself(*live);
    EXPECT_EQ(live->value.vt, VT_I4);
    EXPECT_EQ(live->value.lVal, 1) << "polite";
}

// The shared cases of what a screen reader hears after a key (tests/model/announcement_cases.h):
// one live-region event of the display, which is then named by the text announced, or none.
class KeyAnnouncementTest : public AnnotatedForm1Test,
                            public testing::WithParamInterface<KeyAnnouncementCase> {};

TEST_P(KeyAnnouncementTest, OnceWithTheNewTextOrNotAtAll) {
    const KeyAnnouncementCase& row = GetParam();
    Type(row.typedBefore);
    const WinEventLog events(form_->Label1());
    ASSERT_TRUE(events.Hooked());
    Type(std::string(1, row.key));
    Settle();
    EXPECT_EQ(events.Of(EVENT_OBJECT_LIVEREGIONCHANGED), row.announced ? 1 : 0);
    if (row.announced) {
        EXPECT_EQ(annotations_.AskServer(form_->Label1(), kNameProperty),
                  std::wstring(row.announced->begin(), row.announced->end()));
    }
}

INSTANTIATE_TEST_SUITE_P(Shared, KeyAnnouncementTest, testing::ValuesIn(KeyAnnouncementCases()),
                         [](const testing::TestParamInfo<KeyAnnouncementCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Form1LookTest, EveryChangeIsAnnounced) {
    Type(std::string(300, '7'));
    const WinEventLog events(form_->Label1());
    ASSERT_TRUE(events.Hooked());
    Type("5");         // beyond what the label shows
    Type(".");         // the same
    Type(".");         // ignored: nothing to announce
    PressKey(VK_BACK); // a root
    ClickCommand(12);  // an empty display has nothing to say
    Settle();
    EXPECT_EQ(events.Of(EVENT_OBJECT_LIVEREGIONCHANGED), 3);
    EXPECT_GE(events.Of(EVENT_OBJECT_NAMECHANGE), 2) << "for the changes the label cannot show";
}

// A screen reader stops speaking when the focus moves, so the focus moves first and the new
// display is announced after it.
TEST_F(Form1LookTest, FocusMovesBeforeTheChangeIsAnnounced) {
    const WinEventLog log(form_->Label1());
    ASSERT_TRUE(log.Hooked());
    Type("2");
    const auto& events = log.Events();
    const auto focus = std::find_if(events.begin(), events.end(), [&](const auto& event) {
        return event.kind == EVENT_OBJECT_FOCUS && event.window == form_->Command(13);
    });
    const auto announced = std::find_if(events.begin(), events.end(), [](const auto& event) {
        return event.kind == EVENT_OBJECT_LIVEREGIONCHANGED;
    });
    ASSERT_NE(focus, events.end()) << "no focus event for the root button";
    ASSERT_NE(announced, events.end()) << "no announcement";
    EXPECT_LT(focus - events.begin(), announced - events.begin());
}

} // namespace
} // namespace quelmira::test
