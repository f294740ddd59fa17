// The program on Windows: Form1 as a native window, until it is closed.
#include "window/win32/form1.h"
#include "window/win32/message_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
    // Before anything loads a library: the program may run from wherever it was unpacked, often
    // Downloads, and a DLL of a system name put there must not be loaded in place of Windows' own.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto form = quelmira::Form1::Create(instance);
    if (!form) {
        return 1;
    }
    form->Show(showCommand);
    return quelmira::RunMessageLoop(form->Handle());
}
