#pragma once

// A stand-in for Windows' dynamic annotation service (IAccPropServices), registered with COM for
// the test process, so that a test sees what Form1 tells screen readers: Wine implements none of
// the service's methods. Each annotation is kept by window and property.
#include "window/win32/win32.h"

#include <map>
#include <oleacc.h>
#include <string>
#include <utility>

namespace quelmira::test {

struct Annotation {
    std::wstring text;                // SetHwndPropStr
    VARIANT value{};                  // SetHwndProp
    IAccPropServer* server = nullptr; // SetHwndPropServer
    bool fromServer = false;
};

class RecordedAnnotations {
public:
    // Registers the stand-in for COM's in-process class lookup until destroyed.
    RecordedAnnotations();
    ~RecordedAnnotations();
    RecordedAnnotations(const RecordedAnnotations&) = delete;
    RecordedAnnotations& operator=(const RecordedAnnotations&) = delete;

    bool Registered() const { return cookie_ != 0; }
    // The annotation of a window's property, or nullptr.
    const Annotation* Find(HWND window, const GUID& property) const;
    // A property's value as a server annotation gives it now.
    std::wstring AskServer(HWND window, const GUID& property) const;

    using Key = std::pair<HWND, std::wstring>;
    std::map<Key, Annotation> annotations;

private:
    IClassFactory* factory_ = nullptr;
    DWORD cookie_ = 0;
};

// The annotation properties Form1 uses.
extern const GUID kNameProperty;
extern const GUID kLiveSettingProperty;
extern const CLSID kAccPropServicesClass;

} // namespace quelmira::test
