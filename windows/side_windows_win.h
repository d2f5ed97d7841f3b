#pragma once
// The About window and the two sponsor windows. For now they carry their captions, sizes and
// places; their contents come with their own controls.

#include "runtime/form_win.h"
#include "runtime/timer_win.h"

namespace app {
class Forms;
}

namespace side {

class Form2 : public rt::Form {
  public:
    explicit Form2(app::Forms& forms);

  private:
    app::Forms& forms_;
};

// The sponsor popup: rises from below the bottom-right corner at start-up, sinks away when closed.
class Form5 : public rt::Form {
  public:
    explicit Form5(app::Forms& forms);

    rt::Image Image1;      // close
    rt::FormTimer Timer1;  // slide in
    rt::FormTimer Timer2;  // slide out

  protected:
    void OnLoad() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    void SlideBy(int twips);
    app::Forms& forms_;
};

class Form7 : public rt::Form {
  public:
    explicit Form7(app::Forms& forms);
    rt::Label Label1;

  private:
    app::Forms& forms_;
};

}  // namespace side
