#include "window/win32/display_tooltip.h"

#include "window/tooltip_text.h"

#include <algorithm>
#include <string_view>

namespace quelmira {
namespace {

// The width a tip's text may take on the label's monitor: its work area, less the tip's own
// border and margins.
int TextWidthOnMonitor(HWND tooltip, HWND label) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(label, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT text = monitor.rcWork;
    SendMessageW(tooltip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&text));
    return std::max(1, static_cast<int>(text.right - text.left));
}

// The text in lines of at most width pixels in the tip's font, broken anywhere: a number has no
// spaces for the tip to break its lines at, and a tip shows a word too long for a line whole.
std::wstring WrappedText(HWND tooltip, std::wstring_view text, int width) {
    HDC dc = GetDC(tooltip);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(tooltip, WM_GETFONT, 0, 0)));
    std::wstring wrapped;
    while (!text.empty()) {
        INT fit = 0;
        SIZE size{};
        GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), width, &fit, nullptr,
                              &size);
        const std::size_t line = static_cast<std::size_t>(std::max(fit, 1));
        if (!wrapped.empty()) {
            wrapped += L'\n';
        }
        wrapped.append(text.substr(0, line));
        text.remove_prefix(std::min(line, text.size()));
    }
    SelectObject(dc, oldFont);
    ReleaseDC(tooltip, dc);
    return wrapped;
}

} // namespace

void DisplayTooltip::Attach(HWND owner, HWND label, const std::string& displayText) {
    owner_ = owner;
    label_ = label;
    displayText_ = &displayText;
}

void DisplayTooltip::PointerOver(HWND window) {
    if (window == label_ && label_ != nullptr && tooltip_ == nullptr) {
        create();
    }
}

void DisplayTooltip::create() {
    tooltip_ = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner_, GWLP_HINSTANCE)), nullptr);
    TTTOOLINFOW tool = labelTool();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

TTTOOLINFOW DisplayTooltip::labelTool() const {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner_;
    tool.uId = reinterpret_cast<UINT_PTR>(label_);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

void DisplayTooltip::DisplayChanged() {
    if (tooltip_ != nullptr && IsWindowVisible(tooltip_)) {
        // Setting its text again (the callback) makes a showing tip ask for the text and take its
        // new size; TTM_UPDATE alone repaints the text it has. The redraw after it is for a
        // control that takes new text without redrawing.
        TTTOOLINFOW tool = labelTool();
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tooltip_, TTM_UPDATE, 0, 0);
    }
}

bool DisplayTooltip::Answer(NMHDR& notification) {
    if (notification.hwndFrom != tooltip_ || tooltip_ == nullptr ||
        notification.code != TTN_GETDISPINFOW) {
        return false;
    }
    const std::u16string text = TooltipText(*displayText_);
    const int width = TextWidthOnMonitor(tooltip_, label_);
    // A width makes the tip show more than one line.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, width);
    shown_ = WrappedText(tooltip_, std::wstring(text.begin(), text.end()), width);
    auto& request = reinterpret_cast<NMTTDISPINFOW&>(notification);
    request.lpszText = shown_.data();
    request.hinst = nullptr;
    return true;
}

} // namespace quelmira
