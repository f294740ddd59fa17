#pragma once

// A stand-in for Windows' dynamic annotation service (IAccPropServices), registered with COM for
// the test process, so that a test sees what Form1 tells screen readers: Wine implements none of
// the service's methods. Each annotation is kept by its identity (window, object, child) and
// property; as the service does, it refuses a value of the wrong type for a property it knows.
#include "window/win32/win32.h"

#include <compare>
#include <map>
#include <oleacc.h>
#include <string>

namespace quelmira::test {

struct Annotation {
    DWORD object = 0;                 // OBJID_CLIENT for what a screen reader reads
    DWORD child = 0;                  // CHILDID_SELF for the control itself
    std::wstring text;                // SetHwndPropStr
    VARIANT value{};                  // SetHwndProp
    IAccPropServer* server = nullptr; // SetHwndPropServer
    AnnoScope scope = ANNO_THIS;      // of a server
};

class RecordedAnnotations {
public:
    // Registers the stand-in for COM's in-process class lookup until destroyed.
    RecordedAnnotations();
    ~RecordedAnnotations();
    RecordedAnnotations(const RecordedAnnotations&) = delete;
    RecordedAnnotations& operator=(const RecordedAnnotations&) = delete;

    bool Registered() const { return cookie_ != 0; }
    // The annotation of a window's property, whatever its object and child, or nullptr.
    const Annotation* Find(HWND window, const GUID& property) const;
    // A property's value as a server annotation gives it now.
    std::wstring AskServer(HWND window, const GUID& property) const;

    struct Key {
        HWND window;
        DWORD object;
        DWORD child;
        std::wstring property;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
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
