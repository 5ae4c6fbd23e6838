// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading log files: the layout byte for byte, the error numbers,
// the capacity rule, and a failed save that must leave the old file whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include "files/files_test_support.h"
#include "files/log_file_format.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/le_bytes.h"

using namespace files_test;

namespace {
// Fixture for the log file tests. makeLog sets the global log, rules and user info that saveLog
// writes out, while image builds the bytes of a file by hand, so loading can be tested with
// contents that saveLog would not produce, such as cut, damaged or oversized files.
class LogFileIo : public FilesStateTest {
protected:
    // A log with everything set, to be saved under KISA.KVL as "Kisa".
    void makeLog(int contacts) {
        gRules.selectedContest = 2;  // "Viitosten Syysottelu"
        // Six bytes take the five characters and the terminator, which fills one group slot. Slots
        // 0 and 7 are the first and last of the eight, so a wrong stride in the file shows up at
        // the second one.
        std::memcpy(gLog.ownGroups[0], "AB   ", 6);
        std::memcpy(gLog.ownGroups[7], "ZZ9  ", 6);
        std::snprintf(gUserInfo.ownCall, sizeof gUserInfo.ownCall, "OH2XYZ");
        std::snprintf(gUserInfo.operatorName, sizeof gUserInfo.operatorName, "Matti");
        std::snprintf(gUserInfo.remarks3, sizeof gUserInfo.remarks3, "Loppu");
        gUserInfo.powerWatts = 100;
        gLog.contestDay = 12;
        gLog.contestMonth = 9;
        gLog.contestYear = 126;
        gLog.contestMode = 1;
        gLog.ownNumber = 91;
        fillLog(contacts);
        std::snprintf(gLogFile.currentFilePath, 64, "KISA.KVL");
        std::snprintf(gLogFile.currentLogName, 64, "Kisa");
        // Set last, so that a successful save has a flag to clear and a failed one has a flag to
        // leave alone.
        gLog.logModified = true;
    }
    // A file image: head for "Kisa" under the given contest, n records, extra bytes.
    std::vector<uint8_t> image(const char* contest, int n, int extra = 0) {
        // The head starts as zeros, and the contest name is copied in without its terminator: the
        // zeros after it end the string. An empty contest name therefore leaves bytes 88 to 119
        // all zero, the form in which the null contest is stored.
        std::vector<uint8_t> b(LOG_HEAD_SIZE, 0);
        encodeLogPreamble("Kisa", b.data());
        std::memcpy(&b[88], contest, std::strlen(contest));
        putI16(&b[644], 0);
        putI16(&b[646], 7);
        for (int i = 0; i < n; ++i) {
            uint8_t r[QSO_RECORD_SIZE];
            encodeQsoRecord(contact(i), r);
            b.insert(b.end(), r, r + QSO_RECORD_SIZE);
        }
        // Filler after the last record. With fewer than 37 bytes it stands for a record that was
        // cut off.
        b.insert(b.end(), static_cast<size_t>(extra), 0x55);
        return b;
    }
};

TEST_F(LogFileIo, SavesTheLayoutFieldByField) {
    makeLog(3);
    ASSERT_TRUE(saveLog(true));
    std::vector<uint8_t> b = readBytes("KISA.KVL");
    // The head adds up as 23 title + 64 log name + 1 end mark + 32 contest + 48 groups + 470 user
    // info + 5 numbers of 2 bytes = 648. Three records of 37 bytes bring the file to 759.
    ASSERT_EQ(b.size(), 648u + 3 * 37);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 23), "Karvelo lokitiedosto:\n\r");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[23])), "Kisa");
    EXPECT_EQ(b[87], 0x1A);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[88])), "Viitosten Syysottelu");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[120])), "AB   ");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[120 + 42])), "ZZ9  ");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[168])), "OH2XYZ");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[212])), "Matti");
    EXPECT_EQ(getI16(&b[404]), 100);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[580])), "Loppu");
    EXPECT_EQ(getI16(&b[638]), 12);
    EXPECT_EQ(getI16(&b[640]), 9);
    EXPECT_EQ(getI16(&b[642]), 126);
    EXPECT_EQ(getI16(&b[644]), 1);
    EXPECT_EQ(getI16(&b[646]), 91);
    for (int i = 0; i < 3; ++i) {
        uint8_t r[QSO_RECORD_SIZE];
        encodeQsoRecord(contact(i), r);
        // The expected bytes come from the same encoder that builds the records in image, so this
        // proves the place and order of the records, not the encoding of their fields.
        EXPECT_EQ(0, std::memcmp(&b[648 + 37 * i], r, 37)) << i;
    }
    EXPECT_FALSE(gLog.logModified);
}

