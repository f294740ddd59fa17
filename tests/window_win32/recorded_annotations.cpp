/*
 * Records what code in this process tells the annotation service by registering a class factory
 * for it with COM. While a RecordedAnnotations lives, each service created in the process is a
 * RecordingServices that writes into its map. Entries are keyed by window, object, child and the
 * property's GUID as text. SetHwndProp and SetHwndPropStr store values, SetHwndPropServer keeps a
 * server with one reference per property, and ClearHwndProps and the destructor release those
 * references. Find and AskServer read the map back.
 */
#include "recorded_annotations.h"

#include "window/win32/com_object.h"

namespace quelmira::test {

// Windows' published identifiers, written out again rather than taken from the window's code, so
// that a wrong digit there makes the tests fail instead of agreeing with it.
const GUID kNameProperty = {
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
const GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
const CLSID kAccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};

namespace {

const IID kAccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};

// A GUID has no ordering of its own, so its braced text form serves as the map key's property.
// That form takes 39 characters with the terminator, well within 64.
std::wstring KeyOf(const GUID& property) {
    wchar_t text[64];
    StringFromGUID2(property, text, 64);
    return text;
}

// The type the service takes for the properties it knows (a name is a string, the live setting
// a number); VT_EMPTY for any other property.
VARTYPE TypeOf(const GUID& property) {
    if (IsEqualGUID(property, kNameProperty)) {
        return VT_BSTR;
    }
    if (IsEqualGUID(property, kLiveSettingProperty)) {
        return VT_I4;
    }
    return VT_EMPTY;
}

// A property with no known type takes any value. For example, the name property with VT_I4 gets
// VT_BSTR from TypeOf, which does not match, so the value is refused.
bool Accepts(const GUID& property, VARTYPE type) {
    const VARTYPE wanted = TypeOf(property);
    return wanted == VT_EMPTY || wanted == type;
}

// Records the per-window calls; the others are not used by Form1 and report so.
class RecordingServices final : public ComObject<IAccPropServices> {
public:
    explicit RecordingServices(RecordedAnnotations& record)
        : ComObject(kAccPropServicesInterface), record_(record) {}

    HRESULT STDMETHODCALLTYPE SetHwndProp(HWND window, DWORD object, DWORD child,
                                          MSAAPROPID property, VARIANT value) override {
        // The check comes before entry(), so a refused value leaves no entry behind.
        if (!Accepts(property, value.vt)) {
            return E_INVALIDARG;
        }
        Annotation& annotation = entry(window, object, child, property);
        // VariantCopy frees whatever value the entry held before, and the caller's VARIANT remains
        // the caller's.
        VariantCopy(&annotation.value, &value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND window, DWORD object, DWORD child,
                                             MSAAPROPID property, LPCWSTR text) override {
        // Text counts as a VT_BSTR value, so the live setting, a VT_I4 property, refuses it just
        // as it refuses a string VARIANT.
        if (text == nullptr || !Accepts(property, VT_BSTR)) {
            return E_INVALIDARG;
        }
        // Text and value are separate fields, so setting text leaves an earlier value of the same
        // entry in place.
        entry(window, object, child, property).text = text;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND window, DWORD object, DWORD child,
                                                const MSAAPROPID* properties, int count,
                                                IAccPropServer* server, AnnoScope scope) override {
        if (server == nullptr) {
            return E_INVALIDARG;
        }
        // Each listed property takes its own reference on the server, which matches the one
        // Release per entry in ClearHwndProps and the destructor. A count of zero or less stores
        // nothing and still succeeds.
        for (int index = 0; index < count; ++index) {
            Annotation& annotation = entry(window, object, child, properties[index]);
            server->AddRef();
            annotation.server = server;
            annotation.scope = scope;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND window, DWORD object, DWORD child,
                                             const MSAAPROPID* properties, int count) override {
        for (int index = 0; index < count; ++index) {
            // Only the exact window, object and child are matched. A property with no entry is
            // skipped, and the call still returns S_OK.
            const auto found =
                record_.annotations.find({window, object, child, KeyOf(properties[index])});
            if (found != record_.annotations.end()) {
                if (found->second.server != nullptr) {
                    found->second.server->Release();
                }
                record_.annotations.erase(found);
            }
        }
        return S_OK;
    }

    // Annotations by identity string and menu annotations are refused with E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int,
                                            IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**,
                                                        DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*,
                                                          DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int,
                                                 IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*,
                                                           DWORD*) override {
        return E_NOTIMPL;
    }

private:
    // operator[] creates an empty entry on first use. Object and child are also copied into the
    // entry so that a caller of Find, which gets only the Annotation, can see them.
    Annotation& entry(HWND window, DWORD object, DWORD child, const GUID& property) {
        Annotation& annotation = record_.annotations[{window, object, child, KeyOf(property)}];
        annotation.object = object;
        annotation.child = child;
        return annotation;
    }

    RecordedAnnotations& record_;
};

class RecordingFactory final : public ComObject<IClassFactory> {
public:
    explicit RecordingFactory(RecordedAnnotations& record)
        : ComObject(IID_IClassFactory), record_(record) {}

    // Aggregation is refused. Each call makes a new RecordingServices, and all of them write into
    // the same record.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        auto* services = new RecordingServices(record_);
        const HRESULT result = services->QueryInterface(iid, object);
        services->Release();
        return result;
    }
    // The factory stays registered for the record's lifetime whatever the lock count, so locking
    // has nothing to do.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    RecordedAnnotations& record_;
};

} // namespace

// The factory exists before COM is initialised and registration is made. If registration fails,
// cookie_ stays 0 and Registered reports false.
RecordedAnnotations::RecordedAnnotations() : factory_(new RecordingFactory(*this)) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CoRegisterClassObject(kAccPropServicesClass, factory_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                          &cookie_);
}

// Revoking first stops new services from being created. COM is uninitialised only after the
// factory, every server and every value have been released.
RecordedAnnotations::~RecordedAnnotations() {
    if (cookie_ != 0) {
        CoRevokeClassObject(cookie_);
    }
    factory_->Release();
    for (auto& [key, annotation] : annotations) {
        if (annotation.server != nullptr) {
            annotation.server->Release();
        }
        VariantClear(&annotation.value);
    }
    CoUninitialize();
}

// A window's entries for one property are not adjacent in key order, so the map is scanned. The
// first match in that order wins, which is the entry with the lowest object and then the lowest
// child.
const Annotation* RecordedAnnotations::Find(HWND window, const GUID& property) const {
    const std::wstring key = KeyOf(property);
    for (const auto& [identity, annotation] : annotations) {
        if (identity.window == window && identity.property == key) {
            return &annotation;
        }
    }
    return nullptr;
}

// The server is asked with an empty identity string. When there is no server, the call fails, no
// value comes back, or the value is not a BSTR, a marker text is returned instead.
std::wstring RecordedAnnotations::AskServer(HWND window, const GUID& property) const {
    const Annotation* annotation = Find(window, property);
    if (annotation == nullptr || annotation->server == nullptr) {
        return L"(no server)";
    }
    VARIANT value;
    BOOL has = FALSE;
    if (FAILED(annotation->server->GetPropValue(nullptr, 0, property, &value, &has)) || !has ||
        value.vt != VT_BSTR) {
        return L"(no value)";
    }
    // The copy takes SysStringLen characters rather than stopping at a null, and the VARIANT is
    // freed only after the copy is made.
    std::wstring text(value.bstrVal, SysStringLen(value.bstrVal));
    VariantClear(&value);
    return text;
}

} // namespace quelmira::test
