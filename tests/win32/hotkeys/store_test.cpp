#include <gtest/gtest.h>

#include <cstdlib>

#include "hotkey_test_support.h"
#include "hotkeys/settings_file_win.h"
#include "hotkeys/user_settings_win.h"
#include "runtime/text_win.h"
#include "win32_test_support.h"

namespace {

using hotkey_testing::FieldsForm;
using hotkey_testing::TempProgramFolder;
using testing_support::MessageRecorder;
using testing_support::WaitUntil;
using testing_support::WindowText;

const std::string kNone = "\xCE\xDE";  // "无" in code page 936

struct Stored {
    std::wstring text;
    int32_t keyCode, modKeyCode;
};

Stored Fields(hotkeys::RKHotKey& f) {
    return {f.Text(), f.KeyCode(), f.ModKeyCode()};
}
bool operator==(const Stored& a, const Stored& b) {
    return a.text == b.text && a.keyCode == b.keyCode && a.modKeyCode == b.modKeyCode;
}
void PrintTo(const Stored& s, std::ostream* os) {
    *os << rt::ToAnsi(s.text) << " " << s.keyCode << " " << s.modKeyCode;
}

class Store : public testing::Test {
  protected:
    TempProgramFolder folder;
    MessageRecorder messages;
};

TEST_F(Store, IniPathIsTheProgramFolderAndTheName) {
    hotkeys::Module5::SetProgramFolderForTesting({});
    hotkeys::Module5::ResolveIniPath(L"setting.ini");
    EXPECT_EQ(hotkeys::Module5::iniFilePath(), rt::ProgramFolder() + L"\\setting.ini");
    hotkeys::Module5::SetProgramFolderForTesting(L"C:\\");
    hotkeys::Module5::ResolveIniPath(L"setting.ini");
    EXPECT_EQ(hotkeys::Module5::iniFilePath(), L"C:\\setting.ini");
    hotkeys::Module5::SetProgramFolderForTesting(folder.path());
}

TEST_F(Store, ReadsDistinguishAnEmptyValueFromAMissingOne) {
    folder.Write(L"setting.ini",
                 "[RKHotKey]\r\nEmpty=\r\nLong=" + std::string(300, 'x') + "\r\nWide=" + kNone + "\r\n");
    hotkeys::Module5::ResolveIniPath(L"setting.ini");
    EXPECT_EQ(hotkeys::Module5::ReadIniString(L"RKHotKey", L"Empty", L"无"), L"");
    EXPECT_EQ(hotkeys::Module5::ReadIniString(L"RKHotKey", L"Missing", L"无"), L"无");
    EXPECT_EQ(hotkeys::Module5::ReadIniString(L"Other", L"Empty", L"0"), L"0");
    EXPECT_EQ(hotkeys::Module5::ReadIniString(L"RKHotKey", L"Long", L""), std::wstring(254, L'x'));
    EXPECT_EQ(hotkeys::Module5::ReadIniString(L"RKHotKey", L"Wide", L""), L"无");
    hotkeys::Module5::ResolveIniPath(L"nothing-here.ini");
    EXPECT_EQ(hotkeys::Module5::ReadIniString(L"RKHotKey", L"Empty", L"无"), L"无");
}

TEST_F(Store, SavedFieldsWriteTheirKeysInTheAnsiCodePageAndLoadBack) {
    {
        FieldsForm form;
        form.Show();
        SetForegroundWindow(form.hwnd());
        SetFocus(form.RKHotKey1.txtHotKey());
        hotkey_testing::Chord({VK_CONTROL, VK_F5});
        ASSERT_TRUE(WaitUntil([&] { return form.RKHotKey1.KeyCode() == VK_F5; }));
        form.RKHotKey1.SaveSettings();
        form.RKHotKey2.SaveSettings();
        EXPECT_EQ(Fields(form.RKHotKey1).modKeyCode, 2);
    }
    const std::string file = folder.Read(L"setting.ini");
    EXPECT_NE(file.find("[RKHotKey]"), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey1Text=Ctrl + F5\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey1KeyCode=116\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey1ModKeyCode=2\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey2Text=" + kNone + "\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey2KeyCode=0\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey2ModKeyCode=0\r\n"), std::string::npos) << file;

    FieldsForm again;
    again.Load();
    EXPECT_EQ(Fields(again.RKHotKey1), (Stored{L"Ctrl + F5", VK_F5, 2}));
    EXPECT_EQ(Fields(again.RKHotKey2), (Stored{L"无", 0, 0}));
    EXPECT_FALSE(again.RKHotKey1.HotKeyEnabled()) << "loading registers nothing";
}

TEST_F(Store, StoredValuesAreShownAsStoredOrTreatedAsNeverSet) {
    const struct {
        std::string lines;
        Stored expected;
    } cases[] = {
        {"RKHotKey1Text=\r\nRKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=2\r\n", {L"", VK_F5, 2}},
        {"RKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=2\r\n", {L"无", VK_F5, 2}},
        {"RKHotKey1Text=Alt + Q\r\nRKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=2\r\n", {L"Alt + Q", VK_F5, 2}},
        {"RKHotKey1Text=F5\r\nRKHotKey1KeyCode= 116.5 \r\nRKHotKey1ModKeyCode=0\r\n", {L"F5", VK_F5, 0}},
        {"RKHotKey1Text=F5\r\nRKHotKey1KeyCode=\r\nRKHotKey1ModKeyCode=2\r\n", {L"无", 0, 0}},
        {"RKHotKey1Text=F5\r\nRKHotKey1KeyCode=F5\r\nRKHotKey1ModKeyCode=2\r\n", {L"无", 0, 0}},
        {"RKHotKey1Text=F5\r\nRKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=4294967298\r\n", {L"无", 0, 0}},
        {"RKHotKey1Text=F5\r\nRKHotKey1KeyCode=" + std::string(400, '9') + "\r\n", {L"无", 0, 0}},
        {"", {L"无", 0, 0}},
    };
    for (const auto& c : cases) {
        folder.Write(L"setting.ini", "[RKHotKey]\r\n" + c.lines);
        FieldsForm form;
        form.Load();
        EXPECT_EQ(Fields(form.RKHotKey1), c.expected) << c.lines;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Store, StoredCombinationThatDoesNotMatchItsTextRegistersTheNumbers) {
    folder.Write(L"setting.ini",
                 "[RKHotKey]\r\nRKHotKey1Text=Alt + Q\r\nRKHotKey1KeyCode=119\r\nRKHotKey1ModKeyCode=3\r\n");
    FieldsForm form;
    form.RKHotKey1.SetHotKeyEnabled(true);
    ASSERT_TRUE(form.RKHotKey1.HotKeyEnabled());
    hotkey_testing::HotKeyProbe probe;
    EXPECT_FALSE(probe.Register(MOD_CONTROL | MOD_ALT, VK_F8));
    EXPECT_TRUE(probe.Register(MOD_ALT, 'Q'));
}

TEST_F(Store, AFileThatCannotBeWrittenLosesTheSaveSilently) {
    const std::string before = "[RKHotKey]\r\nRKHotKey1Text=F9\r\nRKHotKey1KeyCode=120\r\nRKHotKey1ModKeyCode=0\r\n";
    folder.Write(L"setting.ini", before);
    FieldsForm form;
    form.Load();
    // Another program holds the file open without sharing it.
    HANDLE held = CreateFileW(folder.File(L"setting.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    form.RKHotKey2.SaveSettings();
    CloseHandle(held);
    EXPECT_EQ(folder.Read(L"setting.ini"), before);
    EXPECT_TRUE(messages.shown.empty());

    // A read-only file: the save is lost as well where the system refuses it (it does not for root).
    SetFileAttributesW(folder.File(L"setting.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    form.RKHotKey2.SaveSettings();
    SetFileAttributesW(folder.File(L"setting.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(messages.shown.empty());

    // A folder in the file's place.
    DeleteFileW(folder.File(L"setting.ini").c_str());
    CreateDirectoryW(folder.File(L"setting.ini").c_str(), nullptr);
    form.RKHotKey1.SaveSettings();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(GetFileAttributesW(folder.File(L"setting.ini").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(Store, EachFieldWritesWhereItReads) {
    rt::PropertyBag other = FieldsForm::DefaultLayout();
    other.Set(u"INIFileName", std::u16string(u"other.ini"));
    FieldsForm first;
    FieldsForm second(other);
    first.Load();
    second.Load();  // the shared path now names other.ini
    first.RKHotKey1.SaveSettings();
    EXPECT_NE(folder.Read(L"setting.ini").find("RKHotKey1Text="), std::string::npos);
    EXPECT_EQ(folder.Read(L"other.ini"), "");
}

TEST_F(Store, PerUserStoreKeepsTheSameKeys) {
    const std::wstring app = L"VorlimTest" + std::to_wstring(GetCurrentProcessId());
    rt::PropertyBag layout{{u"SettingLocation", int32_t{1}}, {u"RegKeyName", rt::ToU16(app)}};
    hotkeys::UserSettings::SaveSetting(app, L"RKHotKey", L"RKHotKey1Text", L"Shift + F3");
    hotkeys::UserSettings::SaveSetting(app, L"RKHotKey", L"RKHotKey1KeyCode", L"114");
    hotkeys::UserSettings::SaveSetting(app, L"RKHotKey", L"RKHotKey1ModKeyCode", L"4");
    {
        FieldsForm form(layout);
        form.Load();
        EXPECT_EQ(Fields(form.RKHotKey1), (Stored{L"Shift + F3", 114, 4}));
        EXPECT_EQ(Fields(form.RKHotKey2), (Stored{L"无", 0, 0}));
        form.RKHotKey2.SaveSettings();
    }
    EXPECT_EQ(hotkeys::UserSettings::GetSetting(app, L"RKHotKey", L"RKHotKey2Text", L"?"), L"无");
    EXPECT_EQ(hotkeys::UserSettings::GetSetting(app, L"RKHotKey", L"RKHotKey2ModKeyCode", L"?"), L"0");
    EXPECT_EQ(folder.Read(L"setting.ini"), "") << "nothing goes to the INI file";
    hotkeys::UserSettings::DeleteApplication(app);
    EXPECT_EQ(hotkeys::UserSettings::GetSetting(app, L"RKHotKey", L"RKHotKey1Text", L"?"), L"?");
}

TEST_F(Store, DesignerSettingResolvesThePath) {
    FieldsForm form(rt::PropertyBag{}, hotkeys::Hosting::Designer);
    form.RKHotKey1.SetINIFileName(L"designed.ini");
    EXPECT_EQ(hotkeys::Module5::iniFilePath(), folder.File(L"designed.ini"));
    form.RKHotKey1.SetRegKeyName(L"Other");
    form.RKHotKey1.SetSettingLocation(2);
    EXPECT_EQ(form.RKHotKey1.RegKeyName(), L"Other");
    EXPECT_EQ(form.RKHotKey1.SettingLocation(), 2);
}

//--- The file is code page 936 on every system; the suite also runs on an English one (code page 1252)

// The run says which system it asked for; without this an English run could pass on a Chinese system.
TEST(SystemCodePage, IsTheOneTheRunAskedFor) {
    const char* expected = std::getenv("VORLIM_EXPECT_ACP");
    ASSERT_NE(expected, nullptr) << "set by the test command";
    EXPECT_EQ(GetACP(), static_cast<UINT>(std::strtoul(expected, nullptr, 10)));
}

TEST_F(Store, FileBytesAreCodePage936BothWays) {
    // "键" is BC FC, "丂" 81 40 (a lead byte that code page 1252 leaves undefined).
    folder.Write(L"setting.ini", "[RKHotKey]\r\nRKHotKey1Text=Ctrl + " + kNone +
                                     "\r\nRKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=2\r\n");
    {
        FieldsForm form;
        form.Load();
        EXPECT_EQ(Fields(form.RKHotKey1), (Stored{L"Ctrl + 无", VK_F5, 2}));
        EXPECT_EQ(WindowText(form.RKHotKey1.txtHotKey()), L"Ctrl + 无");
        EXPECT_EQ(WindowText(form.RKHotKey2.txtHotKey()), L"无") << "a field never set";
        form.RKHotKey2.SaveSettings();
    }
    const std::string file = folder.Read(L"setting.ini");
    EXPECT_NE(file.find("RKHotKey2Text=" + kNone + "\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey1Text=Ctrl + " + kNone + "\r\n"), std::string::npos) << file;

    ASSERT_TRUE(hotkeys::Module5::CanHold(L"键丂"));
    hotkeys::Module5::WriteIniString(L"RKHotKey", L"Other", L"键丂");
    EXPECT_NE(folder.Read(L"setting.ini").find("Other=\xBC\xFC\x81\x40\r\n"), std::string::npos);
    EXPECT_EQ(hotkeys::Module5::ReadIniString(L"RKHotKey", L"Other", L""), L"键丂");
    EXPECT_EQ(hotkeys::Module5::ReadIniString(L"RKHotKey", L"Missing", L"无"), L"无");
}

TEST_F(Store, ValuesAreCutAt254BytesNeverInsideACharacter) {
    folder.Write(
        L"setting.ini", "[RKHotKey]\r\nOdd=x" + [] {
            std::string s;
            for (int i = 0; i < 150; ++i)
                s += kNone;
            return s;
        }() + "\r\n");
    hotkeys::Module5::ResolveIniPath(L"setting.ini");
    const std::wstring value = hotkeys::Module5::ReadIniString(L"RKHotKey", L"Odd", L"");
    EXPECT_EQ(value, L"x" + std::wstring(126, L'无')) << "253 bytes: the 254th would split a character";
}

TEST_F(Store, TextTheFileCannotHoldIsNeverWrittenAsQuestionMarks) {
    // Thai letters: code page 936 has none of them.
    const std::wstring thai = L"Ctrl + \u0E44";
    EXPECT_FALSE(hotkeys::Module5::CanHold(thai));
    hotkeys::Module5::IniFileStore store(L"setting.ini");
    hotkeys::Module5::WriteIniString(L"RKHotKey", L"Other", thai);
    hotkeys::SaveHotKey(store, u"RKHotKey1", hotkeys::HotKeyCombination{rt::ToU16(thai), 'A', 2});
    const std::string file = folder.Read(L"setting.ini");
    EXPECT_EQ(file.find('?'), std::string::npos) << file;
    EXPECT_EQ(file.find("Other="), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey1Text=" + kNone + "\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey1KeyCode=0\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("RKHotKey1ModKeyCode=0\r\n"), std::string::npos) << file;
}

TEST(StoreFolder, AProgramFolderNamedOutsideTheSystemCodePageKeepsTheHotKeys) {
    // Thai letters fit neither code page 936 nor 1252: an ANSI path would hold "?" there.
    TempProgramFolder folder(L"-\u0E44\u0E17\u0E22");
    ASSERT_NE(GetFileAttributesW(folder.path().c_str()), INVALID_FILE_ATTRIBUTES);
    folder.Write(L"setting.ini", "[RKHotKey]\r\nRKHotKey1Text=Ctrl + " + kNone +
                                     "\r\nRKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=2\r\n");
    {
        FieldsForm form;
        form.Load();
        EXPECT_EQ(Fields(form.RKHotKey1), (Stored{L"Ctrl + 无", VK_F5, 2}));
        form.RKHotKey2.SaveSettings();
    }
    EXPECT_EQ(hotkeys::Module5::iniFilePath(), folder.File(L"setting.ini"));
    EXPECT_NE(folder.Read(L"setting.ini").find("RKHotKey2Text=" + kNone + "\r\n"), std::string::npos);
}

}  // namespace
