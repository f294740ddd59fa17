#include "window/win32/accessibility.h"

#include "window/abbreviated_text.h"
#include "window/win32/com_object.h"

#include <oleacc.h>

namespace quelmira {
namespace {

// The identifiers of dynamic annotation, written out here rather than taken from a library:
// not every toolchain's oleacc import library defines them.
constexpr CLSID kAccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kAccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr IID kAccPropServerInterface = {
    0x76c0dbbb, 0x15e0, 0x4e7b, {0xb6, 0x1b, 0x20, 0xee, 0xea, 0x20, 0x01, 0xe0}};
constexpr GUID kNameProperty = {
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
// UI Automation's LiveSetting, which its proxies read from the annotation.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPoliteLiveSetting = 1;

} // namespace

// Answers a screen reader's question for the display's name with the display text, a long one
// shortened to its leading digits and its length, so that the name is made only when someone
// asks and a million digits are not read out on every press.
class DisplayNameServer final : public ComObject<IAccPropServer> {
public:
    explicit DisplayNameServer(std::function<const std::string&()> displayText)
        : ComObject(kAccPropServerInterface), displayText_(std::move(displayText)) {}

    void Detach() { displayText_ = nullptr; }

    HRESULT STDMETHODCALLTYPE GetPropValue(const BYTE* /*identity*/, DWORD /*identityLength*/,
                                           MSAAPROPID property, VARIANT* value,
                                           BOOL* hasProperty) override {
        if (value == nullptr || hasProperty == nullptr) {
            return E_POINTER;
        }
        *hasProperty = FALSE;
        VariantInit(value);
        if (!IsEqualGUID(property, kNameProperty) || !displayText_) {
            return S_OK;
        }
        const std::u16string text = AbbreviatedText(displayText_(), kSpokenLimit);
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()),
                                           static_cast<UINT>(text.size()));
        if (value->bstrVal == nullptr) {
            value->vt = VT_EMPTY;
            return E_OUTOFMEMORY;
        }
        *hasProperty = TRUE;
        return S_OK;
    }

private:
    std::function<const std::string&()> displayText_;
};

Accessibility::Accessibility() {
    // The window's thread is a single-threaded apartment, as a window's thread should be.
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(started);
    CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                     kAccPropServicesInterface, reinterpret_cast<void**>(&services_));
}

Accessibility::~Accessibility() {
    if (displayName_ != nullptr) {
        displayName_->Detach();
        displayName_->Release();
    }
    if (services_ != nullptr) {
        services_->Release();
    }
    if (comStarted_) {
        CoUninitialize();
    }
}

void Accessibility::NameControl(HWND control, const wchar_t* name) {
    if (services_ != nullptr) {
        services_->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, kNameProperty, name);
    }
}

void Accessibility::DescribeDisplay(HWND display, std::function<const std::string&()> displayText) {
    if (services_ == nullptr) {
        return;
    }
    if (displayName_ != nullptr) {
        displayName_->Detach();
        displayName_->Release();
    }
    displayName_ = new DisplayNameServer(std::move(displayText));
    MSAAPROPID name = kNameProperty;
    services_->SetHwndPropServer(display, OBJID_CLIENT, CHILDID_SELF, &name, 1, displayName_,
                                 ANNO_THIS);
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = kPoliteLiveSetting;
    services_->SetHwndProp(display, OBJID_CLIENT, CHILDID_SELF, kLiveSettingProperty, polite);
}

void Accessibility::DisplayChanged(HWND display, bool shownTextChanged) {
    if (!shownTextChanged) {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, display, OBJID_CLIENT, CHILDID_SELF);
    }
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, display, OBJID_CLIENT, CHILDID_SELF);
}

void Accessibility::Forget(HWND control) {
    if (services_ == nullptr) {
        return;
    }
    MSAAPROPID properties[] = {kNameProperty, kLiveSettingProperty};
    services_->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, properties, 2);
}

} // namespace quelmira