TEST_F(LogFileIo, NullContestIsStoredAsZeros) {
    makeLog(1);
    gRules.selectedContest = NULL_CONTEST_INDEX;
    ASSERT_TRUE(saveLog(true));
    std::vector<uint8_t> b = readBytes("KISA.KVL");
    // The whole 32-byte field is checked, not just its first byte, so no remains of an earlier
    // name may follow the terminator.
    for (int i = 88; i < 120; ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST_F(LogFileIo, LeavesTheWaitingRowOut) {
    makeLog(3);
    // The waiting row is still counted in gLog.count, so the save has to subtract it: 3 rows give
    // 2 records.
    gLog.lastRowWaiting = true;
    ASSERT_TRUE(saveLog(true));
    EXPECT_EQ(readBytes("KISA.KVL").size(), 648u + 2 * 37);
}

TEST_F(LogFileIo, RoundTrip) {
    makeLog(4);
    ASSERT_TRUE(saveLog(true));
    // Everything the load should restore is wiped first, otherwise the values left by makeLog
    // would satisfy the checks below without the file being read.
    resetLog(100);
    resetRules();
    resetSettings();
    resetLogFileState();
    ASSERT_TRUE(loadLog("kisa.kvl"));  // any case
    EXPECT_EQ(gRules.selectedContest, 2);
    EXPECT_STREQ(gLog.ownGroups[7], "ZZ9  ");
    EXPECT_STREQ(gUserInfo.ownCall, "OH2XYZ");
    EXPECT_STREQ(gUserInfo.remarks3, "Loppu");
    EXPECT_EQ(gUserInfo.powerWatts, 100);
    EXPECT_EQ(gLog.contestDay, 12);
    EXPECT_EQ(gLog.contestMonth, 9);
    EXPECT_EQ(gLog.contestYear, 126);
    EXPECT_EQ(gLog.contestMode, 1);
    EXPECT_EQ(gLog.ownNumber, 91);
    ASSERT_EQ(gLog.count, 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(sameRecord(recordAt(i), contact(i))) << i;
    EXPECT_STREQ(gLogFile.currentLogName, "Kisa");
    EXPECT_STREQ(gLogFile.currentFilePath, "kisa.kvl");
    EXPECT_FALSE(gLog.logModified);
    EXPECT_EQ(errorBoxes(), 0);
}

// Saving and loading differ here: a log without contacts is written as a bare head and the save
// succeeds, but a file without a single whole record is refused on load.
TEST_F(LogFileIo, EmptyLogIs648BytesAndLoadsWithError17) {
    makeLog(0);
    ASSERT_TRUE(saveLog(true));
    EXPECT_EQ(readBytes("KISA.KVL").size(), 648u);
    resetLog(100);
    fillLog(2);
    gRules.selectedContest = 5;
    EXPECT_FALSE(loadLog("KISA.KVL"));
    EXPECT_EQ(gLogFile.lastErrorNumber, 17);
    // A failed load leaves the log in memory whole: contacts, contest, own
    // number and mode as they were.
    EXPECT_EQ(gLog.count, 2);
    EXPECT_EQ(gRules.selectedContest, 5);
    EXPECT_EQ(gLog.ownNumber, 0);
    EXPECT_EQ(gLog.contestMode, 0);
    EXPECT_STREQ(gLogFile.currentLogName, "Kisa");  // from makeLog, unchanged
}

TEST_F(LogFileIo, ShortFilesFailWithTheirNumbers) {
    struct Case { size_t size; int number; };
    // The number tells which part was cut: 15 up to the end of the user info at 638, 16 for the
    // date, 18 for the mode at 644, 19 for the own number at 646. Size 647 holds half of the own
    // number and still counts as lacking it. Saving uses other numbers for the same fields.
    const Case cases[] = {{0, 15}, {100, 15}, {637, 15}, {638, 16}, {643, 16}, {644, 18}, {646, 19}, {647, 19}};
    std::vector<uint8_t> full = image("", 0);
    for (const Case& c : cases) {
        // The state is set anew for each size, so a value taken over in one pass cannot hide
        // behind the next.
        resetLogFileState();
        std::snprintf(gUserInfo.ownCall, sizeof gUserInfo.ownCall, "KEEP");
        gLog.contestDay = 3;
        gRules.selectedContest = 5;
        std::snprintf(gLog.ownGroups[0], sizeof gLog.ownGroups[0], "OMA");
        gLog.ownNumber = 7;
        writeBytes("SHORT.KVL", std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(c.size)));
        EXPECT_FALSE(loadLog("SHORT.KVL")) << c.size;
        EXPECT_EQ(gLogFile.lastErrorNumber, c.number) << c.size;
        EXPECT_STREQ(gUserInfo.ownCall, "KEEP") << c.size;
        EXPECT_EQ(gLog.contestDay, 3) << c.size;
        // Nothing else was taken from the file either.
        EXPECT_EQ(gRules.selectedContest, 5) << c.size;
        EXPECT_STREQ(gLog.ownGroups[0], "OMA") << c.size;
        EXPECT_EQ(gLog.ownNumber, 7) << c.size;
        EXPECT_STREQ(gLogFile.currentFilePath, "") << c.size;
    }
}

TEST_F(LogFileIo, KeepsOneSlotFreeAndWarnsWhenRecordsDoNotFit) {
    struct Case { int inFile; int loaded; int boxes; };
    // With room for 10 rows at most 9 are loaded. A file of 9 fits without a message; a file of 10
    // loses its last record and brings one box, yet the load still counts as successful.
    const Case cases[] = {{8, 8, 0}, {9, 9, 0}, {10, 9, 1}, {25, 9, 1}};
    for (const Case& c : cases) {
        resetLog(10);
        recordedTones().clear();
        writeBytes("BIG.KVL", image("", c.inFile));
        EXPECT_TRUE(loadLog("BIG.KVL")) << c.inFile;
        EXPECT_EQ(gLog.count, c.loaded) << c.inFile;
        EXPECT_EQ(errorBoxes(), c.boxes) << c.inFile;
        // Checks that the first records of the file are the ones kept and the surplus is cut from
        // the end.
        EXPECT_TRUE(sameRecord(recordAt(c.loaded - 1), contact(c.loaded - 1)));
    }
}

TEST_F(LogFileIo, TrailingPartialRecordIsIgnored) {
    // 36 bytes are one short of a record. After two whole records they are dropped silently; alone
    // after the head they leave no record at all, which gives the same error 17 as an empty log.
    writeBytes("PART.KVL", image("", 2, 36));
    ASSERT_TRUE(loadLog("PART.KVL"));
    EXPECT_EQ(gLog.count, 2);
    writeBytes("PART.KVL", image("", 0, 36));
    EXPECT_FALSE(loadLog("PART.KVL"));
    EXPECT_EQ(gLogFile.lastErrorNumber, 17);
}

TEST_F(LogFileIo, ContestNameMatchesInAnyCase) {
    writeBytes("C.KVL", image("viitosten SYYSOTTELU", 1));
    ASSERT_TRUE(loadLog("C.KVL"));
    EXPECT_EQ(gRules.selectedContest, 2);
    writeBytes("C.KVL", image("", 1));
    ASSERT_TRUE(loadLog("C.KVL"));
    EXPECT_EQ(gRules.selectedContest, NULL_CONTEST_INDEX);
}

TEST_F(LogFileIo, UnknownContestChangesNothing) {
    makeLog(3);
    gRules.selectedContest = 5;
    QsoLog before = gLog;
    UserInfo info = gUserInfo;
    std::vector<uint8_t> b = image("Tuntematon", 1);
    // A mark in the first group slot: if the groups were copied before the contest name is looked
    // up, the comparison with the saved copy would fail.
    b[120] = 'Q';  // own groups that must not be taken
    writeBytes("U.KVL", b);
    EXPECT_FALSE(loadLog("U.KVL"));
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_EQ(gRules.selectedContest, 5);
    EXPECT_EQ(gLog.count, 3);
    EXPECT_EQ(0, std::memcmp(gLog.ownGroups, before.ownGroups, sizeof before.ownGroups));
    EXPECT_EQ(gLog.ownNumber, before.ownNumber);
    EXPECT_EQ(0, std::memcmp(&gUserInfo, &info, sizeof info));
    EXPECT_STREQ(gLogFile.currentFilePath, "KISA.KVL");
    EXPECT_TRUE(gLog.logModified);
}

TEST_F(LogFileIo, DamagedTextsAreCutAndModeChecked) {
    std::vector<uint8_t> b = image("", 1);
    // Each text field is filled to its last byte, so the loader must place the terminators itself:
    // 64 bytes give a name of 63 characters, a 6-byte group gives 5. The fills stop at the field
    // borders and leave the end mark at 87 as it is.
    std::memset(&b[23], 'N', 64);       // name without terminator
    std::memset(&b[120], 'G', 48);      // groups without terminators
    std::memset(&b[168], 'C', 470);     // UserInfo texts likewise
    putI16(&b[644], 7);                 // no such mode
    std::memset(&b[648 + 2], 'X', 11);  // call without terminator
    writeBytes("D.KVL", b);
    ASSERT_TRUE(loadLog("D.KVL"));
    EXPECT_EQ(std::strlen(gLogFile.currentLogName), 63u);
    for (auto& g : gLog.ownGroups) EXPECT_EQ(std::strlen(g), 5u);
    EXPECT_EQ(std::strlen(gUserInfo.ownCall), 11u);
    // A mode out of range does not fail the load: 7 becomes 0 and the user is told.
    EXPECT_EQ(gLog.contestMode, 0);
    EXPECT_EQ(errorBoxes(), 1);  // the mode was reported
    EXPECT_LE(std::strlen(recordAt(0).call), 10u);
}

TEST_F(LogFileIo, MissingFileCannotBeOpened) {
    EXPECT_FALSE(loadLog("NOPE.KVL"));
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_STREQ(gLogFile.currentFilePath, "");
}

// A write that fails after n bytes names the field it failed in, and the
// previous file stays whole and loadable.
TEST_F(LogFileIo, FailedSaveNamesTheFieldAndKeepsTheOldFile) {
    struct Case { long after; int number; };
    // The pairs sit on the field borders: after 119 bytes the contest name is incomplete and gives
    // 10, after 120 it is whole and the groups give 11. From 648 on the failure is in the records,
    // number 12.
    const Case cases[] = {{0, 10}, {87, 10}, {119, 10}, {120, 11}, {167, 11}, {168, 13}, {637, 13},
                          {638, 14}, {644, 15}, {646, 16}, {648, 12}, {700, 12}};
    makeLog(2);
    ASSERT_TRUE(saveLog(true));
    std::vector<uint8_t> old = readBytes("KISA.KVL");
    // Five contacts would make a file of 833 bytes, so each limit in the table is reached, and a
    // file replaced by mistake could not equal the old one of two contacts.
    fillLog(5);
    for (const Case& c : cases) {
        gLog.logModified = true;
        gFileIo.failWriteAfter = c.after;
        EXPECT_FALSE(saveLog(true)) << c.after;
        EXPECT_EQ(gLogFile.lastErrorNumber, c.number) << c.after;
        EXPECT_TRUE(gLog.logModified);
        EXPECT_EQ(readBytes("KISA.KVL"), old) << c.after;
    }
    gFileIo.failWriteAfter = -1;
    EXPECT_EQ(entries(), std::vector<std::string>{"KISA.KVL"});  // no temporary left
    ASSERT_TRUE(loadLog("KISA.KVL"));
    EXPECT_EQ(gLog.count, 2);
}

TEST_F(LogFileIo, FailedSyncIsAFailureToo) {
    makeLog(2);
    gFileIo.failSync = true;
    EXPECT_FALSE(saveLog(true));
    // A failed sync shares number 12 with a failed record write. No earlier file exists here, so
    // the name must stay unused instead of pointing at data that may not be on the disk.
    EXPECT_EQ(gLogFile.lastErrorNumber, 12);
    EXPECT_FALSE(exists("KISA.KVL"));
}

// The new file is in place but its name may not survive a power cut: the
// save is reported as failed and the log stays modified.
TEST_F(LogFileIo, FailedDirectorySyncIsAFailure) {
    makeLog(2);
    setDirectorySyncFault(EIO);
    EXPECT_FALSE(saveLog(true));
    // The fault stays on until it is set to 0, so it is removed before the checks.
    setDirectorySyncFault(0);
    EXPECT_EQ(gLogFile.lastErrorNumber, 12);
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_TRUE(gLog.logModified);
}

TEST_F(LogFileIo, SaveKeepsTheModeOfTheOldFile) {
    makeLog(2);
    // The old file holds one record and the log two, so the size at the end proves that the file
    // was really replaced and that the mode was carried over to the new one.
    writeBytes("KISA.KVL", image("", 1));
    ASSERT_EQ(0, chmod("KISA.KVL", 0600));
    ASSERT_TRUE(saveLog(true));
    struct stat st;
    ASSERT_EQ(0, stat("KISA.KVL", &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);
    EXPECT_EQ(readBytes("KISA.KVL").size(), 648u + 2 * 37);
}

TEST_F(LogFileIo, PadSavedStringsZeroFillsAfterTheTerminator) {
    std::memset(gUserInfo.operatorName, 'x', sizeof gUserInfo.operatorName);
    gUserInfo.operatorName[3] = 0;
    std::memset(gUserInfo.transmitter, 'y', sizeof gUserInfo.transmitter);
    gUserInfo.transmitter[2] = 0;
    // Only the row of the selected contest is expected to be padded, so row 0 is selected before a
    // stray byte is put behind its name.
    gRules.selectedContest = 0;
    gRules.rows[0].name[20] = 'z';  // after "Kuntakilpailu"'s terminator
    char name[64];
    std::memset(name, 'n', sizeof name);
    name[4] = 0;
    padSavedStrings(name);
    for (int i = 3; i < 32; ++i) EXPECT_EQ(gUserInfo.operatorName[i], 0) << i;
    for (int i = 2; i < 32; ++i) EXPECT_EQ(gUserInfo.transmitter[i], 0) << i;
    EXPECT_EQ(gUserInfo.transmitter[40], 'y');  // only the first 32 bytes
    EXPECT_EQ(gRules.rows[0].name[20], 0);
    for (int i = 4; i < 64; ++i) EXPECT_EQ(name[i], 0) << i;
}
}  // namespace

namespace {
TEST_F(LogFileIo, DiskFullFromThePlatformKeepsTheOldFile) {
    makeLog(2);
    ASSERT_TRUE(saveLog(true));
    std::vector<uint8_t> old = readBytes("KISA.KVL");
    fillLog(6);
    // The number names the field where the disk filled up.
    const struct { long bytes; int number; } cases[] = {
        {100, 10}, {130, 11}, {300, 13}, {639, 14}, {645, 15}, {647, 16}, {700, 12},
    };
    for (const auto& c : cases) {
        setWriteFaultAfterBytes(c.bytes);
        EXPECT_FALSE(saveLog(true));
        // Switched off within the pass, so the fault covers the save alone and not the checks that
        // follow.
        setWriteFaultAfterBytes(-1);
        EXPECT_EQ(gLogFile.lastErrorNumber, c.number) << c.bytes;
        EXPECT_EQ(readBytes("KISA.KVL"), old);
        EXPECT_EQ(entries(), std::vector<std::string>{"KISA.KVL"});
    }
}
}  // namespace
