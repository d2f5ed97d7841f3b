#include "windows/web_browser_win.h"

#include <exdisp.h>
#include <ole2.h>

#include "runtime/form_win.h"

namespace windows {

namespace {

constexpr DISPID kNavigateDispId = 104;
int g_liveSites = 0;

template <typename T>
void ReleaseInto(T*& p) {
    if (p) {
        T* old = p;
        p = nullptr;
        old->Release();
    }
}

}  // namespace

//--- BrowserSite

// COM objects end through Release, never through a base pointer's delete.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif

// The container's side of the embedding: one object answers as client site, in-place site and frame.
// It owns the browser object; the browser holds the site from SetClientSite until it is closed.
class BrowserSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
  public:
    explicit BrowserSite(HWND host) : host_(host) { ++g_liveSites; }
    BrowserSite(const BrowserSite&) = delete;
    BrowserSite& operator=(const BrowserSite&) = delete;

    // Creates the control and activates it in place over the host window; false when there is none.
    // OLE is the GUI thread's, started once by the program (rt::OleSession).
    bool Embed() {
        if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                    reinterpret_cast<void**>(&object_))))
            return false;
        object_->SetClientSite(static_cast<IOleClientSite*>(this));
        OleSetContainedObject(object_, TRUE);
        RECT r = Area();
        if (FAILED(
                object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, host_, &r))) {
            Close();
            return false;
        }
        object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace_));
        if (inPlace_) inPlace_->SetObjectRects(&r, &r);
        return true;
    }

    bool Navigate(const std::wstring& address) {
        if (!object_) return false;
        IDispatch* dispatch = nullptr;
        if (FAILED(object_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) return false;
        VARIANTARG arg;
        VariantInit(&arg);
        arg.vt = VT_BSTR;
        arg.bstrVal = SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
        DISPPARAMS params{&arg, nullptr, 1, 0};
        const HRESULT hr = dispatch->Invoke(kNavigateDispId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                            nullptr, nullptr, nullptr);
        VariantClear(&arg);
        dispatch->Release();
        return SUCCEEDED(hr);
    }

    bool HasObject() const { return object_ != nullptr; }

    // The host window has a new size: the control follows.
    void Resize() {
        if (!inPlace_) return;
        const RECT r = Area();
        inPlace_->SetObjectRects(&r, &r);
    }

    // Deactivates and closes the control and lets go of it; the control lets go of the site.
    void Close() {
        if (inPlace_) inPlace_->InPlaceDeactivate();
        ReleaseInto(inPlace_);
        if (object_) {
            object_->Close(OLECLOSE_NOSAVE);
            object_->SetClientSite(nullptr);
        }
        ReleaseInto(object_);
        host_ = nullptr;
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            *out = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
            *out = static_cast<IOleInPlaceSite*>(this);
        else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
            *out = static_cast<IOleInPlaceFrame*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** out) override {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (of the in-place site and of the frame)
    STDMETHODIMP GetWindow(HWND* out) override {
        if (!out) return E_POINTER;
        *out = host_;
        return host_ ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return host_ ? S_OK : S_FALSE; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame,
                                  IOleInPlaceUIWindow** document,
                                  LPRECT position,
                                  LPRECT clip,
                                  LPOLEINPLACEFRAMEINFO info) override {
        if (!frame || !document || !position || !clip || !info) return E_POINTER;
        *frame = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
        *document = nullptr;
        *position = *clip = Area();
        info->fMDIApp = FALSE;
        info->hwndFrame = host_ ? GetAncestor(host_, GA_ROOT) : nullptr;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override {
        // The control stays in its designed rectangle.
        Resize();
        return S_OK;
    }

    // IOleInPlaceUIWindow
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }

    // IOleInPlaceFrame
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  private:
    ~BrowserSite() { --g_liveSites; }

    RECT Area() const {
        RECT r{};
        if (host_) GetClientRect(host_, &r);
        return r;
    }

    ULONG refs_ = 1;
    HWND host_;
    IOleObject* object_ = nullptr;
    IOleInPlaceObject* inPlace_ = nullptr;
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

//--- WebBrowser

WebBrowser::WebBrowser(rt::Form& form, rt::TwipsRect rect) : Control(form, rect) {}

WebBrowser::~WebBrowser() {
    Release();
}

int WebBrowser::LiveSites() {
    return g_liveSites;
}

HWND WebBrowser::CreateWindowFor(HWND parent, int id) {
    HWND host = CreateChild(parent, id, L"STATIC", L"", SS_LEFT | WS_CLIPCHILDREN);
    if (!host) return host;
    site_ = new BrowserSite(host);
    if (!site_->Embed()) Release();
    return host;
}

bool WebBrowser::Navigate(const std::wstring& address) {
    EnsureLoaded();
    return site_ && site_->Navigate(address);
}

bool WebBrowser::HasControl() const {
    return site_ && site_->HasObject();
}

void WebBrowser::Release() {
    if (!site_) return;
    BrowserSite* site = site_;
    site_ = nullptr;
    site->Close();
    site->Release();
}

bool WebBrowser::OnChildMessage(UINT msg, WPARAM, LPARAM, LRESULT&) {
    // The control's own windows still exist while the host hears of its end: let go of it now.
    if (msg == WM_DESTROY) Release();
    return false;
}

void WebBrowser::OnDpiChanged() {
    Control::OnDpiChanged();
    if (site_) site_->Resize();
}

void WebBrowser::OnDestroyed() {
    Release();
}

}  // namespace windows
