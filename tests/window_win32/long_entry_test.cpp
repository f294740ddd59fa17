// Long entries on the native window: a million digits still type and root at once; ten million,
// and a flood of key repeats, neither crash nor lose anything, and the label holds only what it
// can show. The entries come from the clipboard, as a user would bring them; work that grew
// with the length on every press would run into the CTest timeout.
#include "form1_window.h"

namespace quelmira::test {
namespace {

TEST_F(Form1Window, AMillionDigitsTypeAndRootAtOnce) {
    SetClipboard(u"1" + std::u16string(999'998, u'0'));
    PressKey('V', {false, true});
    Type("0"); // the last one through the keyboard and the key map
    ASSERT_EQ(Display().size(), 1'000'000u);
    EXPECT_EQ(Shown(), L"1" + std::wstring(255, L'0'));
    EXPECT_EQ(FocusName(), "Command13");
    Type("\b");
    EXPECT_EQ(Display(), "3.16227766016838E+499999");
    EXPECT_EQ(Shown(), L"3.16227766016838E+499999");
}

TEST_F(Form1Window, TenMillionDigitsAndAFloodOfRepeats) {
    SetClipboard(std::u16string(10'000'000, u'3'));
    PressKey('V', {false, true});
    PressKey('7', {}, false, 2000); // a key held down: 2000 repeats, each a press
    ASSERT_EQ(Display().size(), 10'002'000u);
    EXPECT_EQ(Display().substr(9'999'998), "33" + std::string(2000, '7'));
    RECT label;
    GetClientRect(form_->Label1(), &label);
    EXPECT_EQ(label.right, MulDiv(10215, form_->Dpi(), 1440)) << "the label keeps its size";
    Type("\b");
    EXPECT_EQ(Display(), "5.77350269189626E+5000999");
}

} // namespace
} // namespace quelmira::test
