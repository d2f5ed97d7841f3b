#pragma once
// The About window and the two sponsor windows. For now they carry their captions, sizes and
// places; their contents come with their own controls.

#include "runtime/form_win.h"
#include "runtime/timer_win.h"

namespace side {

class Form2 : public rt::Form {
  public:
    Form2();
};

// The sponsor popup: rises from below the bottom-right corner at start-up, sinks away when closed.
class Form5 : public rt::Form {
  public:
    Form5();

    rt::Image Image1;      // close
    rt::FormTimer Timer1;  // slide in
    rt::FormTimer Timer2;  // slide out

  protected:
    void OnLoad() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    void SlideBy(int twips);
};

class Form7 : public rt::Form {
  public:
    Form7();
    rt::Label Label1;
};

}  // namespace side
