// The program on Windows: Form1 as a native window, until it is closed.
#include "window/win32/form1.h"
#include "window/win32/message_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
    // A DLL of a system name beside the program (often unpacked in Downloads) must not be loaded
    // in place of Windows' own: libraries loaded from here on are looked for in System32 only.
    // Those the program imports are loaded before this line. The release imports only Windows'
    // own (scripts/ci/windows.sh checks it), which Windows never takes from beside the program
    // (Known DLLs; comctl32 6 through the manifest); a Visual Studio build, which imports its C++
    // runtime too, is linked to look for its imports in System32 only (app/win32/CMakeLists.txt).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto form = quelmira::Form1::Create(instance);
    if (!form) {
        return 1;
    }
    form->Show(showCommand);
    return quelmira::RunMessageLoop(form->Handle());
}
