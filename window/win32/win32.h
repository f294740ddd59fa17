#pragma once

// windows.h as every file of the native window includes it: the wide-character API, no min and
// max macros, and the declarations of Windows 10 (per-monitor DPI functions) and later.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
