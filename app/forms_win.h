#pragma once
// The program's windows. Each form object lives as long as this set; its window exists from the
// first reference until it is unloaded.

#include <memory>

namespace app {

class Form1;
class Form6;

class Forms {
public:
    Forms();
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    Form1& form1() { return *form1_; }
    Form6& form6() { return *form6_; }

private:
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form6> form6_;
};

}  // namespace app
