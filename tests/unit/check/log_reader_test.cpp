// SPDX-License-Identifier: GPL-3.0-or-later
// Submitted files by their content: a log file written by the program's own
// save, a Cabrillo file, and files that are neither or are damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "check/log_reader.h"
#include "files/log_file.h"
#include "model/contest_rules.h"
#include "model/log_file_state.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "scratch_directory.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {
// Binary mode and a std::string written by its own length keep zero bytes and line ends exactly as
// given, which the ZIP and "\n\r" cases need.
void writeText(const char* name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

// A log saved by saveLog: two contacts around midnight of 12.9.2026.
void saveTestLog(const char* path) {
    resetLog(100);
    resetRules();
    resetSettings();
    resetLogFileState();
    resetScreen();
    useTestKeys(true);
    useRecordingSound(true);
    gRules.selectedContest = 2;
    // Lower case on purpose: the reader must give the station back as "OH2ABC".
    std::strcpy(gUserInfo.ownCall, "oh2abc");
    // \x84 is ä in code page 437, while the name is expected back in UTF-8. The letters l and i
    // end the hex escapes, as neither is a hex digit.
    std::strcpy(gUserInfo.operatorName, "Matti Meik\x84l\x84inen");
    gLog.contestDay = 12;
    gLog.contestMonth = 9;
    // Years count from 1900, so 126 is 2026.
    gLog.contestYear = 126;
    for (int i = 0; i < 2; ++i) {
        QsoRecord& r = recordAt(i);
        std::memset(&r, 0, sizeof r);
        // The time is a local minute of the day without a date: 1435 is 23:55, then 5 is 00:05.
        // The step backwards is the only sign in the records that the second contact belongs to
        // the 13th.
        r.time = static_cast<uint16_t>(i == 0 ? 23 * 60 + 55 : 5);
        std::strcpy(r.call, i == 0 ? "OH5XYZ" : "OH6QQ");
        r.band = 80;
        r.mark = ' ';
        r.numberSent = static_cast<int16_t>(i + 1);
        // Any value but zero would do: the test expects 0 after reading, which shows that stored
        // flags are not carried over.
        r.flags = 0x25;
    }
    gLog.count = 2;
    gLog.lastRowWaiting = false;
    std::strcpy(gLogFile.currentFilePath, path);
    std::strcpy(gLogFile.currentLogName, "Syysottelu");
    // ASSERT_TRUE needs a function that returns void, so a failed save is reported here and not
    // through a return value.
    ASSERT_TRUE(saveLog(true));
    useTestKeys(false);
    useRecordingSound(false);
}
}  // namespace

TEST(LogReader, ReadsALogFileByItsContentWithTimesInUtc) {
    ScratchDirectory dir;
    saveTestLog("ANYNAME.DAT");
    resetRules();
    CheckedLog log;
    std::vector<std::string> notes;
    std::string reason;
    ASSERT_EQ(readSubmittedLog("ANYNAME.DAT", gRules.rows[2], ZoneRule{true, 3}, log, notes, reason), READ_LOG)
        << reason;
    EXPECT_EQ(log.station, "OH2ABC");
    EXPECT_EQ(log.name, "Matti Meikäläinen");
    EXPECT_EQ(log.source, SOURCE_KARVELO);
    ASSERT_EQ(log.contacts.size(), 2u);
    // 23:55 local less the three hours of the ZoneRule is 20:55 UTC, still on the 12th.
    EXPECT_EQ(log.contacts[0].utc, minutesOfCivil(2026, 9, 12, 20 * 60 + 55));
    // 00:05 on the 13th less three hours is 21:05 on the 12th, so the UTC day stays while the
    // local day changes.
    EXPECT_EQ(log.contacts[1].utc, minutesOfCivil(2026, 9, 12, 21 * 60 + 5));  // after midnight local
    EXPECT_EQ(log.contacts[1].local, minutesOfCivil(2026, 9, 13, 5));
    EXPECT_EQ(log.contacts[1].record.flags, 0);  // scoring is the checker's
    EXPECT_TRUE(notes.empty());

    // Under another contest it is still checked, with a note.
    ASSERT_EQ(readSubmittedLog("ANYNAME.DAT", gRules.rows[8], ZoneRule{true, 3}, log, notes, reason), READ_LOG);
    // notes was found empty after the first read, so the one note comes from the change of
    // contest; it names the contest the log was saved under.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Viitosten Syysottelu"), std::string::npos);
}

