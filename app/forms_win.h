#pragma once
// The program's windows. Each form object lives as long as this set; its window exists from the
// first reference until it is unloaded.

#include <memory>

#include "runtime/ole_session_win.h"
#include "runtime/own_input_filter_win.h"

namespace hotkeys {
class Form3;
}
namespace windows {
class Form2;
class Form5;
class Form7;
}  // namespace windows

namespace app {

class Form1;
class Form6;
class ClickOptionsWindow;
class SequenceWindow;

class Forms {
  public:
    Forms();
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    Form1& form1() { return *form1_; }
    windows::Form2& form2() { return *form2_; }
    hotkeys::Form3& form3() { return *form3_; }
    windows::Form5& form5() { return *form5_; }
    Form6& form6() { return *form6_; }
    windows::Form7& form7() { return *form7_; }
    ClickOptionsWindow& clickOptions() { return *clickOptions_; }
    SequenceWindow& sequence() { return *sequence_; }
    rt::OwnInputFilter& ownInput() { return ownInput_; }

  private:
    // First in, last out: OLE for the GUI thread outlives every window (their web browser controls).
    rt::OleSession ole_;
    // No window of ours obeys the clicks and keys the program makes itself.
    rt::OwnInputFilter ownInput_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<windows::Form2> form2_;
    std::unique_ptr<hotkeys::Form3> form3_;
    std::unique_ptr<windows::Form5> form5_;
    std::unique_ptr<Form6> form6_;
    std::unique_ptr<windows::Form7> form7_;
    std::unique_ptr<ClickOptionsWindow> clickOptions_;
    std::unique_ptr<SequenceWindow> sequence_;
};

}  // namespace app
