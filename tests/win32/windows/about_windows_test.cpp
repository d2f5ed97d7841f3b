#include <gtest/gtest.h>

#include "win32_test_support.h"
#include "windows/about_windows_win.h"

namespace {

using namespace testing_support;

constexpr wchar_t kIExplore[] = L"C:\\Program Files\\Internet Explorer\\iexplore.exe";
constexpr wchar_t kFeedbackBase[] = L"http://www.vorlim.example/feedback/index.asp?";

TEST(FeedbackAddress, ValuesAreCodePage936BytesPercentEncoded) {
    const struct {
        const wchar_t* contact;
        const wchar_t* content;
        const wchar_t* query;
    } cases[] = {
        // The two initial texts.
        {L"输入您的Email或QQ", L"输入反馈内容",
         L"name=%CA%E4%C8%EB%C4%FA%B5%C4Email%BB%F2QQ&pass=%CA%E4%C8%EB%B7%B4%C0%A1%C4%DA%C8%DD"},
        {L"me@x.example", L"a b\"'&#%+", L"name=me%40x.example&pass=a%20b%22%27%26%23%25%2B"},
        {L"中文 反馈", L"·—Ω①", L"name=%D6%D0%CE%C4%20%B7%B4%C0%A1&pass=%A1%A4%A1%AA%A6%B8%A2%D9"},
        {L"€", L"-._~", L"name=%80&pass=-._~"},
        // Outside the code page: one "?" each, also for a character beyond the basic plane and a stray half.
        {L"ก", L"x\U0001D11Ey", L"name=%3F&pass=x%3Fy"},
        {L"\xD800", L"&name=evil", L"name=%3F&pass=%26name%3Devil"},
        {L"\r\n\t", L"?#", L"name=%0D%0A%09&pass=%3F%23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(windows::FeedbackAddress(c.contact, c.content), std::wstring(kFeedbackBase) + c.query);
    }
}

TEST(FeedbackAddress, TenThousandCharactersArriveWhole) {
    const std::wstring content(10000, L'中');
    const std::wstring address = windows::FeedbackAddress(L"q", content);
    const std::wstring head = std::wstring(kFeedbackBase) + L"name=q&pass=";
    ASSERT_EQ(address.size(), head.size() + 10000 * 6);
    EXPECT_EQ(address.substr(0, head.size()), head);
    EXPECT_EQ(address.substr(address.size() - 12), L"%D6%D0%D6%D0");
}

class Feedback : public testing::Test {
  protected:
    MessageRecorder messages;
    BrowserRecorder browser;
    windows::Form2 form2;
    windows::Form4& form4 = form2.form4();
};

TEST_F(Feedback, SubmitOutcomes) {
    const ShownMessage incomplete{L"反馈的信息填写不完整！", L"错误", rt::MessageIcon::Information};
    const ShownMessage thanks{L"谢谢您的意见，我们会尽快处理的!", L"谢谢", rt::MessageIcon::Exclamation};
    const ShownMessage noBrowser{L"无法启动浏览器，反馈没有发送出去！", L"错误", rt::MessageIcon::Information};
    const std::wstring initialAddress = windows::FeedbackAddress(L"输入您的Email或QQ", L"输入反馈内容");
    const ShownMessage tooLong{L"反馈的信息太长，请删减后再提交！", L"错误", rt::MessageIcon::Information};
    const std::wstring tenThousandLetters(10000, L'a'), tenThousandChinese(10000, L'中');
    const struct {
        const wchar_t* contact;  // null: leave the initial text
        const wchar_t* content;
        bool fixedStarts, defaultStarts;
        size_t starts, defaults;
        ShownMessage message;
    } cases[] = {
        {nullptr, nullptr, true, true, 1, 0, thanks},
        {L"", nullptr, true, true, 0, 0, incomplete},
        {nullptr, L"", true, true, 0, 0, incomplete},
        {L"", L"", true, true, 0, 0, incomplete},
        {L" ", L" ", true, true, 1, 0, thanks},  // blanks are not trimmed
        {nullptr, nullptr, false, true, 1, 1, thanks},
        {nullptr, nullptr, false, false, 1, 1, noBrowser},
        // 10,000 letters fit on the browser's command line; 10,000 Chinese characters (six bytes of address
        // each) would not, and are refused before any browser starts.
        {nullptr, tenThousandLetters.c_str(), true, true, 1, 0, thanks},
        {nullptr, tenThousandChinese.c_str(), true, true, 0, 0, tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        form4.Unload();
        form4.Show();
        if (c.contact) form4.Text1.SetText(c.contact);
        if (c.content) form4.Text2.SetText(c.content);
        const std::wstring contact = form4.Text1.Text(), content = form4.Text2.Text();
        messages.shown.clear();
        browser.starts.clear();
        browser.defaults.clear();
        browser.windows.clear();
        browser.startSucceeds = c.fixedStarts;
        browser.defaultSucceeds = c.defaultStarts;

        SendMessageW(form4.teskbutton1.hwnd(), BM_CLICK, 0, 0);

        EXPECT_EQ(messages.shown, std::vector<ShownMessage>{c.message});
        ASSERT_EQ(browser.starts.size(), c.starts);
        ASSERT_EQ(browser.defaults.size(), c.defaults);
        const std::wstring address = windows::FeedbackAddress(contact, content);
        if (c.starts) {
            EXPECT_EQ(browser.starts[0], std::make_pair(std::wstring(kIExplore), address));
        }
        if (c.defaults) {
            EXPECT_EQ(browser.defaults[0], address);
        }
        for (rt::BrowserWindow w : browser.windows)
            EXPECT_EQ(w, rt::BrowserWindow::Hidden);
        // The window stays as it was.
        EXPECT_TRUE(form4.IsVisible());
        EXPECT_EQ(form4.Text1.Text(), contact);
        EXPECT_EQ(form4.Text2.Text(), content);
    }
    form4.Unload();
    form4.Show();
    EXPECT_EQ(windows::FeedbackAddress(form4.Text1.Text(), form4.Text2.Text()), initialAddress);
}

// The window's class, styles and client size in pixels at 96 DPI, as the user sees them.
void ExpectFixedWindow(HWND h, const wchar_t* caption, int width, int height) {
    EXPECT_EQ(WindowText(h), caption);
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_NE(SendMessageW(h, WM_GETICON, ICON_BIG, 0), 0);
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, rt::TwipsToPixelsX(width));
    EXPECT_EQ(client.bottom, rt::TwipsToPixelsY(height));
}

RECT ClientRectOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

COLORREF TextColourOf(rt::Form& form, rt::Control& label) {
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(form.hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label.hwnd()));
    const COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour;
}

TEST_F(Feedback, WindowsAsDesigned) {
    form2.Show();
    ExpectFixedWindow(form2.hwnd(), L"关于", 4425, 4185);
    EXPECT_EQ(form2.Label1.Caption(), L"软件名：Vorlim");
    EXPECT_EQ(form2.Label2.Caption(), L"软件版本：2.0");
    EXPECT_EQ(form2.Label7.Caption(), L"BUG/意见反馈");
    EXPECT_EQ(form2.Label7.toolTip(), L"意见反馈");
    EXPECT_EQ(WindowText(form2.Frame1.hwnd()), L"软件简介");
    EXPECT_EQ(
        form2.Label4.Caption(),
        L"本程序特别适合在反复要求鼠标点击的网页，游戏，软件中，能够很好的解放您的双手。通过本程序您可以轻松设置鼠"
        L"标点击的频率，所需点击的坐标等，并且可以自由设置热键，绝对好用！");
    EXPECT_EQ(form2.Label6.Caption(), L" www.vorlim.example");
    EXPECT_NE(form2.Label6.pointerResource(), 0);
    EXPECT_NE(form2.Label7.pointerResource(), 0);
    // The labels inside the frame sit at the frame's place plus their own.
    const RECT inner = ClientRectOf(form2.Label4.hwnd());
    EXPECT_EQ(inner.left, rt::TwipsToPixelsX(120 + 120));
    EXPECT_EQ(inner.top, rt::TwipsToPixelsY(1200 + 240));
    EXPECT_EQ(TextColourOf(form2, form2.Label6), RGB(255, 0, 0));
    EXPECT_NE(TextColourOf(form2, form2.Label5), RGB(255, 0, 0));

    form4.Show();
    ExpectFixedWindow(form4.hwnd(), L"意见反馈", 5025, 4080);
    EXPECT_NE(SendMessageW(form4.hwnd(), WM_GETICON, ICON_BIG, 0), SendMessageW(form2.hwnd(), WM_GETICON, ICON_BIG, 0));
    EXPECT_EQ(form4.Text1.Text(), L"输入您的Email或QQ");
    EXPECT_EQ(form4.Text2.Text(), L"输入反馈内容");
    EXPECT_EQ(form4.teskbutton1.Caption(), L"提交");
    EXPECT_GT(form4.ucAniGIF1.FrameCount(), 1) << "its stored picture plays";
    const RECT gif = ClientRectOf(form4.ucAniGIF1.hwnd());
    EXPECT_EQ(gif.left, rt::TwipsToPixelsX(1417));
    EXPECT_EQ(gif.top, 0);
    EXPECT_EQ(TextColourOf(form4, form4.Label3), RGB(255, 0, 0));
    EXPECT_EQ(TextColourOf(form4, form4.Label4), RGB(255, 0, 0));
    EXPECT_NE(TextColourOf(form4, form4.Label2), RGB(255, 0, 0));
    EXPECT_EQ(GetWindow(form4.hwnd(), GW_OWNER), nullptr);
}

// The two links are labels, which take no focus of their own: Tab reaches them and Enter or Space follows them.
TEST_F(Feedback, TabAndEnterReachTheLinks) {
    form2.Show();
    SetForegroundWindow(form2.hwnd());
    HWND feedback = form2.Label7.hwnd(), site = form2.Label6.hwnd();
    TapKey(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == feedback; }));
    TapKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return form4.IsVisible(); }));

    SetForegroundWindow(form2.hwnd());
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == feedback; }));
    TapKey(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == site; }));
    TapKey(VK_SPACE);
    ASSERT_TRUE(WaitUntil([&] { return browser.starts.size() == 1; }));
    EXPECT_EQ(browser.starts[0].second, L"http://www.vorlim.example/");
    TapKey(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == feedback; })) << "round again";
    TapKey(VK_ESCAPE);
    PumpMessages();
    EXPECT_TRUE(form2.IsVisible());
    EXPECT_EQ(browser.starts.size(), 1u);
}

