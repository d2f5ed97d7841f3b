#include <gtest/gtest.h>

#include <exdisp.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "win32_test_support.h"
#include "windows/sponsor_windows_win.h"

namespace {

using namespace testing_support;

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif

// What a stand-in browser control saw. Registered for the web browser's class in this process, it is what
// the host gets from CoCreateInstance, so the test sees every call the host makes.
struct Journal {
    std::vector<std::string> calls;
    std::vector<std::wstring> navigateArguments;
    HWND activatedIn = nullptr;
    RECT activatedRect{};
    int alive = 0;
    IOleClientSite* site = nullptr;
    // Failures to act out: no control at all, or one that will not activate.
    bool createFails = false;
    bool activationFails = false;
};
Journal g_journal;

class FakeBrowser final : public IOleObject, public IOleInPlaceObject, public IDispatch {
  public:
    FakeBrowser() { ++g_journal.alive; }
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IOleObject)
            *out = static_cast<IOleObject*>(this);
        else if (riid == IID_IOleInPlaceObject || riid == IID_IOleWindow)
            *out = static_cast<IOleInPlaceObject*>(this);
        else if (riid == IID_IDispatch)
            *out = static_cast<IDispatch*>(this);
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
        if (!left) delete this;
        return left;
    }
    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override {
        g_journal.calls.push_back(site ? "SetClientSite" : "SetClientSite(null)");
        if (site) site->AddRef();
        if (g_journal.site) g_journal.site->Release();
        g_journal.site = site;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override {
        g_journal.calls.push_back("Close");
        // A real control lets go of its site when it closes.
        if (g_journal.site) g_journal.site->Release();
        g_journal.site = nullptr;
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect) override {
        g_journal.calls.push_back(verb == OLEIVERB_INPLACEACTIVATE ? "DoVerb(InPlaceActivate)" : "DoVerb(other)");
        if (g_journal.activationFails) return E_FAIL;
        g_journal.activatedIn = parent;
        if (rect) g_journal.activatedRect = *rect;
        // As a control does: ask the in-place site for its window and context.
        IOleInPlaceSite* inPlace = nullptr;
        if (site && SUCCEEDED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) {
            IOleInPlaceFrame* frame = nullptr;
            IOleInPlaceUIWindow* doc = nullptr;
            RECT pos, clip;
            OLEINPLACEFRAMEINFO info{};
            info.cb = sizeof info;
            if (inPlace->CanInPlaceActivate() == S_OK &&
                SUCCEEDED(inPlace->GetWindowContext(&frame, &doc, &pos, &clip, &info))) {
                if (frame) frame->Release();
                if (doc) doc->Release();
                inPlace->OnInPlaceActivate();
            }
            inPlace->Release();
        }
        return S_OK;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
    // IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override {
        g_journal.calls.push_back("InPlaceDeactivate");
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT, LPCRECT) override {
        g_journal.calls.push_back("SetObjectRects");
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
        g_journal.calls.push_back("Invoke(" + std::to_string(id) + (flags == DISPATCH_METHOD ? ", method" : ", other") +
                                  ", " + std::to_string(params ? params->cArgs : 0) + " args)");
        if (params && params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR)
            g_journal.navigateArguments.emplace_back(params->rgvarg[0].bstrVal);
        return S_OK;
    }

  private:
    ~FakeBrowser() { --g_journal.alive; }
    ULONG refs_ = 1;
};

