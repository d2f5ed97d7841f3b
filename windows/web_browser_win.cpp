#include "runtime/form_win.h"
#include "windows/web_browser_win.h"
#include "runtime/form_win.h"

#include "runtime/form_win.h"
#include <exdisp.h>
#include "runtime/form_win.h"
#include <ole2.h>
#include "runtime/form_win.h"

#include "runtime/form_win.h"
namespace windows {
#include "runtime/form_win.h"

#include "runtime/form_win.h"
namespace {
#include "runtime/form_win.h"

#include "runtime/form_win.h"
constexpr DISPID kNavigateDispId = 104;
#include "runtime/form_win.h"
int g_liveSites = 0;
#include "runtime/form_win.h"

#include "runtime/form_win.h"
template <typename T>
#include "runtime/form_win.h"
void ReleaseInto(T*& p) {
#include "runtime/form_win.h"
    if (p) {
#include "runtime/form_win.h"
        T* old = p;
#include "runtime/form_win.h"
        p = nullptr;
#include "runtime/form_win.h"
        old->Release();
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
}  // namespace
#include "runtime/form_win.h"

#include "runtime/form_win.h"
//--- BrowserSite
#include "runtime/form_win.h"

#include "runtime/form_win.h"
// COM objects end through Release, never through a base pointer's delete.
#include "runtime/form_win.h"
#if defined(__GNUC__)
#include "runtime/form_win.h"
#pragma GCC diagnostic push
#include "runtime/form_win.h"
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#include "runtime/form_win.h"
#endif
#include "runtime/form_win.h"

#include "runtime/form_win.h"
// The container's side of the embedding: one object answers as client site, in-place site and frame.
#include "runtime/form_win.h"
// It owns the browser object; the browser holds the site from SetClientSite until it is closed.
#include "runtime/form_win.h"
class BrowserSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
#include "runtime/form_win.h"
  public:
#include "runtime/form_win.h"
    explicit BrowserSite(HWND host) : host_(host) {
        ++g_liveSites;
    }
#include "runtime/form_win.h"
    BrowserSite(const BrowserSite&) = delete;
#include "runtime/form_win.h"
    BrowserSite& operator=(const BrowserSite&) = delete;
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    // Creates the control and activates it in place over the host window; false when there is none.
#include "runtime/form_win.h"
    bool Embed() {
#include "runtime/form_win.h"
        HRESULT init = OleInitialize(nullptr);
#include "runtime/form_win.h"
        oleInitialized_ = SUCCEEDED(init);
#include "runtime/form_win.h"
        if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
#include "runtime/form_win.h"
                                    reinterpret_cast<void**>(&object_))))
#include "runtime/form_win.h"
            return false;
#include "runtime/form_win.h"
        object_->SetClientSite(static_cast<IOleClientSite*>(this));
#include "runtime/form_win.h"
        OleSetContainedObject(object_, TRUE);
#include "runtime/form_win.h"
        RECT r = Area();
#include "runtime/form_win.h"
        if (FAILED(
#include "runtime/form_win.h"
                object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, host_, &r))) {
#include "runtime/form_win.h"
            Close();
#include "runtime/form_win.h"
            return false;
#include "runtime/form_win.h"
        }
#include "runtime/form_win.h"
        object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace_));
#include "runtime/form_win.h"
        if (inPlace_) inPlace_->SetObjectRects(&r, &r);
