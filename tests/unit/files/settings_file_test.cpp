// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "files/config_file.h"
#include "files/files_test_support.h"
#include "model/settings.h"
#include "ui/dialog_probe.h"
#include "platform/dos_files.h"

using files_test::readBytes;
using files_test::writeBytes;

namespace {
// Runs loadSettings and saveSettings against a real KARVELO.CFG and checks the globals gSettings
// and gUserInfo, the bytes on disk and the errors the dialog probe recorded. Load tests write a
// file first and then look at the globals; save tests go the other way. Settings are reset and the
// probe started before each test, so a test begins from the defaults, and the probe is stopped
// before the base teardown runs.
class SettingsFile : public files_test::FilesDirTest {
protected:
    void SetUp() override {
        FilesDirTest::SetUp();
        resetSettings();
        dialogProbeStart();
    }
    void TearDown() override {
        dialogProbeStop();
        FilesDirTest::TearDown();
    }
    // The user info is zeroed before ownCall is set, so the image holds no stray stack bytes. The
    // call OH9ZZ shows whether the user part was taken from the file as well.
    static std::vector<uint8_t> imageOf(const Settings& s) {
        UserInfo u;
        std::memset(&u, 0, sizeof u);
        std::strcpy(u.ownCall, "OH9ZZ");
        std::vector<uint8_t> b(CONFIG_FILE_SIZE);
        encodeConfigFile(u, s, b.data());
        return b;
    }
};

// \x84 is ä in code page 437; the character after such an escape must not be a hex digit, or it
// would join the escape.
const char DAMAGED[] = "Config-tiedostossa on jotain vikaa.\nOletusasetukset k\x84yt\x94ss\x84.";
}  // namespace

TEST_F(SettingsFile, MissingFileIsCreatedWithTheDefaults) {
    loadSettings();
    EXPECT_FALSE(dialogProbeSawError());
    std::vector<uint8_t> b = readBytes("KARVELO.CFG");
    ASSERT_EQ(b.size(), 1040u);
    // Little-endian 16-bit numbers: 0x0048 is 72, which is also the default pageLength.
    const uint8_t start[4] = {0x00, 0x00, 0x48, 0x00};
    EXPECT_EQ(0, std::memcmp(b.data() + 470, start, 4));
    EXPECT_EQ(entries(), std::vector<std::string>{"KARVELO.CFG"});
}

TEST_F(SettingsFile, LoadsAWholeFileAndIgnoresExtraBytes) {
    Settings s = defaultSettings();
    s.pageLength = 66;
    s.cwSpeed = 200;
    std::vector<uint8_t> b = imageOf(s);
    // 60 bytes of filler follow the 1040 that count, and the lower-case name must be found too.
    b.resize(1100, 0x77);
    writeBytes("karvelo.cfg", b);
    loadSettings();
    EXPECT_FALSE(dialogProbeSawError());
    EXPECT_EQ(gSettings.pageLength, 66);
    EXPECT_EQ(gSettings.cwSpeed, 200);
    EXPECT_STREQ(gUserInfo.ownCall, "OH9ZZ");
}

TEST_F(SettingsFile, ShortFileKeepsAllDefaultsAndIsLeftAlone) {
    Settings s = defaultSettings();
    s.pageLength = 66;  // in block 2, which is complete
    std::vector<uint8_t> b = imageOf(s);
    // One byte short of 1040 rejects the whole file: neither pageLength 66 nor the call may reach
    // the globals.
    b.resize(1039);
    writeBytes("KARVELO.CFG", b);
    loadSettings();
    EXPECT_TRUE(dialogProbeSawError(DAMAGED));
    EXPECT_EQ(gSettings.pageLength, 72);
    EXPECT_STREQ(gUserInfo.ownCall, "");
    EXPECT_EQ(readBytes("KARVELO.CFG"), b);
}

TEST_F(SettingsFile, DangerousValuesGetDefaultsWithOneMessage) {
    Settings s = defaultSettings();
    s.rateRounding = 0;
    s.autoSaveInterval = 0;
    // A valid value beside the two bad ones: it must survive, so bad values are replaced one by
    // one.
    s.pageLength = 66;
    writeBytes("KARVELO.CFG", imageOf(s));
    loadSettings();
    EXPECT_TRUE(dialogProbeSawError("virheellisi\x84 arvoja"));
    EXPECT_EQ(gSettings.rateRounding, 5);
    EXPECT_EQ(gSettings.autoSaveInterval, 10);
    EXPECT_EQ(gSettings.pageLength, 66);
}

TEST_F(SettingsFile, RemarksStayInMemoryOnly) {
    std::strcpy(gUserInfo.operatorName, "Matti");
    std::strcpy(gUserInfo.remarks2, "QRM");
    saveSettings();
    std::vector<uint8_t> b = readBytes("KARVELO.CFG");
    ASSERT_EQ(b.size(), 1040u);
    EXPECT_EQ(0, std::memcmp(b.data() + 44, "Matti", 6));
    // The 174 bytes before offset 470 stay zero although remarks2 is set in memory.
    for (int i = 296; i < 470; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_STREQ(gUserInfo.remarks2, "QRM");
}

TEST_F(SettingsFile, FailedSaveLeavesTheOldFile) {
    std::filesystem::create_directory("KARVELO.CFG");  // cannot be replaced by a file
    saveSettings();
    EXPECT_TRUE(dialogProbeSawError("Config-tiedoston luonti ei onnistunut!"));
    EXPECT_TRUE(std::filesystem::is_directory("KARVELO.CFG"));
    EXPECT_EQ(entries(), std::vector<std::string>{"KARVELO.CFG"});  // no temporary file left
}

TEST_F(SettingsFile, SaveKeepsTheModeOfTheOldFile) {
    saveSettings();
    // Owner-only access, so a replacement file created with a wider mode would show.
    std::filesystem::permissions("KARVELO.CFG", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    gSettings.pageLength = 66;
    saveSettings();
    EXPECT_FALSE(dialogProbeSawError());
    EXPECT_EQ(std::filesystem::status("KARVELO.CFG").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The rename is done but the directory could not be synced: the write is
// reported as not complete, with the number the config file uses.
TEST_F(SettingsFile, FailedDirectorySyncIsReported) {
    setDirectorySyncFault(EIO);
    saveSettings();
    // Cleared by hand, because this fixture's own TearDown does not do it.
    setDirectorySyncFault(0);
    EXPECT_TRUE(dialogProbeSawError("(virhe nro 85)"));
}
