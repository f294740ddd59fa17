#pragma once

#include "window/win32/win32.h"

#include <unknwn.h>

namespace quelmira {

// IUnknown for a COM object that offers one interface: reference counting, and the object
// deleting itself when the last reference goes, as COM expects. It starts with one reference,
// its creator's.
template <typename Interface> class ComObject : public Interface {
public:
    explicit ComObject(const IID& interfaceId) : interfaceId_(interfaceId) {}
    virtual ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, interfaceId_)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    IID interfaceId_;
    ULONG references_ = 1;
};

} // namespace quelmira
