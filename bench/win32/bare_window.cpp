// The yardstick for the start-up benchmark: a plain Win32 window with the program's fourteen
// controls (a static label and thirteen push buttons), captions, fonts, sizes, colours and
// title, and no logic, icon, key handling or accessibility. Laid out at 96 DPI, as the program
// is on the benchmark's display.
#include "window/win32/win32.h"

#include <commctrl.h>

namespace {

struct Control {
    const wchar_t* caption;
    RECT pixels; // left, top, width, height
};

const Control kButtons[] = {
    {L"１", {8, 152, 89, 89}},   {L"２", {104, 152, 89, 89}}, {L"３", {200, 152, 89, 89}},
    {L"４", {296, 152, 89, 89}}, {L"５", {392, 152, 89, 89}}, {L"６", {8, 248, 89, 89}},
    {L"７", {104, 248, 89, 89}}, {L"８", {200, 248, 89, 89}}, {L"９", {296, 248, 89, 89}},
    {L"０", {392, 248, 89, 89}}, {L".", {496, 152, 89, 89}},  {L"消", {592, 152, 97, 89}},
    {L"√", {496, 248, 193, 89}},
};

HFONT Font(int height, int weight) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = SHIFTJIS_CHARSET;
    // The face the window draws with under Wine, where the benchmark runs.
    lstrcpyW(font.lfFaceName, L"IPAGothic");
    return CreateFontIndirectW(&font);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
        // The label's yellow brush is kept with the window.
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 0));
        return GetWindowLongPtrW(window, GWLP_USERDATA);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = CreateSolidBrush(RGB(128, 255, 128));
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT frame{0, 0, 694, 346};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"BareWindow", L"Quelmira", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(CreateSolidBrush(RGB(255, 255, 0))));
    HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 8, 8,
                                 681, 129, window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(Font(-133, FW_BOLD)), FALSE);
    HFONT buttonFont = Font(-80, FW_BOLD);
    for (const Control& button : kButtons) {
        HWND control = CreateWindowExW(0, L"BUTTON", button.caption,
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                       button.pixels.left, button.pixels.top, button.pixels.right,
                                       button.pixels.bottom, window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont), FALSE);
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
