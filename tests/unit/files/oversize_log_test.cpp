// SPDX-License-Identifier: GPL-3.0-or-later
// A log file with more contacts than the log holds: the log keeps the first
// ones, and no save, by any path, may write that shorter log over the file.
#include <gtest/gtest.h>

#include "files/files_test_support.h"
#include "files/log_file_format.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "ui/dialog_probe.h"

using namespace files_test;

namespace {
const char REFUSED[] = "Loki ei mahtunut kokonaan muistiin, joten";

class OversizeLog : public FilesStateTest {
protected:
    void SetUp() override {
        FilesStateTest::SetUp();
        dialogProbeScreens().clear();
        setKeyReadObserver(dialogProbeKeepScreen);
        resetLog(10);  // room for 9 contacts
        writeBytes("BIG.KVL", image("Iso loki", 25));
        original = readBytes("BIG.KVL");
        queueTestKeys({KEY_ENTER});  // closes the warning
        ASSERT_TRUE(loadLog("BIG.KVL"));
        ASSERT_EQ(gLog.count, 9);
        ASSERT_TRUE(dialogProbeSawError("VAROITUS: Koko tiedosto ei mahtunut muistiin!"));
        dialogProbeScreens().clear();
        gLog.count = 8;  // a contact deleted: the log is shorter still
        gLog.logModified = true;
    }
    void TearDown() override {
        setKeyReadObserver(nullptr);
        FilesStateTest::TearDown();
    }
    static std::vector<uint8_t> image(const char* name, int n) {
        std::vector<uint8_t> b(LOG_HEAD_SIZE, 0);
        encodeLogPreamble(name, b.data());
        for (int i = 0; i < n; ++i) {
            uint8_t r[QSO_RECORD_SIZE];
            encodeQsoRecord(contact(i), r);
            b.insert(b.end(), r, r + QSO_RECORD_SIZE);
        }
        return b;
    }
    void type(const char* text) {
        queueTestText(text);
        queueTestKeys({KEY_ENTER});
    }
    std::vector<uint8_t> original;
};

// Every name that leads back to the file is refused, and the dialog asks
// again until the operator gives up.
TEST_F(OversizeLog, NoNameForTheOriginalFileIsAccepted) {
    struct Case { const char* how; const char* typed; };
    const Case cases[] = {
        {"the offered name kept", nullptr},
        {"the stored name typed", "iso LOKI"},
        {"the stored name behind a directory", "./Iso loki"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        dialogProbeScreens().clear();
        if (c.typed) type(c.typed);
        else queueTestKeys({KEY_ENTER});
        queueTestKeys({KEY_ENTER, KEY_ESC});  // the refusal closed, then the asked-again dialog
        EXPECT_FALSE(saveLog(false));
        EXPECT_TRUE(dialogProbeSawError(REFUSED));
        EXPECT_EQ(testKeysLeft(), 0);
        EXPECT_EQ(readBytes("BIG.KVL"), original);
        EXPECT_TRUE(gLog.logModified);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"BIG.KVL"});
}

// The save-before prompt (Alt-X, quit, load, new log) cannot write over the
// file either: it is told why and asked for a new name, and giving none
// cancels the quit instead of losing the contacts.
TEST_F(OversizeLog, TheQuitPathAsksForANewName) {
    queueTestKeys({'K', KEY_ENTER, KEY_ESC});
    EXPECT_EQ(askSaveFirst(), 0);
    EXPECT_TRUE(dialogProbeSawError(REFUSED));
    EXPECT_TRUE(dialogProbeSawText("Talleta"));
    EXPECT_EQ(readBytes("BIG.KVL"), original);

    queueTestKeys({'K', KEY_ENTER});
    type("Iso loki osa 1");
    EXPECT_EQ(askSaveFirst(), 1);
    EXPECT_EQ(readBytes("BIG.KVL"), original);
    EXPECT_STREQ(gLogFile.currentLogName, "Iso loki osa 1");
    std::vector<uint8_t> saved = readBytes(gLogFile.currentFilePath);
    EXPECT_EQ(saved.size(), 648u + 8 * 37);
    EXPECT_FALSE(gLog.logModified);

    // Its own new file takes later saves without a question.
    gLog.logModified = true;
    dialogProbeScreens().clear();
    EXPECT_TRUE(saveLog(true));
    EXPECT_FALSE(dialogProbeSawError());
    EXPECT_EQ(readBytes("BIG.KVL"), original);
}

// A renamed file is still the one the log holds part of.
TEST_F(OversizeLog, RenamingTheFileKeepsItOutOfReach) {
    type("Toinen");
    renameLog();
    ASSERT_STREQ(gLogFile.currentFilePath, "Toinen.KVL");
    std::vector<uint8_t> renamed = readBytes("Toinen.KVL");
    ASSERT_EQ(renamed.size(), original.size());
    EXPECT_TRUE(std::equal(renamed.begin() + 87, renamed.end(), original.begin() + 87));

    queueTestKeys({KEY_ENTER, KEY_ESC});
    EXPECT_FALSE(saveLog(true));
    EXPECT_TRUE(dialogProbeSawError(REFUSED));
    EXPECT_EQ(readBytes("Toinen.KVL"), renamed);
}

// Loading a log that fits, or starting a new one, ends the restriction.
TEST_F(OversizeLog, AWholeLogMaySaveOverItsFile) {
    writeBytes("SMALL.KVL", image("Pieni", 3));
    ASSERT_TRUE(loadLog("SMALL.KVL"));
    gLog.count = 2;
    EXPECT_TRUE(saveLog(true));
    EXPECT_EQ(readBytes("SMALL.KVL").size(), 648u + 2 * 37);

    ASSERT_TRUE(loadLog("BIG.KVL"));
    forgetCutFile();  // a new log
    std::snprintf(gLogFile.currentFilePath, 64, "BIG.KVL");
    EXPECT_TRUE(saveLog(true));
}
}  // namespace
