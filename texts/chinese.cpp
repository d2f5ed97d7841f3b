// The Chinese interface, the default: these are the texts the windows have always shown.

#include "texts/texts.h"

namespace texts {

namespace {

constexpr Entry kChinese[] = {
    {Name::AboutCaption, u"关于"},
    {Name::AboutProgramName, u"软件名：Vorlim"},
    {Name::AboutVersion, u"软件版本：2.0"},
    {Name::AboutFeedbackLink, u"BUG/意见反馈"},
    {Name::AboutFeedbackTip, u"意见反馈"},
    {Name::AboutSummaryFrame, u"软件简介"},
    {Name::AboutSummary,
     u"本程序特别适合在反复要求鼠标点击的网页，游戏，软件中，能够很好的解放您的双手。"
     u"通过本程序您可以轻松设置鼠标点击的频率，所需点击的坐标等，并且可以自由设置热键，绝对好用！"},
    {Name::AboutPortable, u"绿色软件，安全小巧，无需安装即可使用"},
    {Name::AboutSupport, u"技术支持：Vorlim"},

    {Name::FeedbackCaption, u"意见反馈"},
    {Name::FeedbackContentLabel, u"内容："},
    {Name::FeedbackContactLabel, u"联系方式："},
    {Name::FeedbackSubmit, u"提交"},
    {Name::FeedbackContentDefault, u"输入反馈内容"},
    {Name::FeedbackContactDefault, u"输入您的Email或QQ"},
    {Name::FeedbackIncomplete, u"反馈的信息填写不完整！"},
    {Name::FeedbackTooLong, u"反馈的信息太长，请删减后再提交！"},
    {Name::FeedbackNoBrowser, u"无法启动浏览器，反馈没有发送出去！"},
    {Name::FeedbackThanks, u"谢谢您的意见，我们会尽快处理的!"},
    {Name::FeedbackThanksTitle, u"谢谢"},

    {Name::SiteName, u"Vorlim之家"},
    {Name::SponsorLine1, u"免费软件，天天更新"},
    {Name::SponsorLine2, u"实用工具，一网打尽"},
    {Name::SponsorLine3, u"欢迎常来我们的网站"},
    {Name::SponsorCloseTip, u"关闭"},
    {Name::SponsorVisitTip, u"欢迎访问{0}"},
    {Name::SearchCaption, u"搜索"},
    {Name::SearchLabel, u"在此您可以轻松使用谷歌搜索"},

    {Name::ClickCount, u"已点击的次数:{0}"},
    {Name::MouseButtons, u"你的鼠标是 {0} 键鼠标"},
    {Name::ScreenResolution, u"屏幕解析度是{0} * {1}"},

    {Name::SequenceProgress, u"第 {0} 遍 · 第 {1}/{2} 步"},

    {Name::ErrorTitle, u"错误"},

    // The main window and the choice of language
    {Name::MainStart, u"开始点击"},
    {Name::MainStop, u"停止点击/解锁"},
    {Name::MainMoveToPoint, u"移到该坐标"},
    {Name::MainClickAtPoint, u"指定坐标点击"},
    {Name::MainInterval, u"鼠标点击频率"},
    {Name::MainMilliseconds, u"毫秒"},
    {Name::MainShowPointer, u"显示鼠标坐标"},
    {Name::MainOnTop, u"窗口置顶"},
    {Name::MainToTray, u"最小化到托盘"},
    {Name::MainFloatingBox, u"开启悬浮框"},
    {Name::MainDoubleClick, u"双击模式"},
    {Name::MainHotKeysLink, u"设置热键"},
    {Name::MainBannerTip, u"技术支持：Vorlim 工作室"},
    {Name::MainLockTip, u"锁定到该坐标"},
    {Name::MainSearchTip, u"搜索"},
    {Name::MainAboutTip, u"关于"},
    {Name::MainAlreadyRunning, u"本程序已经运行了，请勿重复运行！"},
    {Name::MainAlreadyRunningTitle, u"请勿重复运行"},
    {Name::MainNeedInterval, u"请输入鼠标点击频率！"},
    {Name::MainIntervalRange, u"鼠标频率应该设置在1-5000范围内！"},
    {Name::MainRangeTitle, u"范围错误"},
    {Name::MainNeedCoordinates, u"请输入鼠标点击的坐标！"},
    {Name::MainLockNotice, u"您已锁定鼠标，为了防止鼠标丢失请务必设置好热键！"},
    {Name::MainLockNoticeTitle, u"温馨提示"},
    // (end of the main window's texts)

    // The click options window, the menu, the start delay, the command line
    // (end of the options' texts)

    // The sequence window, its steps and its files
    // (end of the sequence's texts)

    // The hotkey window and fields, the floating box, the tray icon, the settings file
    {Name::HotKeyWindowCaption, u"热键设置"},
    {Name::HotKeyStartLabel, u"开始点击热键设置"},
    {Name::HotKeyStopLabel, u"停止点击/解锁热键设置"},
    {Name::HotKeyLockLabel, u"坐标锁定热键设置"},
    {Name::HotKeySwitch, u"使其生效"},
    {Name::HotKeySave, u"保存设置"},
    {Name::HotKeyNone, u"无"},
    {Name::HotKeyMiddleButton, u"鼠标中键"},
    {Name::HotKeySideButton1, u"鼠标侧键1"},
    {Name::HotKeySideButton2, u"鼠标侧键2"},
    {Name::HotKeyNotSet, u"未设置热键"},
    {Name::HotKeyConflict, u"热键冲突，请换一个热键。"},
    {Name::HotKeyMouseButtonRefused, u"鼠标左键和右键不能作热键，请换一个热键。"},
    {Name::FloatingBoxCaption, u"悬浮框"},
    {Name::FloatingBoxStartTip, u"开始点击"},
    {Name::FloatingBoxStopTip, u"停止点击/解锁"},
    {Name::FloatingBoxMainItem, u"返回主界面"},
    {Name::FloatingBoxExitItem, u"退出"},
    {Name::TrayDefaultTip, u"托盘图标"},
    {Name::SettingsNotSaved, u"无法保存设置到 setting.ini：\n{0}\n\n设置只在这次运行中有效。"},
    // (end of the hotkeys' texts)
};

}  // namespace

std::span<const Entry> ChineseTable() {
    return kChinese;
}

}  // namespace texts
