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
    {Name::OptionsCaption, u"点击选项"},
    {Name::OptionsButtonLabel, u"鼠标按键"},
    {Name::OptionsLeft, u"左键"},
    {Name::OptionsRight, u"右键"},
    {Name::OptionsMiddle, u"中键"},
    {Name::OptionsCount, u"点击次数"},
    {Name::OptionsSeconds, u"点击时间"},
    {Name::OptionsJitter, u"间隔随机"},
    {Name::OptionsScatter, u"位置随机"},
    {Name::OptionsHold, u"按住时间"},
    {Name::OptionsStartDelay, u"开始延迟"},
    {Name::OptionsStopOnMoveName, u"移动距离"},
    {Name::OptionsCountUnit, u"次后停止（0 为不限）"},
    {Name::OptionsSecondsUnit, u"秒后停止（0 为不限）"},
    {Name::OptionsJitterUnit, u"毫秒（每次间隔 ±）"},
    {Name::OptionsScatterUnit, u"像素（锁定坐标时 ±）"},
    {Name::OptionsHoldUnit, u"毫秒（须小于间隔）"},
    {Name::OptionsStartDelayUnit, u"毫秒（开始后等待）"},
    {Name::OptionsTriggerLabel, u"开始热键"},
    {Name::OptionsTriggerToggle, u"按一下开始"},
    {Name::OptionsTriggerHold, u"按住时点击"},
    {Name::OptionsStopOnMove, u"移动鼠标即停止"},
    {Name::OptionsStopOnMoveUnit, u"像素"},
    {Name::OptionsOk, u"确定"},
    {Name::OptionsCancel, u"取消"},
    {Name::OptionsFieldEmpty, u"请输入{0}！"},
    {Name::OptionsFieldRange, u"{0}应该设置在{1}-{2}范围内！"},
    {Name::OptionsFieldRangeTitle, u"范围错误"},
    {Name::OptionsTipRight, u"右键"},
    {Name::OptionsTipMiddle, u"中键"},
    {Name::OptionsTipCount, u"{0} 次后停止"},
    {Name::OptionsTipSeconds, u"{0} 秒后停止"},
    {Name::OptionsTipJitter, u"间隔 ±{0} 毫秒"},
    {Name::OptionsTipScatter, u"位置 ±{0} 像素"},
    {Name::OptionsTipHold, u"按住 {0} 毫秒"},
    {Name::OptionsTipStartDelay, u"延迟 {0} 毫秒开始"},
    {Name::OptionsTipHoldTrigger, u"按住热键时点击"},
    {Name::OptionsTipStopOnMove, u"移动 {0} 像素即停止"},
    {Name::StartDelayCountdown, u"{0} 秒后开始"},
    {Name::ClickMenuShow, u"显示主窗口"},
    {Name::ClickMenuStop, u"停止点击/解锁"},
    {Name::ClickMenuLeft, u"左键点击"},
    {Name::ClickMenuRight, u"右键点击"},
    {Name::ClickMenuMiddle, u"中键点击"},
    {Name::ClickMenuSequence, u"点击序列..."},
    {Name::ClickMenuOptions, u"点击选项..."},
    {Name::ClickMenuLock, u"锁定鼠标"},
    {Name::ClickMenuHotKeys, u"设置热键..."},
    {Name::ClickMenuHotKeysAtStart, u"启动时启用热键"},
    {Name::ClickMenuAbout, u"关于..."},
    {Name::ClickMenuQuit, u"退出"},
    {Name::CommandLineUnknown, u"未知的选项：{0}"},
    {Name::CommandLineConflict, u"选项 {0} 不能与 {1} 同时使用。"},
    {Name::CommandLineTakesNoValue, u"选项 {0} 不带值。"},
    {Name::CommandLineNeeds, u"选项 {0} 只能与 {1} 一起使用。"},
    {Name::CommandLineBadValue, u"选项 {0} 缺少值或值不对，可用的值：{1}。"},
    {Name::CommandLineSeeHelp, u"用法见 vorlim.exe --help"},
    {Name::CommandLineWholeRange, u"{0} 到 {1} 的整数"},
    {Name::CommandLineIntervalValues, u"1 到 5000 的毫秒数"},
    {Name::CommandLineButtonValues, u"left、right 或 middle"},
    {Name::CommandLineTriggerValues, u"toggle 或 hold"},
    {Name::CommandLinePointValues, u"X,Y 两个整数的坐标，如 100,200"},
    {Name::CommandLineSequenceValues, u"一个点击序列文件"},
    {Name::CommandLineLanguageValues, u"en 或 zh"},
    {Name::CommandLineUsage,
     u"  --interval MS   点击频率，1-5000 毫秒\n"
     u"  --button B      鼠标按键：left、right 或 middle\n"
     u"  --double        双击模式；--single 单击\n"
     u"  --count N       点击 N 次后停止（0-100000000，0 为不限）\n"
     u"  --seconds S     点击 S 秒后停止（0-86400，0 为不限）\n"
     u"  --jitter MS     每次间隔随机 ±MS 毫秒（0-1000）\n"
     u"  --scatter PX    锁定坐标时每次点击随机 ±PX 像素（0-100）\n"
     u"  --hold MS       每次点击按住 MS 毫秒（0-1000，须小于间隔）\n"
     u"  --delay MS      开始后等待 MS 毫秒才点击或播放（0-60000），其间停止即取消\n"
     u"  --trigger T     开始热键：toggle 按一下开始，hold 按住时点击、松开即停止\n"
     u"  --stop-on-move PX  移动鼠标超过 PX 像素即停止（0-10000，0 为关闭）\n"
     u"  --lock X,Y      填入坐标并锁定鼠标；--move X,Y 把鼠标移到该点一次\n"
     u"  --start         开始点击；--stop 停止点击并解锁\n"
     u"  --tray          最小化到托盘\n"
     u"  --sequence FILE 播放点击序列文件；--repeat N 播放 N 遍（0-100000000，0 为\n"
     u"                  直到停止），--speed P 速度百分比（10-1000，100 为原速）\n"
     u"  --language L    界面语言：en 英文，zh 中文（不写入 setting.ini）\n"
     u"\n"
     u"选项只用于它开始的那一轮点击（没有 --start 时用于下一轮），这一轮结束后恢复已保存的设置；\n"
     u"选项不写入 setting.ini。Vorlim 已在运行时，参数交给正在运行的程序。\n"},
    {Name::HandOffTooLong, u"参数太长（最多 16384 个字符），无法交给正在运行的 Vorlim。"},
    {Name::HandOffRefused, u"正在运行的 Vorlim 没有接受这些参数，请稍后再试。"},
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
