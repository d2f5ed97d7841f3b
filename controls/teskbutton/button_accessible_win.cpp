// The button's accessible object: the system's standard object for the window answers everything but what
// makes it a button (role, name, state, default action). It reads the window, never the control, so a
// client that keeps it after the button is gone gets errors, not a dangling object.

#include <windows.h>
#include <oleacc.h>

#include <string>

#include "base/text_painter.h"
#include "controls/teskbutton/teskbutton_win.h"
#include "runtime/form_win.h"
#include "runtime/text_win.h"

namespace teskbutton {

namespace {

constexpr wchar_t kDefaultAction[] = L"Press";

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// COM objects end through Release, never through a delete of the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ButtonAccessible final : public IAccessible {
  public:
    ButtonAccessible(HWND hwnd, IAccessible* standard) : hwnd_(hwnd), std_(standard) {}
    ButtonAccessible(const ButtonAccessible&) = delete;
    ButtonAccessible& operator=(const ButtonAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: as the standard object.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return std_->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override {
        return std_->GetTypeInfo(i, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT n, LCID lcid, DISPID* ids) override {
        return std_->GetIDsOfNames(iid, names, n, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE
    Invoke(DISPID id, REFIID iid, LCID lcid, WORD f, DISPPARAMS* p, VARIANT* r, EXCEPINFO* e, UINT* a) override {
        return std_->Invoke(id, iid, lcid, f, p, r, e, a);
    }

    // What makes it a button.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child)) return std_->get_accRole(child, role);
        if (!role) return E_POINTER;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child)) return std_->get_accName(child, name);
        if (!name) return E_POINTER;
        if (!IsWindow(hwnd_)) return RPC_E_DISCONNECTED;
        // The caption as read: "&&" is one ampersand, a single "&" only marks the access key.
        const base::AccessKeyText caption = base::ParseAccessKey(rt::ToU16(rt::WindowText(hwnd_)));
        const std::wstring text = rt::ToWide(caption.text);
        *name = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!IsSelf(child)) return std_->get_accState(child, state);
        if (!state) return E_POINTER;
        if (!IsWindow(hwnd_)) return RPC_E_DISCONNECTED;
        LONG s = STATE_SYSTEM_FOCUSABLE;
        if (!IsWindowEnabled(hwnd_)) s = STATE_SYSTEM_UNAVAILABLE;
        if (!IsWindowVisible(hwnd_)) s |= STATE_SYSTEM_INVISIBLE;
        if (GetFocus() == hwnd_) s |= STATE_SYSTEM_FOCUSED;
        const LRESULT button = SendMessageW(hwnd_, BM_GETSTATE, 0, 0);
        if (button & (BST_PUSHED | BST_CHECKED)) s |= STATE_SYSTEM_PRESSED;
        if (button & 0x0200)  // BST_HOT
            s |= STATE_SYSTEM_HOTTRACKED;
        state->vt = VT_I4;
        state->lVal = s;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!IsSelf(child)) return std_->get_accDefaultAction(child, action);
        if (!action) return E_POINTER;
        *action = SysAllocString(kDefaultAction);
        return *action ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child)) return std_->accDoDefaultAction(child);
        if (!IsWindow(hwnd_)) return RPC_E_DISCONNECTED;
        if (!IsWindowEnabled(hwnd_)) return E_FAIL;
        // Posted: the client returns at once even when the click opens a modal window.
        return PostMessageW(hwnd_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        if (!IsSelf(child)) return std_->get_accKeyboardShortcut(child, shortcut);
        if (!shortcut) return E_POINTER;
        *shortcut = nullptr;
        const base::AccessKeyText caption = base::ParseAccessKey(rt::ToU16(rt::WindowText(hwnd_)));
        if (!caption.key) return S_FALSE;
        const std::wstring text = L"Alt+" + std::wstring(1, static_cast<wchar_t>(caption.key));
        *shortcut = SysAllocString(text.c_str());
        return *shortcut ? S_OK : E_OUTOFMEMORY;
    }

    // Everything else: the standard object of the window.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return std_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return std_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return std_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return std_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return std_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return std_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return std_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return std_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return std_->get_accSelection(children); }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return std_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT child) override {
        return std_->accLocation(x, y, w, h, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* end) override {
        return std_->accNavigate(dir, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return std_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return std_->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return std_->put_accValue(child, value);
    }

  private:
    ~ButtonAccessible() { std_->Release(); }

    HWND hwnd_;
    IAccessible* std_;
    LONG refs_ = 1;
};
#pragma GCC diagnostic pop

}  // namespace

LRESULT AnswerGetObject(HWND button, WPARAM wp, LPARAM lp) {
    if (static_cast<LONG>(lp) != OBJID_CLIENT) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(button, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    auto* accessible = new ButtonAccessible(button, standard);
    const LRESULT result = LresultFromObject(IID_IAccessible, wp, accessible);
    accessible->Release();
    return result > 0 ? result : 0;
}

}  // namespace teskbutton
