#pragma once
// OLE for the GUI thread, started once before the first window and ended after the last: controls that
// embed OLE objects rely on it and never start or end it themselves, so unloading one window cannot end
// OLE while another window's objects (or an engine they loaded) are still alive.

#include <ole2.h>

namespace rt {

class OleSession {
  public:
    OleSession() : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    ~OleSession() {
        if (initialized_) OleUninitialize();
    }

  private:
    bool initialized_;
};

}  // namespace rt
