// The program's replacement of the C++ library's misuse reports: each is still an exception that the
// caller can catch, with the library's message.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

TEST(LibraryErrors, MisuseThrowsACatchableException) {
    const struct {
        const char* name;
        std::function<void()> misuse;
    } cases[] = {
        {"vector::at", [] { std::vector<int>(3).at(3); }},
        {"string::substr", [] { (void)std::string("abc").substr(4); }},
        {"string::at", [] { (void)std::string("abc").at(7); }},
        {"vector::reserve", [] { std::vector<char>().reserve(std::vector<char>().max_size() + 1); }},
        {"string::append", [] { std::string(1, 'x').append(std::string().max_size(), 'y'); }},
    };
    for (const auto& c : cases) {
        bool caught = false;
        try {
            c.misuse();
        } catch (const std::exception& e) {
            caught = true;
            EXPECT_NE(std::string(e.what()), "") << c.name;
        }
        EXPECT_TRUE(caught) << c.name;
    }
}

TEST(LibraryErrors, MemoryShortageIsStillBadAlloc) {
    EXPECT_THROW(std::vector<char>(std::vector<char>().max_size()), std::bad_alloc);
}

}  // namespace