TEST(LogReader, ALogFileWithoutContactsIsAnEmptyLog) {
    ScratchDirectory dir;
    saveTestLog("EMPTY.KVL");
    std::vector<uint8_t> head;
    {
        // The inner block closes the file before writeText opens the same name again and truncates
        // it.
        std::ifstream in("EMPTY.KVL", std::ios::binary);
        head.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The first 648 bytes still hold the own call but neither contact. Such a file must read as a
    // log with no contacts, not as a damaged one.
    head.resize(648);
    writeText("EMPTY.KVL", std::string(head.begin(), head.end()));
    resetRules();
    CheckedLog log;
    std::vector<std::string> notes;
    std::string reason;
    ASSERT_EQ(readSubmittedLog("EMPTY.KVL", gRules.rows[2], ZoneRule{true, 3}, log, notes, reason), READ_LOG) << reason;
    EXPECT_EQ(log.station, "OH2ABC");
    EXPECT_TRUE(log.contacts.empty());
}

TEST(LogReader, SkipsWhatIsNoLogAndNamesWhatIsDamaged) {
    ScratchDirectory dir;
    resetRules();
    writeText("notes.txt", "Tämä ei ole loki.\n");
    writeText("empty.log", "");
    // The explicit length 6 keeps the closing zero byte; without it the string would end before
    // that byte.
    writeText("lokit.zip", std::string("PK\x03\x04\x14\x00", 6) + std::string(40, '\0'));
    // The opening line alone makes this a log file, so the filler after it must give READ_DAMAGED
    // and not READ_NOT_LOG.
    writeText("cut.kvl", std::string("Karvelo lokitiedosto:\n\r") + std::string(100, 'x'));
    writeText("nocall.log", "START-OF-LOG: 3.0\nQSO: 3500 CW 2026-09-12 0500 X 599 1 A OH5B 599 2 B\n");
    writeText("script.log", "START-OF-LOG: 3.0\nCALLSIGN: <script>\n");
    // The second QSO row has minute 61 and the END-OF-LOG line is absent. Neither stops the
    // reading: the good row is kept and each flaw gives a note.
    writeText("bad.log",
              "START-OF-LOG: 3.0\nCALLSIGN: OH2AAA\n"
              "QSO: 3500 CW 2026-09-12 0500 OH2AAA 599 1 AAAAA OH5BBB 599 2 BBBBB\n"
              "QSO: 3500 CW 2026-09-12 0561 OH2AAA 599 1 AAAAA OH5BBB 599 2 BBBBB\n");
    const struct {
        const char* path;
        int status;
        const char* reason;
    } cases[] = {
        {"notes.txt", READ_NOT_LOG, "ei ole KARVELO- eikä Cabrillo-loki"},
        {"empty.log", READ_NOT_LOG, "tiedosto on tyhjä"},
        {"lokit.zip", READ_NOT_LOG, "ZIP-arkisto; pura se ja tarkista sen tiedostot"},
        {"cut.kvl", READ_DAMAGED, "virhe nro 15"},
        {"nocall.log", READ_DAMAGED, "CALLSIGN"},
        {"script.log", READ_DAMAGED, "\"<SCRIPT>\" ei ole kutsu"},
        {"missing.log", READ_DAMAGED, "ei voi lukea"},
    };
    for (const auto& c : cases) {
        // Fresh objects for each case, so that a reason left by the case before cannot satisfy the
        // search below.
        CheckedLog log;
        std::vector<std::string> notes;
        std::string reason;
        EXPECT_EQ(readSubmittedLog(c.path, gRules.rows[2], ZoneRule{true, 3}, log, notes, reason), c.status) << c.path;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.path << ": " << reason;
    }
    CheckedLog log;
    std::vector<std::string> notes;
    std::string reason;
    ASSERT_EQ(readSubmittedLog("bad.log", gRules.rows[2], ZoneRule{true, 3}, log, notes, reason), READ_LOG);
    EXPECT_EQ(log.contacts.size(), 1u);
    ASSERT_EQ(notes.size(), 2u);
    // rfind with position 0 looks at the start only, so this is a prefix test: the note must open
    // with the file name and 4, the row's line in the file.
    EXPECT_EQ(notes[0].rfind("bad.log:4: QSO-rivi ohitetaan: aika", 0), 0u) << notes[0];
    EXPECT_NE(notes[1].find("END-OF-LOG"), std::string::npos);
}
