// SPDX-License-Identifier: GPL-3.0-or-later
// FastSave and crash recovery through $KARVELO.TMP.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/files_test_support.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "ui/dialog_probe.h"

using namespace files_test;

namespace {
class FastSave : public FilesStateTest {
protected:
    void SetUp() override {
        FilesStateTest::SetUp();
        gSettings.beeps = 1;
        dialogProbeScreens().clear();
        setKeyReadObserver(dialogProbeKeepScreen);
    }
    void TearDown() override {
        setKeyReadObserver(nullptr);
        FilesStateTest::TearDown();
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
    // without the partial record; then the crashed run's copy is not needed.
    EXPECT_EQ(tmpSize(), 5u * QSO_RECORD_SIZE);
    EXPECT_TRUE(gFastSave.inUse);
    EXPECT_FALSE(exists("$KARVELO.BAK"));
    EXPECT_FALSE(gFastSave.backupAwaitsSave);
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

// E leaves the log empty and gives this run a fresh file, but the crashed
// run's contacts stay on the disk, and the operator is told where.
TEST_F(FastSave, AnswerEKeepsTheContactsInTheBackupFile) {
    leftBehind(3, 5);
    std::vector<uint8_t> crashed = readBytes("$KARVELO.TMP");
    queueTestKeys({'E', KEY_ENTER});
    EXPECT_FALSE(offerRecovery());
    EXPECT_EQ(gLog.count, 0);
    EXPECT_EQ(tmpSize(), 0u);
    EXPECT_EQ(readBytes("$KARVELO.BAK"), crashed);
    EXPECT_TRUE(dialogProbeSawError("QSOja ei ladattu. Ne ovat tallessa\ntiedostossa $KARVELO.BAK ja tarjotaan"));
    EXPECT_FALSE(gFastSave.backupAwaitsSave);
}

// After a decline and a normal end, the next start offers the kept file;
// taking it brings the contacts back and the copy goes once they are in
// this run's file.
TEST_F(FastSave, TheKeptFileIsOfferedAtTheNextStart) {
    leftBehind(3);
    queueTestKeys({'E', KEY_ENTER});
    ASSERT_FALSE(offerRecovery());
    closeFastSave();  // a normal quit
    ASSERT_FALSE(exists("$KARVELO.TMP"));

    dialogProbeScreens().clear();
    queueTestKeys({'K'});
    ASSERT_TRUE(offerRecovery());
    EXPECT_EQ(rowText(0), "Hakemistosta löytyi $KARVELO.BAK tiedosto!"_cp);
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.BAK sisältää 3 QSOa."_cp);
    ASSERT_EQ(gLog.count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameRecord(recordAt(i), contact(i))) << i;
    EXPECT_EQ(tmpSize(), 3u * QSO_RECORD_SIZE);
    EXPECT_FALSE(exists("$KARVELO.BAK"));
    EXPECT_FALSE(dialogProbeSawError());
}

// A crash file that holds contacts wins over a kept one, and replaces it.
TEST_F(FastSave, ANewCrashFileReplacesAnOlderBackup) {
    writeBytes("$KARVELO.BAK", std::vector<uint8_t>(37 * 9, 0x41));
    leftBehind(2);
    queueTestKeys({'E', KEY_ENTER});
    ASSERT_FALSE(offerRecovery());
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.TMP sisältää 2 QSOa."_cp);
    EXPECT_EQ(readBytes("$KARVELO.BAK").size(), 2u * 37);
}

// An empty crash file (a run that never FastSaved) asks nothing of itself,
// so a kept file is offered instead.
TEST_F(FastSave, AnEmptyCrashFileLetsTheBackupBeOffered) {
    writeBytes("$KARVELO.TMP", {});
    leftBehind(0);
    std::vector<uint8_t> kept;
    for (int i = 0; i < 2; ++i) {
        uint8_t r[QSO_RECORD_SIZE];
        encodeQsoRecord(contact(i), r);
        kept.insert(kept.end(), r, r + QSO_RECORD_SIZE);
    }
    writeBytes("$KARVELO.BAK", kept);
    queueTestKeys({'K'});
    ASSERT_TRUE(offerRecovery());
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.BAK sisältää 2 QSOa."_cp);
    EXPECT_EQ(gLog.count, 2);
    EXPECT_FALSE(exists("$KARVELO.BAK"));
}

// The rescued records could not be written to this run's file: that is
// reported, and the kept file stays until a FastSave or a save succeeds.
TEST_F(FastSave, FailedRewriteIsReportedAndTheBackupKeptUntilSafe) {
    struct Case { const char* name; bool bySave; };
    for (const Case c : {Case{"FastSave", false}, Case{"save", true}}) {
        SCOPED_TRACE(c.name);
        resetFastSave();
        resetLog(100);
        dialogProbeScreens().clear();
        leftBehind(4);
        gFileIo.failWriteAfter = 37 + 3;
        queueTestKeys({'K', KEY_ENTER});
        ASSERT_TRUE(offerRecovery());
        gFileIo.failWriteAfter = -1;
        EXPECT_TRUE(dialogProbeSawError("QSOjen kirjoittaminen tilapäistiedostoon\nei onnistunut! Ne ovat tallessa\ntiedostossa $KARVELO.BAK."_cp));
        EXPECT_EQ(gLog.count, 4);
        EXPECT_EQ(readBytes("$KARVELO.BAK").size(), 4u * 37);
        EXPECT_TRUE(gFastSave.backupAwaitsSave);
        clearFastSaveMarks();
        if (c.bySave) {
            gRules.selectedContest = NULL_CONTEST_INDEX;
            std::snprintf(gLogFile.currentFilePath, 64, "KISA.KVL");
            std::snprintf(gLogFile.currentLogName, 64, "Kisa");
            ASSERT_TRUE(saveLog(true));
        } else {
            fastSave();
            EXPECT_EQ(tmpSize(), 4u * 37);
        }
        EXPECT_FALSE(exists("$KARVELO.BAK"));
        EXPECT_FALSE(gFastSave.backupAwaitsSave);
    }
}

// A log replaced before it was safe no longer holds the kept contacts.
TEST_F(FastSave, TheBackupStaysWhenTheRecoveredLogIsReplaced) {
    leftBehind(4);
    gFileIo.failSync = true;
    queueTestKeys({'K', KEY_ENTER});
    ASSERT_TRUE(offerRecovery());
    gFileIo.failSync = false;
    ASSERT_TRUE(gFastSave.backupAwaitsSave);
    recoveredLogDropped();  // another log loaded, or a new one started
    fillLog(2);
    fastSave();
    EXPECT_TRUE(exists("$KARVELO.BAK"));
}

// The crashed run's file cannot be renamed: it stays untouched, and this
// run writes no file of that name, not even when it is ended by a signal.
TEST_F(FastSave, ACrashFileThatCannotBeSetAsideIsLeftAlone) {
    leftBehind(3);
    std::vector<uint8_t> crashed = readBytes("$KARVELO.TMP");
    std::filesystem::create_directory("$KARVELO.BAK");
    writeBytes("$KARVELO.BAK/x", {1});  // a full directory cannot be renamed over
    queueTestKeys({'K', KEY_ENTER});
    ASSERT_TRUE(offerRecovery());
    EXPECT_TRUE(dialogProbeSawError("Tiedostoa $KARVELO.TMP ei voitu nimetä\nuudelleen; se jätetään ennalleen."_cp));
    EXPECT_FALSE(gFastSave.inUse);
    EXPECT_EQ(gLog.count, 3);
    fillLog(5);
    fastSave();
    EXPECT_FALSE(fastSaveForExit());
    EXPECT_EQ(readBytes("$KARVELO.TMP"), crashed);
}

TEST_F(FastSave, FileShorterThanARecordReportsNone) {
    leftBehind(0, 36);
    queueTestKeys({KEY_ENTER});
    EXPECT_TRUE(offerRecovery());
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.TMP sisältää 0 QSOa."_cp);
    EXPECT_EQ(gLog.count, 0);
}

// The contacts that did not fit stay in the kept file, whatever is saved.
TEST_F(FastSave, RecoveryKeepsOneSlotFreeAndTheWholeFileKept) {
    resetLog(10);
    leftBehind(12);
    std::vector<uint8_t> crashed = readBytes("$KARVELO.TMP");
    queueTestKeys({'K', KEY_ENTER});  // the answer, then the warning box
    EXPECT_TRUE(offerRecovery());
    EXPECT_EQ(rowText(6), "Tiedosto $KARVELO.TMP sisältää 12 QSOa."_cp);
    EXPECT_EQ(gLog.count, 9);
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_TRUE(dialogProbeSawError("VAROITUS: Koko tiedosto ei mahtunut muistiin!\nKaikki QSOt ovat tallessa tiedostossa\n$KARVELO.BAK."));
    EXPECT_EQ(tmpSize(), 9u * QSO_RECORD_SIZE);  // what the log holds
    EXPECT_EQ(readBytes("$KARVELO.BAK"), crashed);
    EXPECT_FALSE(gFastSave.backupAwaitsSave);
    fastSave();
    EXPECT_EQ(readBytes("$KARVELO.BAK"), crashed);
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

TEST_F(FastSave, HoldsTheLogOnlyWhenEveryContactIsWritten) {
    fillLog(3);
    EXPECT_FALSE(fastSaveHoldsLog());  // no file for this run yet
    startRun();
    EXPECT_FALSE(fastSaveHoldsLog());
    fastSave();
    EXPECT_TRUE(fastSaveHoldsLog());
    gLog.fastSaveMarks[1] = 0;  // a contact changed since
    EXPECT_FALSE(fastSaveHoldsLog());
    gLog.lastRowWaiting = true;  // the waiting row is no contact
    gLog.fastSaveMarks[1] = 1;
    gLog.fastSaveMarks[2] = 0;
    EXPECT_TRUE(fastSaveHoldsLog());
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