#include "runtime/form_win.h"
        return true;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    bool Navigate(const std::wstring& address) {
#include "runtime/form_win.h"
        if (!object_) return false;
#include "runtime/form_win.h"
        IDispatch* dispatch = nullptr;
#include "runtime/form_win.h"
        if (FAILED(object_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) return false;
#include "runtime/form_win.h"
        VARIANTARG arg;
#include "runtime/form_win.h"
        VariantInit(&arg);
#include "runtime/form_win.h"
        arg.vt = VT_BSTR;
#include "runtime/form_win.h"
        arg.bstrVal = SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
#include "runtime/form_win.h"
        DISPPARAMS params{&arg, nullptr, 1, 0};
#include "runtime/form_win.h"
        const HRESULT hr = dispatch->Invoke(kNavigateDispId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
#include "runtime/form_win.h"
                                            nullptr, nullptr, nullptr);
#include "runtime/form_win.h"
        VariantClear(&arg);
#include "runtime/form_win.h"
        dispatch->Release();
#include "runtime/form_win.h"
        return SUCCEEDED(hr);
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    bool HasObject() const {
        return object_ != nullptr;
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    // The host window has a new size: the control follows.
#include "runtime/form_win.h"
    void Resize() {
#include "runtime/form_win.h"
        if (!inPlace_) return;
#include "runtime/form_win.h"
        const RECT r = Area();
#include "runtime/form_win.h"
        inPlace_->SetObjectRects(&r, &r);
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    // Deactivates and closes the control and lets go of it; the control lets go of the site.
#include "runtime/form_win.h"
    void Close() {
#include "runtime/form_win.h"
        if (inPlace_) inPlace_->InPlaceDeactivate();
#include "runtime/form_win.h"
        ReleaseInto(inPlace_);
#include "runtime/form_win.h"
        if (object_) {
#include "runtime/form_win.h"
            object_->Close(OLECLOSE_NOSAVE);
#include "runtime/form_win.h"
            object_->SetClientSite(nullptr);
#include "runtime/form_win.h"
        }
#include "runtime/form_win.h"
        ReleaseInto(object_);
#include "runtime/form_win.h"
        if (oleInitialized_) OleUninitialize();
#include "runtime/form_win.h"
        oleInitialized_ = false;
#include "runtime/form_win.h"
        host_ = nullptr;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    // IUnknown
#include "runtime/form_win.h"
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
#include "runtime/form_win.h"
        if (!out) return E_POINTER;
#include "runtime/form_win.h"
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
#include "runtime/form_win.h"
            *out = static_cast<IOleClientSite*>(this);
#include "runtime/form_win.h"
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
#include "runtime/form_win.h"
            *out = static_cast<IOleInPlaceSite*>(this);
#include "runtime/form_win.h"
        else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
#include "runtime/form_win.h"
            *out = static_cast<IOleInPlaceFrame*>(this);
#include "runtime/form_win.h"
        else {
#include "runtime/form_win.h"
            *out = nullptr;
#include "runtime/form_win.h"
            return E_NOINTERFACE;
#include "runtime/form_win.h"
        }
#include "runtime/form_win.h"
        AddRef();
#include "runtime/form_win.h"
        return S_OK;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"
    STDMETHODIMP_(ULONG) AddRef() override {
        return ++refs_;
    }
#include "runtime/form_win.h"
    STDMETHODIMP_(ULONG) Release() override {
#include "runtime/form_win.h"
        const ULONG left = --refs_;
#include "runtime/form_win.h"
        if (left == 0) delete this;
#include "runtime/form_win.h"
        return left;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    // IOleClientSite
#include "runtime/form_win.h"
    STDMETHODIMP SaveObject() override {
        return E_NOTIMPL;
    }
#include "runtime/form_win.h"
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override {
#include "runtime/form_win.h"
        if (out) *out = nullptr;
#include "runtime/form_win.h"
        return E_NOTIMPL;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"
    STDMETHODIMP GetContainer(IOleContainer** out) override {
#include "runtime/form_win.h"
        if (out) *out = nullptr;
#include "runtime/form_win.h"
        return E_NOINTERFACE;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"
    STDMETHODIMP ShowObject() override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP OnShowWindow(BOOL) override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP RequestNewObjectLayout() override {
        return E_NOTIMPL;
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    // IOleWindow (of the in-place site and of the frame)
#include "runtime/form_win.h"
    STDMETHODIMP GetWindow(HWND* out) override {
#include "runtime/form_win.h"
        if (!out) return E_POINTER;
#include "runtime/form_win.h"
        *out = host_;
#include "runtime/form_win.h"
        return host_ ? S_OK : E_FAIL;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"
    STDMETHODIMP ContextSensitiveHelp(BOOL) override {
        return E_NOTIMPL;
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    // IOleInPlaceSite
#include "runtime/form_win.h"
    STDMETHODIMP CanInPlaceActivate() override {
        return host_ ? S_OK : S_FALSE;
    }
#include "runtime/form_win.h"
    STDMETHODIMP OnInPlaceActivate() override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP OnUIActivate() override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame,
#include "runtime/form_win.h"
                                  IOleInPlaceUIWindow** document,
#include "runtime/form_win.h"
                                  LPRECT position,
#include "runtime/form_win.h"
                                  LPRECT clip,
#include "runtime/form_win.h"
                                  LPOLEINPLACEFRAMEINFO info) override {
#include "runtime/form_win.h"
        if (!frame || !document || !position || !clip || !info) return E_POINTER;
#include "runtime/form_win.h"
        *frame = static_cast<IOleInPlaceFrame*>(this);
#include "runtime/form_win.h"
        AddRef();
#include "runtime/form_win.h"
        *document = nullptr;
#include "runtime/form_win.h"
        *position = *clip = Area();
#include "runtime/form_win.h"
        info->fMDIApp = FALSE;
#include "runtime/form_win.h"
        info->hwndFrame = host_ ? GetAncestor(host_, GA_ROOT) : nullptr;
#include "runtime/form_win.h"
        info->haccel = nullptr;
#include "runtime/form_win.h"
        info->cAccelEntries = 0;
#include "runtime/form_win.h"
        return S_OK;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"
    STDMETHODIMP Scroll(SIZE) override {
        return E_NOTIMPL;
    }
#include "runtime/form_win.h"
    STDMETHODIMP OnUIDeactivate(BOOL) override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP OnInPlaceDeactivate() override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP DiscardUndoState() override {
        return E_NOTIMPL;
    }
#include "runtime/form_win.h"
    STDMETHODIMP DeactivateAndUndo() override {
        return E_NOTIMPL;
    }
#include "runtime/form_win.h"
    STDMETHODIMP OnPosRectChange(LPCRECT) override {
#include "runtime/form_win.h"
        // The control stays in its designed rectangle.
#include "runtime/form_win.h"
        Resize();
#include "runtime/form_win.h"
        return S_OK;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    // IOleInPlaceUIWindow
#include "runtime/form_win.h"
    STDMETHODIMP GetBorder(LPRECT) override {
        return INPLACE_E_NOTOOLSPACE;
    }
#include "runtime/form_win.h"
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override {
        return INPLACE_E_NOTOOLSPACE;
    }
#include "runtime/form_win.h"
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override {
        return S_OK;
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    // IOleInPlaceFrame
#include "runtime/form_win.h"
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override {
        return E_NOTIMPL;
    }
#include "runtime/form_win.h"
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP RemoveMenus(HMENU) override {
        return E_NOTIMPL;
    }
#include "runtime/form_win.h"
    STDMETHODIMP SetStatusText(LPCOLESTR) override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP EnableModeless(BOOL) override {
        return S_OK;
    }
#include "runtime/form_win.h"
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override {
        return S_FALSE;
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
  private:
#include "runtime/form_win.h"
    ~BrowserSite() {
        --g_liveSites;
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    RECT Area() const {
#include "runtime/form_win.h"
        RECT r{};
#include "runtime/form_win.h"
        if (host_) GetClientRect(host_, &r);
#include "runtime/form_win.h"
        return r;
#include "runtime/form_win.h"
    }
#include "runtime/form_win.h"

#include "runtime/form_win.h"
    ULONG refs_ = 1;
#include "runtime/form_win.h"
    HWND host_;
#include "runtime/form_win.h"
    IOleObject* object_ = nullptr;
#include "runtime/form_win.h"
    IOleInPlaceObject* inPlace_ = nullptr;
#include "runtime/form_win.h"
    bool oleInitialized_ = false;
#include "runtime/form_win.h"
};
#include "runtime/form_win.h"

#include "runtime/form_win.h"
#if defined(__GNUC__)
#include "runtime/form_win.h"
#pragma GCC diagnostic pop
#include "runtime/form_win.h"
#endif
#include "runtime/form_win.h"

#include "runtime/form_win.h"
//--- WebBrowser
#include "runtime/form_win.h"

#include "runtime/form_win.h"
WebBrowser::WebBrowser(rt::Form& form, rt::TwipsRect rect) : Control(form, rect) {}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
WebBrowser::~WebBrowser() {
#include "runtime/form_win.h"
    Release();
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
int WebBrowser::LiveSites() {
#include "runtime/form_win.h"
    return g_liveSites;
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
HWND WebBrowser::CreateWindowFor(HWND parent, int id) {
#include "runtime/form_win.h"
    HWND host = CreateChild(parent, id, L"STATIC", L"", SS_LEFT | WS_CLIPCHILDREN);
#include "runtime/form_win.h"
    if (!host) return host;
#include "runtime/form_win.h"
    site_ = new BrowserSite(host);
#include "runtime/form_win.h"
    if (!site_->Embed()) Release();
#include "runtime/form_win.h"
    return host;
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
bool WebBrowser::Navigate(const std::wstring& address) {
#include "runtime/form_win.h"
    EnsureLoaded();
#include "runtime/form_win.h"
    return site_ && site_->Navigate(address);
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
bool WebBrowser::HasControl() const {
#include "runtime/form_win.h"
    return site_ && site_->HasObject();
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
void WebBrowser::Release() {
#include "runtime/form_win.h"
    if (!site_) return;
#include "runtime/form_win.h"
    BrowserSite* site = site_;
#include "runtime/form_win.h"
    site_ = nullptr;
#include "runtime/form_win.h"
    site->Close();
#include "runtime/form_win.h"
    site->Release();
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
bool WebBrowser::OnChildMessage(UINT msg, WPARAM, LPARAM, LRESULT&) {
#include "runtime/form_win.h"
    // The control's own windows still exist while the host hears of its end: let go of it now.
#include "runtime/form_win.h"
    if (msg == WM_DESTROY) Release();
#include "runtime/form_win.h"
    return false;
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
void WebBrowser::OnDpiChanged() {
#include "runtime/form_win.h"
    Control::OnDpiChanged();
#include "runtime/form_win.h"
    if (site_) site_->Resize();
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
void WebBrowser::OnDestroyed() {
#include "runtime/form_win.h"
    Release();
#include "runtime/form_win.h"
}
#include "runtime/form_win.h"

#include "runtime/form_win.h"
}  // namespace windows