TEST_F(Feedback, LinksAndTheUnloadOfTheAboutWindow) {
    form2.Show();
    EXPECT_FALSE(form4.IsLoaded());
    SendMessageW(form2.hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(form2.Label7.hwnd()), STN_CLICKED),
                 reinterpret_cast<LPARAM>(form2.Label7.hwnd()));
    EXPECT_TRUE(form4.IsVisible());

    SendMessageW(form2.hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(form2.Label6.hwnd()), STN_CLICKED),
                 reinterpret_cast<LPARAM>(form2.Label6.hwnd()));
    ASSERT_EQ(browser.starts.size(), 1u);
    EXPECT_EQ(browser.starts[0], std::make_pair(std::wstring(kIExplore), std::wstring(L"http://www.vorlim.example/")));
    EXPECT_EQ(browser.windows, std::vector<rt::BrowserWindow>{rt::BrowserWindow::Normal});

    // Closing the About window takes the feedback window with it; closing the feedback window alone does not.
    form4.Text1.SetText(L"edited");
    SendMessageW(form2.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form2.IsLoaded());
    EXPECT_FALSE(form4.IsLoaded());
    form4.Show();
    EXPECT_EQ(form4.Text1.Text(), L"输入您的Email或QQ") << "loaded afresh";
    SendMessageW(form4.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form4.IsLoaded());
    EXPECT_FALSE(form2.IsLoaded());
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
