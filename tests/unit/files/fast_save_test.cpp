// FastSave and crash recovery through $KARVELO.TMP.
#include <gtest/gtest.h>

#include "files_test_support.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"

using namespace files_test;

namespace {
class FastSave : public FilesStateTest {
protected:
    void SetUp() override {
        FilesStateTest::SetUp();
        gSettings.beeps = 1;
    }
    // A temporary file as a crashed run left it: n records and extra bytes.
    void leftBehind(int n, int extra = 0) {
        std::vector<uint8_t> b;
        for (int i = 0; i < n; ++i) {
            uint8_t r[QSO_RECORD_SIZE];
            encodeQsoRecord(contact(i), r);
            b.insert(b.end(), r, r + QSO_RECORD_SIZE);
        }
        b.insert(b.end(), static_cast<size_t>(extra), 0x41);
        writeBytes("$KARVELO.TMP", b);
    }
    size_t tmpSize() { return readBytes("$KARVELO.TMP").size(); }
    // Starts a run: no file left behind, FastSave open.
    void startRun() {
        ASSERT_FALSE(offerRecovery());
        ASSERT_TRUE(gFastSave.inUse);
    }
};

TEST_F(FastSave, NoFileLeftBehindCreatesOneAndAsksNothing) {
    EXPECT_FALSE(offerRecovery());
    EXPECT_TRUE(gFastSave.inUse);
    EXPECT_TRUE(exists("$KARVELO.TMP"));
    EXPECT_EQ(tmpSize(), 0u);
    EXPECT_EQ(rowText(0), "");
}

TEST_F(FastSave, EmptyFileLeftBehindIsReusedWithoutAQuestion) {
    leftBehind(0);
    queueTestKeys({'K'});
    EXPECT_FALSE(offerRecovery());
    EXPECT_EQ(testKeysLeft(), 1);  // no key was read
    EXPECT_TRUE(gFastSave.inUse);
}

TEST_F(FastSave, OffersTheContactsOfAFileLeftBehind) {
    leftBehind(5, 10);
    gVideo.cells[10][10] = {'#', 0x1F};  // cleared to attribute 7
    queueTestKeys({KEY_F1, 'k'});        // extended keys are ignored
    ASSERT_TRUE(offerRecovery());
    EXPECT_EQ(rowText(0), "Hakemistosta löytyi $KARVELO.TMP tiedosto!"_cp);
    EXPECT_EQ(rowText(4), "kuitenkin pelastettua!");
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.TMP sisältää 5 QSOa."_cp);
    EXPECT_EQ(rowText(7), "Haluatko ladata nämä QSOt muistiin? (K/E) k"_cp);
    EXPECT_EQ(gVideo.cells[7][37].attr, 0x70);  // the K
    EXPECT_EQ(gVideo.cells[7][38].attr, 0x07);
    EXPECT_EQ(gVideo.cells[10][10].attr, 0x07);
    ASSERT_EQ(gLog.count, 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sameRecord(recordAt(i), contact(i))) << i;
    // Emptied for this run and the rescued records written back at once,
    // without the partial record.
    EXPECT_EQ(tmpSize(), 5u * QSO_RECORD_SIZE);
    EXPECT_TRUE(gFastSave.inUse);
}

TEST_F(FastSave, RescuedContactsSurviveASecondCrashBeforeAnyFastSave) {
    leftBehind(4);
    queueTestKeys({'K'});
    ASSERT_TRUE(offerRecovery());
    clearFastSaveMarks();  // as start-up does
    resetFastSave();       // the run dies: the file is closed, not deleted
    resetLog(100);
    queueTestKeys({'K'});
    ASSERT_TRUE(offerRecovery());
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.TMP sisältää 4 QSOa."_cp);
    ASSERT_EQ(gLog.count, 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(sameRecord(recordAt(i), contact(i))) << i;
}

TEST_F(FastSave, AnswerEKeepsTheLogAndEmptiesTheFile) {
    leftBehind(3);
    queueTestKeys({'E'});
    EXPECT_FALSE(offerRecovery());
    EXPECT_EQ(gLog.count, 0);
    EXPECT_EQ(tmpSize(), 0u);
}

TEST_F(FastSave, FileShorterThanARecordReportsNone) {
    leftBehind(0, 36);
    queueTestKeys({KEY_ENTER});
    EXPECT_TRUE(offerRecovery());
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.TMP sisältää 0 QSOa."_cp);
    EXPECT_EQ(gLog.count, 0);
}

TEST_F(FastSave, RecoveryKeepsOneSlotFree) {
    resetLog(10);
    leftBehind(12);
    queueTestKeys({'K', KEY_ENTER});  // the answer, then the warning box
    EXPECT_TRUE(offerRecovery());
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.TMP sisältää 12 QSOa."_cp);
    EXPECT_EQ(gLog.count, 9);
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_EQ(tmpSize(), 9u * QSO_RECORD_SIZE);  // what the log holds
}

TEST_F(FastSave, WritesOnlyChangedRecordsAndCutsToTheCount) {
    startRun();
    fillLog(10);
    fastSave();
    EXPECT_EQ(tmpSize(), 370u);
    EXPECT_EQ(gFileIo.bytesWritten, 370);
    EXPECT_EQ(gFileIo.syncs, 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(gLog.fastSaveMarks[i], 1) << i;

    // Twice in a row: nothing written, no sync, still the "saved" beep.
    fastSave();
    EXPECT_EQ(gFileIo.bytesWritten, 370);
    EXPECT_EQ(gFileIo.syncs, 1);
    EXPECT_EQ(countTones(800), 2);

    recordAt(4).band = 40;
    gLog.fastSaveMarks[4] = 0;
    for (int k = 0; k < 3; ++k) removeRecordAt(gLog.count - 1);
    fastSave();
    EXPECT_EQ(tmpSize(), 7u * 37);
    EXPECT_EQ(gFileIo.bytesWritten, 370 + 37);
    EXPECT_EQ(gFileIo.syncs, 2);
    std::vector<uint8_t> b = readBytes("$KARVELO.TMP");
    EXPECT_EQ(decodeQsoRecord(&b[4 * 37]).band, 40);

    // A crash now: the next start offers the 7 contacts.
    resetFastSave();
    resetLog(100);
    queueTestKeys({'K'});
    EXPECT_TRUE(offerRecovery());
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.TMP sisältää 7 QSOa."_cp);
    EXPECT_EQ(gLog.count, 7);
    EXPECT_EQ(recordAt(4).band, 40);
}

TEST_F(FastSave, TheWaitingRowIsNotAContact) {
    startRun();
    fillLog(3);
    gLog.lastRowWaiting = true;
    fastSave();
    EXPECT_EQ(tmpSize(), 2u * 37);
    EXPECT_EQ(gLog.fastSaveMarks[2], 0);
}

TEST_F(FastSave, FailedWriteBeepsLowAndIsTriedAgain) {
    startRun();
    fillLog(5);
    gFileIo.failWriteAfter = 2 * 37 + 5;
    queueTestKeys({KEY_ENTER});  // closes the message
    fastSave();
    EXPECT_EQ(countTones(800), 0);
    EXPECT_EQ(countTones(300), 1);
    EXPECT_EQ(errorBoxes(), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(gLog.fastSaveMarks[i], 0) << i;

    gFileIo.failWriteAfter = -1;
    fastSave();
    EXPECT_EQ(countTones(800), 1);
    EXPECT_EQ(tmpSize(), 5u * 37);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(gLog.fastSaveMarks[i], 1) << i;
}

TEST_F(FastSave, FailedSyncIsAFailure) {
    startRun();
    fillLog(2);
    gFileIo.failSync = true;
    fastSave();
    EXPECT_EQ(countTones(300), 1);
    EXPECT_EQ(countTones(800), 0);
    EXPECT_EQ(gLog.fastSaveMarks[0], 0);
    EXPECT_EQ(gLog.fastSaveMarks[1], 0);
}

TEST_F(FastSave, WithoutTheFileOnlyTheLowBeep) {
    fillLog(2);
    fastSave();
    EXPECT_EQ(recordedTones().size(), 1u);
    EXPECT_EQ(countTones(300), 1);
    EXPECT_FALSE(exists("$KARVELO.TMP"));
}

TEST_F(FastSave, BeepsOnlyWhenBeepsAreOn) {
    gSettings.beeps = 0;
    startRun();
    fillLog(2);
    fastSave();
    fastSave();
    EXPECT_TRUE(recordedTones().empty());
}

TEST_F(FastSave, CloseDeletesTheFile) {
    startRun();
    fillLog(2);
    fastSave();
    closeFastSave();
    EXPECT_FALSE(exists("$KARVELO.TMP"));
    EXPECT_FALSE(gFastSave.inUse);
    closeFastSave();  // twice is harmless
    EXPECT_EQ(errorBoxes(), 0);
}

TEST_F(FastSave, ExitBySignalWritesEverythingAndKeepsTheFile) {
    startRun();
    fillLog(4);
    fastSave();
    fillLog(6);  // two more, never FastSaved
    recordAt(0).band = 160;  // changed without its mark cleared: written anyway
    EXPECT_TRUE(fastSaveForExit());
    std::vector<uint8_t> b = readBytes("$KARVELO.TMP");
    ASSERT_EQ(b.size(), 6u * 37);
    EXPECT_EQ(decodeQsoRecord(&b[0]).band, 160);
    EXPECT_TRUE(recordedTones().size() == 1);  // only the earlier FastSave's beep
    resetLog(100);
    queueTestKeys({'K'});
    EXPECT_TRUE(offerRecovery());
    EXPECT_EQ(gLog.count, 6);
}

// A signal during start-up, before recovery was offered, must not empty the
// file that a crashed run left behind.
TEST_F(FastSave, ExitBySignalBeforeRecoveryKeepsTheOldFile) {
    std::vector<uint8_t> left(3 * 37, 0x41);
    writeBytes("$KARVELO.TMP", left);
    EXPECT_TRUE(fastSaveForExit());
    EXPECT_EQ(readBytes("$KARVELO.TMP"), left);
}
}  // namespace

namespace {
// A real write failure from the platform (a full disk), not the counters' hook.
TEST_F(FastSave, DiskFullFromThePlatformIsReported) {
    startRun();
    fillLog(3);
    setWriteFaultAfterBytes(40);
    queueTestKeys({KEY_ENTER});
    fastSave();
    setWriteFaultAfterBytes(-1);
    EXPECT_EQ(countTones(300), 1);
    EXPECT_EQ(countTones(800), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gLog.fastSaveMarks[i], 0) << i;
    fastSave();
    EXPECT_EQ(countTones(800), 1);
    EXPECT_EQ(tmpSize(), 3u * 37);
}
}  // namespace
