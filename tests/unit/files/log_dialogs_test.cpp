// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations the operator drives: the Save dialog, the file prompt
// and list, delete and rename. Keys come from the test queue.
#include <gtest/gtest.h>

#include "files/files_test_support.h"
#include "files/log_file_format.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"

using namespace files_test;

namespace {
// Each dialog test queues its keystrokes, calls saveLog, chooseLogFile, deleteLogFile or
// renameLog, which read them, and then checks the files, gLogFile and the error tones. The keys
// must match the prompts in order, since a question that is added or dropped shifts the later
// answers. The log in memory starts with two contacts while logFile() writes one, so a file's size
// shows whether it was overwritten. The LogNames tests call the name comparison and directory
// splitting directly.
int gDatabaseUpdates = 0;
void countDatabaseUpdate() { ++gDatabaseUpdates; }

class LogDialogs : public FilesStateTest {
protected:
    // The base set-up resets the log and the rules, so the contacts and the contest index must be
    // set after it.
    void SetUp() override {
        FilesStateTest::SetUp();
        gDatabaseUpdates = 0;
        gDatabaseUpdateHook = countDatabaseUpdate;
        fillLog(2);
        gRules.selectedContest = NULL_CONTEST_INDEX;
    }
    void TearDown() override {
        // The hook is global; cleared so that tests outside this fixture do not run the counter.
        gDatabaseUpdateHook = nullptr;
        FilesStateTest::TearDown();
    }
    // A log file holding the stored name (and one contact).
    void logFile(const std::string& path, const char* name) {
        // Starts as zeros, 648 + 37 = 685 bytes, so everything the preamble does not write stays
        // zero, the contact included.
        std::vector<uint8_t> b(LOG_HEAD_SIZE + QSO_RECORD_SIZE, 0);
        encodeLogPreamble(name, b.data());
        writeBytes(path, b);
    }
    std::string storedName(const std::string& path) {
        std::vector<uint8_t> b = readBytes(path);
        // The name starts at byte 23 and ends at a zero. A missing or shorter file gives ""
        // instead of reading past the end.
        return b.size() > 23 ? std::string(reinterpret_cast<char*>(&b[23])) : "";
    }
    // Queues the closing Enter too; tests add only the keys for questions that follow the name
    // prompt.
    void type(const char* text) {
        queueTestText(text);
        queueTestKeys({KEY_ENTER});
    }
};

TEST_F(LogDialogs, SaveUnderANewNameDerivesTheFileName) {
    type("Kisa 12.3.1992");
    ASSERT_TRUE(saveLog(false));
    EXPECT_STREQ(gLogFile.currentFilePath, "Kisa_92.KVL");
    EXPECT_STREQ(gLogFile.currentLogName, "Kisa 12.3.1992");
    // A 648-byte head and two 37-byte contacts: 722 bytes.
    EXPECT_EQ(readBytes("Kisa_92.KVL").size(), 648u + 2 * 37);
    // A different log with the same stem gets the next suffix.
    resetLogFileState();
    type("Kisa 1.1.1992");
    ASSERT_TRUE(saveLog(false));
    EXPECT_STREQ(gLogFile.currentFilePath, "Kisa_92A.KVL");
    // The first log's file still holds its own name, so the second save did not touch it.
    EXPECT_EQ(storedName("Kisa_92.KVL"), "Kisa 12.3.1992");
}

TEST_F(LogDialogs, TypingAnExistingLogsNameAsksBeforeOverwriting) {
    logFile("Kisa_92.KVL", "Kisa 12.3.1992");
    type("kisa 12.3.1992");
    queueTestKeys({'E'});
    EXPECT_FALSE(saveLog(false));
    // Still the one-contact file of 685 bytes: answering E wrote nothing.
    EXPECT_EQ(readBytes("Kisa_92.KVL").size(), 648u + 37);
    EXPECT_EQ(testKeysLeft(), 0);  // the question was asked

    type("kisa 12.3.1992");
    queueTestKeys({'k'});
    ASSERT_TRUE(saveLog(false));
    EXPECT_EQ(readBytes("Kisa_92.KVL").size(), 648u + 2 * 37);
    // The match ignores case, but the name is stored as typed this time. The existing file is
    // reused rather than a suffixed one made, as the single directory entry below shows.
    EXPECT_EQ(storedName("Kisa_92.KVL"), "kisa 12.3.1992");
    EXPECT_STREQ(gLogFile.currentFilePath, "Kisa_92.KVL");
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(LogDialogs, AcceptingTheShownNameWritesTheCurrentFileWithoutQuestions) {
    gSettings.ohcAutoUpdate = 1;
    std::snprintf(gLogFile.currentFilePath, 64, "OMA.KVL");
    std::snprintf(gLogFile.currentLogName, 64, "Oma loki");
    logFile("OTHER.KVL", "Oma loki");  // a namesake elsewhere is never looked up
    gLog.logModified = true;
    queueTestKeys({KEY_ENTER});
    ASSERT_TRUE(saveLog(false));
    EXPECT_EQ(storedName("OMA.KVL"), "Oma loki");
    // Its size still shows one contact, so the two-contact log did not go to the namesake.
    EXPECT_EQ(readBytes("OTHER.KVL").size(), 648u + 37);
    EXPECT_FALSE(gLog.logModified);
    // Automatic updating is on, yet nothing is offered, because this log already had a name.
    EXPECT_EQ(gDatabaseUpdates, 0);
    EXPECT_EQ(testKeysLeft(), 0);
}

TEST_F(LogDialogs, FirstSaveOfANewLogOffersTheDatabaseUpdate) {
    gSettings.ohcAutoUpdate = 1;
    type("Syysottelu SSB");
    queueTestKeys({KEY_ENTER});  // default yes
    ASSERT_TRUE(saveLog(false));
    EXPECT_TRUE(exists("SyySB.KVL"));
    EXPECT_EQ(gDatabaseUpdates, 1);
    // Saved again under another typed name: the log had a name already.
    type("Syysottelu SSB 2");
    // No answer is queued beyond the name, and the count stays at 1: the update is offered at the
    // first naming only.
    ASSERT_TRUE(saveLog(false));
    EXPECT_EQ(gDatabaseUpdates, 1);
}

TEST_F(LogDialogs, ATypedDirectoryIsNotPartOfTheStoredName) {
    std::filesystem::create_directory("sub");
    type("sub/SM CW-osakilpailu 1993");
    ASSERT_TRUE(saveLog(false));
    // The directory is kept in the path, while the file name is derived from the part after the
    // slash.
    EXPECT_STREQ(gLogFile.currentFilePath, "sub/SM_CW93.KVL");
    EXPECT_STREQ(gLogFile.currentLogName, "SM CW-osakilpailu 1993");
    EXPECT_EQ(storedName("sub/SM_CW93.KVL"), "SM CW-osakilpailu 1993");
}

TEST_F(LogDialogs, AShortNameNeverOverwritesAnUnrelatedFile) {
    writeBytes("TEST.KVL", {1, 2, 3});
    type("TEST");
    ASSERT_TRUE(saveLog(false));
    EXPECT_STREQ(gLogFile.currentFilePath, "TESTA.KVL");
    EXPECT_EQ(readBytes("TEST.KVL"), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(LogDialogs, NoFreeFileNameIsReported) {
    writeBytes("SyySB.KVL", {});
    // Takes the plain stem and all 26 suffixes, so that name derivation fails before anything is
    // written.
    for (char c = 'A'; c <= 'Z'; ++c) writeBytes(std::string("SyySB") + c + ".KVL", {});
    type("Syysottelu SSB");
    EXPECT_FALSE(saveLog(false));
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_STREQ(gLogFile.currentFilePath, "");
}

TEST_F(LogDialogs, EscCancelsTheSave) {
    queueTestKeys({KEY_ESC});
    EXPECT_FALSE(saveLog(false));
    EXPECT_TRUE(entries().empty());
}

TEST_F(LogDialogs, FailedSaveUnderANewNameLeavesNoEmptyFile) {
    // The write breaks off after the derived name has already been reserved as an empty
    // Kisa_92.KVL. The failed save has to remove that file and must not adopt the new name.
    gFileIo.failWriteAfter = 10;
    type("Kisa 12.3.1992");
    EXPECT_FALSE(saveLog(false));
    EXPECT_EQ(gLogFile.lastErrorNumber, 10);
    EXPECT_TRUE(entries().empty());
    EXPECT_STREQ(gLogFile.currentLogName, "");
}

TEST(LogNames, ListOrder) {
    std::vector<std::string> names = {"beta", "Kisa 31.12.1992", "Alpha", "Syysottelu 14.9.1992",
                                      "Kisa 1.1.1993", "Syysottelu 12.9.1993", "alpha"};
    // Two equal names compare greater in both directions, so "< 0" is false both ways, as
    // std::stable_sort requires of equal elements.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return compareLogNames(a.c_str(), b.c_str()) < 0; });
    // Year, then month, then day, newest first; then the undated ones.
    const std::vector<std::string> expected = {"Syysottelu 12.9.1993", "Kisa 1.1.1993", "Kisa 31.12.1992",
                                               "Syysottelu 14.9.1992", "Alpha", "alpha", "beta"};
    EXPECT_EQ(names, expected);
    EXPECT_GT(compareLogNames("Alpha", "Alpha"), 0);  // never equal
    EXPECT_LT(compareLogNames("Kisa 1993", "Koe 1993"), 0);  // same numbers: by name
}

TEST(LogNames, NumberGroupsAreSigned16BitValues) {
    // first < second in the list
    struct Case { const char* first; const char* second; };
    const Case cases[] = {
        {"Kisa 30000", "Kisa 40000"},    // 40000 reads as -25536
        {"Kisa 32767", "Kisa 32768"},    // the wrap point
        {"Kisa 3.5", "Kisa 3.-5"},       // the second group reads "-5"
        {"Kisa 2.1993", "Kisa 1.1993"},  // value 2 once value 1 is equal
        {"A 1993", "0.1 1993"},          // value 2 of the first skips the space: 1993 against 1
    };
    // Groups count from the end: in "Kisa 2.1993" value 1 is 1993 and value 2 is 2. Larger values
    // come first, so 30000 precedes 40000, which wraps to 40000 - 65536 = -25536. Both directions
    // are checked, so a comparison that ignored its argument order would fail.
    for (const Case& c : cases) {
        EXPECT_LT(compareLogNames(c.first, c.second), 0) << c.first << " / " << c.second;
        EXPECT_GT(compareLogNames(c.second, c.first), 0) << c.first << " / " << c.second;
    }
}

TEST(LogNames, SplitDirectory) {
    struct Case { const char* in; const char* dir; const char* rest; };
    const Case cases[] = {{"Kisa", "", "Kisa"}, {"sub/Kisa 1", "sub/", "Kisa 1"}, {"a/b/c", "a/b/", "c"},
                          {"/Kisa", "", "/Kisa"}, {"sub/", "sub/", ""}, {"C:Kisa", "", "C:Kisa"}};
    for (const Case& c : cases) {
        // splitDirectory cuts the directory off the string it is given, so it needs a copy that
        // can change. The returned part keeps its slash; a slash in first position is not split
        // off, and neither is a "C:" prefix.
        std::string name = c.in;
        EXPECT_EQ(splitDirectory(name), c.dir) << c.in;
        EXPECT_EQ(name, c.rest) << c.in;
    }
}

TEST_F(LogDialogs, FindLogByNameComparesStoredNamesInAnyCase) {
    logFile("A.KVL", "Kisa 12.3.1992");
    logFile("B.kvl", "Syysottelu");
    std::filesystem::create_directory("sub");
    logFile("sub/C.KVL", "Toinen");
    writeBytes("NOTLOG.TXT", {});
    EXPECT_EQ(findLogByName("SYYSOTTELU"), "B.kvl");
    EXPECT_EQ(findLogByName("kisa 12.3.1992"), "A.KVL");
    // The typed directory selects where to search, but the result is the bare file name; the
    // caller has to put "sub/" back.
    EXPECT_EQ(findLogByName("sub/toinen"), "C.KVL");
    // Subdirectories are not searched unless typed. The next check shows that the beginning of a
    // stored name is no match either.
    EXPECT_EQ(findLogByName("Toinen"), "");
    EXPECT_EQ(findLogByName("Kisa"), "");
}

TEST_F(LogDialogs, FilePromptTakesAFileOrAStoredName) {
    logFile("KISA.KVL", "Jotain muuta");
    logFile("Z.KVL", "Syysottelu 1992");
    type("kisa");
    // A file name is matched first, in any case, although this file stores a different log name.
    // The result keeps the typed spelling and gains the extension.
    EXPECT_STREQ(chooseLogFile(false), "kisa.KVL");
    type("syysottelu 1992");
    EXPECT_STREQ(chooseLogFile(false), "Z.KVL");
    type("Ei ole");
    EXPECT_EQ(chooseLogFile(false), nullptr);
    EXPECT_EQ(errorBoxes(), 1);
    // Both a failed lookup and a cancel return nullptr; this flag is what tells them apart.
    EXPECT_TRUE(gLogFile.typedNameNotFound);  // start-up asks again
    queueTestKeys({KEY_ESC});
    EXPECT_EQ(chooseLogFile(true), nullptr);
    EXPECT_FALSE(gLogFile.typedNameNotFound);  // a cancel ends the program
}

TEST_F(LogDialogs, ListIsSortedWithTheNewRowFirst) {
    logFile("A.KVL", "Alpha");
    logFile("B.KVL", "Kisa 31.12.1992");
    logFile("C.KVL", "Kisa 1.1.1993");
    logFile("D.KVL", "beta");
    queueTestKeys({KEY_ENTER});  // empty name: the list
    // Takes the first row, which the true argument makes "<UUSI>".
    queueTestKeys({KEY_ENTER});
    EXPECT_STREQ(chooseLogFile(true), "<UUSI>");
    const char* expected[] = {"C.KVL", "B.KVL", "A.KVL", "D.KVL"};
    for (int k = 0; k < 4; ++k) {
        queueTestKeys({KEY_ENTER});
        // Row 0 is "<UUSI>", so log k needs k + 1 presses: for k = 2, three Downs reach A.KVL.
        for (int d = 0; d <= k; ++d) queueTestKeys({KEY_DOWN});
        queueTestKeys({KEY_ENTER});
        const char* got = chooseLogFile(true);
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, expected[k]) << k;
    }
}

TEST_F(LogDialogs, ListOfADirectoryAndOfNothing) {
    std::filesystem::create_directory("sub");
    logFile("sub/X.KVL", "Vain yksi");
    type("sub");
    // Called with false, the list has no "<UUSI>" row, so Enter alone takes the first log.
    queueTestKeys({KEY_ENTER});
    EXPECT_STREQ(chooseLogFile(false), "sub/X.KVL");
    std::filesystem::create_directory("empty");
    type("empty");
    EXPECT_EQ(chooseLogFile(false), nullptr);
    EXPECT_EQ(errorBoxes(), 0);  // no message
    gSettings.loadShowsList = 1;  // no prompt at all
    // With the prompt skipped, one Enter is enough: it picks "<UUSI>", the first row even where
    // the directory holds no logs.
    queueTestKeys({KEY_ENTER});
    EXPECT_STREQ(chooseLogFile(true), "<UUSI>");
}

TEST_F(LogDialogs, ListKeepsTheBestSortedRowsWhenTooMany) {
    // The stored names run from "Loki 1900" in L0.KVL to "Loki 1969" in L69.KVL, so the newest
    // sort first.
    for (int i = 0; i < 70; ++i) logFile("L" + std::to_string(i) + ".KVL", ("Loki " + std::to_string(1900 + i)).c_str());
    queueTestKeys({KEY_ENTER});  // the list
    queueTestKeys({KEY_ENTER});  // close the note about the cut list
    queueTestKeys({KEY_DOWN, KEY_ENTER});
    EXPECT_STREQ(chooseLogFile(true), "L69.KVL");  // the newest
    EXPECT_TRUE(gLogFile.listWasCut);
    // End goes to the last row kept. Of the 70 logs the seven oldest, 1900 to 1906, are dropped
    // after sorting, whatever order the directory gives them in.
    queueTestKeys({KEY_ENTER, KEY_ENTER, KEY_END, KEY_ENTER});
    EXPECT_STREQ(chooseLogFile(true), "L7.KVL");  // 63 rows: 1969 down to 1907
}

TEST_F(LogDialogs, DeleteAsksAndMarksTheCurrentLogModified) {
    logFile("A.KVL", "Alpha");
    logFile("B.KVL", "Beta");
    // Differs in case from the file on disk, so deleting "Alpha" must still recognise it as the
    // current log.
    std::snprintf(gLogFile.currentFilePath, 64, "a.kvl");
    type("Beta");
    queueTestKeys({'E'});
    deleteLogFile();
    EXPECT_TRUE(exists("B.KVL"));
    type("Beta");
    queueTestKeys({'K'});
    deleteLogFile();
    EXPECT_FALSE(exists("B.KVL"));
    EXPECT_FALSE(gLog.logModified);
    type("Alpha");
    queueTestKeys({'K'});
    deleteLogFile();
    EXPECT_FALSE(exists("A.KVL"));
    // The contacts in memory no longer have a file, so the log counts as unsaved. Deleting the
    // other log above left the flag alone.
    EXPECT_TRUE(gLog.logModified);
}

TEST_F(LogDialogs, RenameChangesOnlyTheNameField) {
    std::snprintf(gLogFile.currentFilePath, 64, "Kisa_92.KVL");
    std::snprintf(gLogFile.currentLogName, 64, "Kisa 12.3.1992");
    gLog.logModified = false;
    // With true the save asks nothing and uses the path and name set above.
    ASSERT_TRUE(saveLog(true));
    std::vector<uint8_t> before = readBytes("Kisa_92.KVL");
    fillLog(5);  // changed in memory since: not written by a rename
    gLog.logModified = true;
    type("Syysottelu SSB");
    renameLog();
    EXPECT_FALSE(exists("Kisa_92.KVL"));
    std::vector<uint8_t> after = readBytes("SyySB.KVL");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(storedName("SyySB.KVL"), "Syysottelu SSB");
    // Byte 87 is the first after the name field. From there on the file must be identical, still
    // with two contacts although memory now holds five.
    EXPECT_TRUE(std::equal(after.begin() + 87, after.end(), before.begin() + 87));
    EXPECT_STREQ(gLogFile.currentFilePath, "SyySB.KVL");
    EXPECT_STREQ(gLogFile.currentLogName, "Syysottelu SSB");
    // The three added contacts are still unsaved, so a rename must not clear the flag.
    EXPECT_TRUE(gLog.logModified);
}

TEST_F(LogDialogs, RenameIsRefusedWhenTheNameExists) {
    logFile("OTHER.KVL", "Toinen loki");
    std::snprintf(gLogFile.currentFilePath, 64, "OMA.KVL");
    std::snprintf(gLogFile.currentLogName, 64, "Oma");
    logFile("OMA.KVL", "Oma");
    // Matches the stored name in OTHER.KVL although the case differs.
    type("toinen LOKI");
    queueTestKeys({KEY_ENTER});  // closes the message
    renameLog();
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_TRUE(exists("OMA.KVL"));
    EXPECT_STREQ(gLogFile.currentLogName, "Oma");
    // Keeping the offered name changes nothing.
    queueTestKeys({KEY_ENTER});
    renameLog();
    EXPECT_EQ(entries(), (std::vector<std::string>{"OMA.KVL", "OTHER.KVL"}));
}
}  // namespace