class FakeFactory final : public IClassFactory {
  public:
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        if (g_journal.createFails) return CLASS_E_CLASSNOTAVAILABLE;
        auto* browser = new FakeBrowser;
        const HRESULT hr = browser->QueryInterface(riid, out);
        browser->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

class BrowserHost : public testing::Test {
  protected:
    void SetUp() override {
        OleInitialize(nullptr);
        g_journal = {};
        ASSERT_EQ(
            CoRegisterClassObject(CLSID_WebBrowser, &factory_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
            S_OK);
    }
    void TearDown() override {
        CoRevokeClassObject(cookie_);
        OleUninitialize();
    }
    FakeFactory factory_;
    DWORD cookie_ = 0;
    InputRecorder input;
    MessageRecorder messages;
    BrowserRecorder browser;
};

TEST_F(BrowserHost, NavigatesOnceWithThePageAddressOnly) {
    windows::Form7 form7;
    form7.Show();
    ASSERT_TRUE(form7.WebBrowser1.HasControl());
    EXPECT_EQ(g_journal.navigateArguments, std::vector<std::wstring>{L"http://www.vorlim.example/ad/mouse-ad2.html"});
    // Activated in its own rectangle of the window, and nothing called but what hosting and Navigate need.
    EXPECT_EQ(g_journal.activatedIn, form7.WebBrowser1.existingHwnd());
    const RECT expected = form7.WebBrowser1.PixelRect();
    RECT host;
    GetWindowRect(form7.WebBrowser1.existingHwnd(), &host);
    MapWindowPoints(nullptr, form7.hwnd(), reinterpret_cast<POINT*>(&host), 2);
    EXPECT_TRUE(EqualRect(&host, &expected));
    EXPECT_EQ(g_journal.activatedRect.right, expected.right - expected.left);
    EXPECT_EQ(g_journal.activatedRect.bottom, expected.bottom - expected.top);
    EXPECT_EQ(g_journal.calls, (std::vector<std::string>{"SetClientSite", "DoVerb(InPlaceActivate)", "SetObjectRects",
                                                         "Invoke(104, method, 1 args)"}));

    g_journal.calls.clear();
    form7.Unload();
    EXPECT_EQ(g_journal.calls, (std::vector<std::string>{"InPlaceDeactivate", "Close", "SetClientSite(null)"}));
    EXPECT_EQ(g_journal.alive, 0);
    EXPECT_EQ(windows::WebBrowser::LiveSites(), 0);
}

TEST_F(BrowserHost, SponsorPopupShowsTheFirstPage) {
    windows::Form5 form5;
    form5.Show();
    EXPECT_EQ(g_journal.navigateArguments, std::vector<std::wstring>{L"http://www.vorlim.example/ad/mouse-ad1.html"});
    form5.Unload();
    EXPECT_EQ(g_journal.alive, 0);
}

TEST_F(BrowserHost, FiftyOpenAndCloseCyclesLeaveNothingBehind) {
    windows::Form7 form7;
    for (int i = 0; i < 50; ++i) {
        form7.Show();
        SendMessageW(form7.hwnd(), WM_CLOSE, 0, 0);
        ASSERT_FALSE(form7.IsLoaded());
    }
    EXPECT_EQ(g_journal.navigateArguments.size(), 50u) << "every load navigates again";
    EXPECT_EQ(g_journal.alive, 0);
    EXPECT_EQ(windows::WebBrowser::LiveSites(), 0);
    EXPECT_EQ(g_journal.site, nullptr);
}

TEST_F(BrowserHost, WithoutAControlTheRectangleStaysEmptyAndTheWindowWorks) {
    for (const bool createFails : {true, false}) {
        SCOPED_TRACE(createFails ? "no control" : "no activation");
        g_journal = {};
        g_journal.createFails = createFails;
        g_journal.activationFails = !createFails;
        windows::Form7 form7;
        form7.Show();
        EXPECT_TRUE(form7.IsVisible());
        EXPECT_FALSE(form7.WebBrowser1.HasControl());
        EXPECT_TRUE(IsWindow(form7.WebBrowser1.existingHwnd())) << "the rectangle is still there";
        EXPECT_EQ(GetWindow(form7.WebBrowser1.existingHwnd(), GW_CHILD), nullptr) << "and empty";
        EXPECT_FALSE(form7.WebBrowser1.Navigate(L"http://www.vorlim.example/"));
        EXPECT_TRUE(g_journal.navigateArguments.empty());
        EXPECT_EQ(g_journal.alive, 0) << "a control that would not activate is let go at once";
        EXPECT_EQ(g_journal.site, nullptr);
        EXPECT_EQ(windows::WebBrowser::LiveSites(), 0);
        EXPECT_EQ(form7.Label1.Caption(), L"在此您可以轻松使用谷歌搜索");
        SendMessageW(form7.hwnd(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(form7.IsLoaded());
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(BrowserHost, FormDestroyedWithoutUnloadStillReleasesTheControl) {
    {
        windows::Form7 form7;
        form7.Show();
        EXPECT_EQ(g_journal.alive, 1);
    }
    EXPECT_EQ(g_journal.alive, 0);
    EXPECT_EQ(windows::WebBrowser::LiveSites(), 0);
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int ThreadWindows() {
    int n = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}

// The system's own control, where the machine has one; where it cannot be created the rectangle stays empty
// and the window works as before.
TEST(SystemBrowser, OpensAndClosesWithoutLeaks) {
    InputRecorder input;
    MessageRecorder messages;
    windows::Form7 form7;
    form7.Show();
    PumpMessages();
    const bool hasControl = form7.WebBrowser1.HasControl();
    EXPECT_TRUE(IsWindow(form7.WebBrowser1.existingHwnd()));
    form7.Unload();
    PumpMessages();
    const int windows = ThreadWindows();
    const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    for (int i = 0; i < 50; ++i) {
        form7.Show();
        PumpMessages();
        EXPECT_EQ(form7.WebBrowser1.HasControl(), hasControl);
        SendMessageW(form7.hwnd(), WM_CLOSE, 0, 0);
        PumpMessages();
    }
    EXPECT_EQ(windows::WebBrowser::LiveSites(), 0);
    EXPECT_LE(ThreadWindows(), windows);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi + 10);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user + 10);
    EXPECT_TRUE(messages.shown.empty());
    std::printf("system browser control %s\n", hasControl ? "created" : "not available");
}

}  // namespace
