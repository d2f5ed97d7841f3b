#include "runtime/dispatch_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/form_error.h"

namespace {

TEST(GuardedCall, ResultOrTheFailureValueAndACountOfWhatWasStopped) {
    const uint64_t before = rt::HandlerFailureCount();
    EXPECT_EQ(rt::GuardedCall([] { return 5; }, -1), 5);
    EXPECT_EQ(rt::HandlerFailureCount(), before);

    const struct {
        const char* label;
        void (*handler)();
        const char* text;
    } cases[] = {
        {"standard exception", [] { throw std::runtime_error("broke"); }, "broke"},
        {"form error", [] { throw rt::FormError(rt::kErrorSetNotSupportedAtRunTime); },
         "Property cannot be set at run time"},
        {"anything else", [] { throw 42; }, ""},
    };
    uint64_t expected = before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(rt::GuardedCall(
                      [&] {
                          c.handler();
                          return 1;
                      },
                      -1),
                  -1);
        rt::GuardedCall(c.handler);
        expected += 2;
        EXPECT_EQ(rt::HandlerFailureCount(), expected);
        EXPECT_EQ(rt::LastHandlerFailure(), c.text);
    }
}

}  // namespace
