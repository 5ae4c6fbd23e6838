// SPDX-License-Identifier: GPL-3.0-or-later
// The three exports, byte for byte: one record of each format for the column
// cases that matter (Finnish letters, WDT/TRA, empty fields, dupes, bands
// without a frequency, SSB reports), whole files through the file dialog, and
// the failures, which leave no partial file under the operator's name.
#include "print/export_fixture.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "print/export_file.h"
#include "print/export_formats.h"
#include "rules/scoring.h"
#include "ui/dialog_probe.h"

namespace {
using print_test::readFile;
using print_test::typeText;

// Time is in minutes from midnight, so 7 * 60 + 5 is 07:05, and the low bits of flags carry the
// points: FLAG_COUNTED | 1 is a counted contact worth 1 point.
QsoRecord makeQso(int time, const char* call, int rstSent, int numberSent, const char* groupSent, int rstRcvd,
                  int numberRcvd, const char* groupRcvd, int band, int flags) {
    return print_test::makeContact(time, call, rstSent, numberSent, groupSent, rstRcvd, numberRcvd, groupRcvd, band,
                                   flags);
}

// 07:05 on 80 m, 599/579, a new municipality multiplier worth 2 points, a
// received group with Finnish letters.
QsoRecord multiplierQso() {
    // FLAG_MULT makes the ASCII line repeat the received number 91 as 091 in its multiplier
    // column. The _cp literal gives one byte per letter, so ÄÖ fills two columns.
    return makeQso(7 * 60 + 5, "OH2ABC", 599, 123, "KALLE", 579, 91, "ÄÖ"_cp, 80, FLAG_COUNTED | FLAG_MULT | 2);
}
// A dupe with nothing sent but the report and "WDT" received.
QsoRecord dupeQso() { return makeQso(0, "OH3XYZ", 599, NO_NUMBER, "", 0, WDT_NUMBER, "", 40, FLAG_COUNTED | FLAG_DUPE); }
// A call of the full ten characters on 2 m, "TRA" received.
QsoRecord longCallQso() {
    // Ten characters fill the OH1AA call field exactly, so a missing pad or separator after the
    // call shows up here and not with the shorter calls.
    return makeQso(23 * 60 + 59, "OH1ABCDEFG", 559, 7, "ÅÅ"_cp, 449, TRA_NUMBER, "X", 2, FLAG_COUNTED | 1);
}

class ExportTest : public ExportFixture {
protected:
    // The base SetUp must run first: it puts fresh rules into row 0 and resets the settings, which
    // would wipe anything set before it.
    void SetUp() override {
        ExportFixture::SetUp();
        std::snprintf(rules().name, sizeof rules().name, "Testikilpailu");
        rules().numberType = 0;  // municipality numbers, "%03d"
        rules().extraOption = 1;  // WDT and TRA
        rules().multiplierKind = MULT_NUMBERS;
        rules().band2 = 0;
        gSettings.leadingZeros = 1;
        // setLog gives this number to the waiting row, the one the exports must leave out.
        waitingNumberSent = 124;
    }
    void TearDown() override {
        // The write fault is global and the test that sets it does not clear it. TearDown also
        // runs after a failed assertion, so the fault cannot reach the next test.
        setWriteFaultAfterBytes(-1);
        ExportFixture::TearDown();
    }
    // Calls the appender directly on an empty string, so line ends stay as the appender writes
    // them. A LOGNORM record is 56 bytes here with its bare \n, but 57 once exportText has made
    // that \r\n.
    static std::string record(void (*append)(const QsoRecord&, std::string&), const QsoRecord& qso) {
        std::string out;
        append(qso, out);
        return out;
    }
    // The names in the working directory (hidden ones too), for leftovers.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        // The iterator gives names in no fixed order, so they are sorted before tests compare them
        // with a literal list.
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // scratch_ belongs to the base class and is therefore constructed before this reference binds
    // to its path.
    const std::string& dir_ = scratch_.path;
};

// Several band numbers share one text (80 and 75, 17 and 18, 12 and 13). An unknown band must give
// an empty string and not a null pointer, which EXPECT_STREQ tells apart.
TEST_F(ExportTest, BandTextTable) {
    const struct {
        int band;
        const char* text;
    } cases[] = {{160, "1.8"}, {80, "3.5"}, {75, "3.5"}, {40, "7"},  {30, "10"}, {20, "14"}, {17, "18"},
                 {18, "18"},   {15, "21"},  {12, "24"},  {13, "24"}, {10, "28"}, {6, "50"},  {2, "144"},
                 {70, "432"},  {23, ""},    {0, ""},     {-1, ""}};
    for (const auto& c : cases) EXPECT_STREQ(bandText(c.band), c.text) << c.band;
}

// Bytes per field: date and time 12 with their spaces, call 11, sent 14, received 14, band 3, gap
// 2, multiplier 7, space 1, points 6, space 1, then \r\n. That is 73 bytes; a dupe's line has DUPE
// before the line end and takes 77.
TEST_F(ExportTest, AsciiRecords) {
    const struct {
        QsoRecord qso;
        std::string line;
    } cases[] = {
        {multiplierQso(), std::string("140592 0705 ") + "OH2ABC     " + "599 123 KALLE " + "579 091 " + "ÄÖ"_cp +
                              "    " + " 80" + "  " + "    091" + " " + "     2" + " " + "\r\n"},
        {dupeQso(), std::string("140592 0000 ") + "OH3XYZ     " + "599           " + "    WDT      " + " " + " 40" +
                        "  " + "       " + " " + "     0" + " DUPE\r\n"},
        {longCallQso(), std::string("140592 2359 ") + "OH1ABCDEFG " + "559 007 " + "ÅÅ"_cp + "    " + "449 TRA X    " +
                            " " + "  2" + "  " + "       " + " " + "     1" + " " + "\r\n"},
    };
    for (const auto& c : cases) {
        // exportText walks the log, so each case becomes a log of one record. It opens no dialog,
        // and the three empty texts of the format play no part in the result.
        setLog({c.qso});
        EXPECT_EQ(exportText(ExportFormat{"", "", "", appendAsciiRecord}), c.line) << c.qso.call;
    }
}

TEST_F(ExportTest, AsciiWritesNumbersAsPlainWithoutWdtTra) {
    // With the option off, the number that stood for WDT is printed as the ordinary number 989.
    // The spaces in the search make sure it stands alone in its column.
    gRules.rows[0].extraOption = 0;
    setLog({dupeQso()});
    std::string line = exportText(ExportFormat{"", "", "", appendAsciiRecord});
    EXPECT_NE(line.find(" 989 "), std::string::npos) << line;
}

// The year is stored as years from 1900, so 126 must be written as 26. Three digits would shift
// every later column, which the 78-byte check at the end would show. OH1AA puts the year first,
// the other two formats the day.
TEST_F(ExportTest, YearIsTwoDigitsAfter1999) {
    gLog.contestYear = 126;  // 2026
    setLog({multiplierQso()});
    EXPECT_EQ(exportText(ExportFormat{"", "", "", appendAsciiRecord}).substr(0, 7), "140526 ");
    EXPECT_EQ(record(appendOh1aaRecord, multiplierQso()).substr(0, 10), "2605140705");
    EXPECT_EQ(record(appendLognormRecord, multiplierQso()).substr(0, 10), "1405260705");
    EXPECT_EQ(record(appendOh1aaRecord, multiplierQso()).size(), 78u);
}

// A time past midnight from a damaged file keeps the fixed widths.
TEST_F(ExportTest, DamagedTimeKeepsRecordWidths) {
    QsoRecord q = multiplierQso();
    // The hours are cut to their last two digits: 1092 gives 92, so the time reads 9215. In the
    // OH1AA result 9205149215 the first 92 is the year and the second the hour.
    q.time = 65535;  // 1092 h 15 min
    EXPECT_EQ(record(appendOh1aaRecord, q).substr(0, 10), "9205149215");
    EXPECT_EQ(record(appendOh1aaRecord, q).size(), 78u);
    EXPECT_EQ(record(appendLognormRecord, q).size(), 56u);
    EXPECT_EQ(record(appendAsciiRecord, q).substr(0, 12), "140592 9215 ");
}

// Fixed fields without a line end: date and time 10, call 10, blanks 2, reports 6, band 7, mode 4
// and the tail 39, together 78 bytes. A report of 0 is written as three blanks.
TEST_F(ExportTest, Oh1aaRecords) {
    const std::string tail = std::string(38, ' ') + "0";
    EXPECT_EQ(record(appendOh1aaRecord, multiplierQso()),
              std::string("9205140705") + "OH2ABC    " + "  " + "599579" + "3.5 MHz" + "CW  " + tail);
    EXPECT_EQ(record(appendOh1aaRecord, dupeQso()),
              std::string("9205140000") + "OH3XYZ    " + "  " + "599   " + "  7 MHz" + "CW  " + tail);
    EXPECT_EQ(record(appendOh1aaRecord, longCallQso()),
              std::string("9205142359") + "OH1ABCDEFG" + "  " + "559449" + "144 MHz" + "CW  " + tail);
    QsoRecord noBand = multiplierQso();
    noBand.band = 23;
    // The band field starts at byte 28, so the 13 bytes from byte 20 end at its fifth. Without a
    // frequency the number is blank but the MHz stays in place.
    EXPECT_EQ(record(appendOh1aaRecord, noBand).substr(20, 13), "  599579    M");
    gLog.contestMode = 1;
    QsoRecord ssb = makeQso(600, "OH5S", 59, 1, "", 57, 2, "", 20, 0);
    EXPECT_EQ(record(appendOh1aaRecord, ssb),
              std::string("9205141000") + "OH5S      " + "  " + "59 57 " + " 14 MHz" + "SSB " + tail);
    // The mode is still SSB here, so the CW contacts are written with it too; their length must
    // not depend on the mode or the report.
    for (const QsoRecord& q : {multiplierQso(), dupeQso(), longCallQso(), noBand, ssb})
        EXPECT_EQ(record(appendOh1aaRecord, q).size(), 78u) << q.call;
}

// Date and time 10, call 11, reports 6, band 3, mode 4 and the tail 22 make 56 bytes. Unlike in
// OH1AA, the band is aligned left and has no unit.
TEST_F(ExportTest, LognormRecords) {
    const std::string tail = "_....................\n";
    EXPECT_EQ(record(appendLognormRecord, multiplierQso()),
              std::string("1405920705") + "OH2ABC     " + "599579" + "3.5" + "CW  " + tail);
    EXPECT_EQ(record(appendLognormRecord, dupeQso()),
              std::string("1405920000") + "OH3XYZ     " + "599   " + "7  " + "CW  " + tail);
    EXPECT_EQ(record(appendLognormRecord, longCallQso()),
              std::string("1405922359") + "OH1ABCDEFG " + "559449" + "144" + "CW  " + tail);
    QsoRecord noBand = multiplierQso();
    noBand.band = 23;
    EXPECT_EQ(record(appendLognormRecord, noBand),
              std::string("1405920705") + "OH2ABC     " + "599579" + "   " + "CW  " + tail);
    gLog.contestMode = 1;
    EXPECT_EQ(record(appendLognormRecord, makeQso(600, "OH5S", 59, 1, "", 57, 2, "", 20, 0)),
              std::string("1405921000") + "OH5S       " + "59 57 " + "14 " + "SSB " + tail);
    setLog({multiplierQso(), dupeQso()});
    std::string file = exportText(ExportFormat{"", "", "", appendLognormRecord});
    // Two records of 56 bytes, each one byte longer because \n becomes \r\n. The line ends
    // therefore lie at 57 - 2 = 55 and 114 - 2 = 112.
    ASSERT_EQ(file.size(), 2u * 57);
    EXPECT_EQ(file.substr(55, 2), "\r\n");
    EXPECT_EQ(file.substr(112, 2), "\r\n");
}

// The file dialog of each export: its title, prompt and default extension,
// and the file it writes from every contact in log order (the waiting row
// left out).
TEST_F(ExportTest, ExportsThroughTheDialogWriteTheWholeLog) {
    // Size 0 skips the length check: ASCII lines differ in length because of DUPE. OH1AA has no
    // line ends to convert, so it stays at 78 bytes a record.
    const struct {
        bool (*run)();
        void (*append)(const QsoRecord&, std::string&);
        const char* title;
        const char* prompt;
        const char* file;
        size_t size;
    } cases[] = {
        {exportAscii, appendAsciiRecord, "Talleta ASCIIna", "DOS-tiedoston nimi:", "KISA.TXT", 0},
        {exportOh1aa, appendOh1aaRecord, "Talleta OH1AA-muodossa", "OH1AA-tiedoston nimi:", "KISA.LOG", 3 * 78},
        {exportLognorm, appendLognormRecord, "Talleta LOGNORM-muodossa", "LOGNORM-tiedoston nimi:", "KISA.LOG", 3 * 57},
    };
    for (const auto& c : cases) {
        setLog({multiplierQso(), dupeQso(), longCallQso()}, true);
        // Text seen in an earlier round would otherwise satisfy the title and prompt checks of
        // this one.
        dialogProbeScreens().clear();
        // The export reads its keys while it runs and returns only when done, so the whole answer
        // is queued beforehand.
        typeText("KISA");
        queueTestKeys({KEY_ENTER});
        EXPECT_TRUE(c.run()) << c.title;
        EXPECT_TRUE(dialogProbeSawText(c.title)) << c.title;
        EXPECT_TRUE(dialogProbeSawText(c.prompt)) << c.title;
        EXPECT_FALSE(dialogProbeSawError()) << c.title;
        std::string expected = record(c.append, multiplierQso()) + record(c.append, dupeQso()) +
                               record(c.append, longCallQso());
        std::string withCrLf;
        for (char ch : expected) withCrLf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_EQ(readFile(c.file), withCrLf) << c.title;
        if (c.size) {
            EXPECT_EQ(readFile(c.file).size(), c.size) << c.title;
        }
        EXPECT_EQ(gLog.count, 4) << "the waiting row stays in the log";
    }
    // Two files for three exports: OH1AA and LOGNORM share the default extension, and the later
    // one replaced KISA.LOG.
    EXPECT_EQ(entries(), (std::vector<std::string>{"KISA.LOG", "KISA.TXT"}));
}

TEST_F(ExportTest, TypedExtensionIsKeptAndAnOldFileReplaced) {
    { std::ofstream("OLD.DAT") << "old contents that are longer than the export"; }
    setLog({multiplierQso()});
    typeText("old.dat");  // found whatever its case
    queueTestKeys({KEY_ENTER});
    EXPECT_TRUE(exportOh1aa());
    // No \r\n conversion is needed in the expected text, because an OH1AA record holds no \n.
    EXPECT_EQ(readFile("OLD.DAT"), record(appendOh1aaRecord, multiplierQso()));
    EXPECT_EQ(entries(), (std::vector<std::string>{"OLD.DAT"}));
}

// An empty log is a success, not an error. The list of names at the end shows that the files were
// really created.
TEST_F(ExportTest, EmptyLogGivesEmptyFiles) {
    setLog({}, true);  // only the row waiting for the first contact
    for (bool (*run)() : {exportAscii, exportOh1aa, exportLognorm}) {
        typeText("TYHJA");
        queueTestKeys({KEY_ENTER});
        EXPECT_TRUE(run());
    }
    EXPECT_EQ(readFile("TYHJA.TXT"), "");
    EXPECT_EQ(readFile("TYHJA.LOG"), "");
    EXPECT_EQ(entries(), (std::vector<std::string>{"TYHJA.LOG", "TYHJA.TXT"}));
}

// A cancelled export returns false just as a failed one does; only the missing error message tells
// them apart.
TEST_F(ExportTest, EscWritesNothing) {
    setLog({multiplierQso()});
    typeText("KISA");
    queueTestKeys({KEY_ESC});
    EXPECT_FALSE(exportAscii());
    EXPECT_TRUE(entries().empty());
    EXPECT_FALSE(dialogProbeSawError());
}

// A disk that fills during the export: the message, and the file that was
// there keeps its bytes (no partial file, no temporary file left behind).
TEST_F(ExportTest, WriteFailureKeepsTheOldFile) {
    { std::ofstream("KISA.LOG") << "earlier export"; }
    setLog({multiplierQso(), dupeQso()});
    // Two LOGNORM records take 114 bytes, so the fault strikes inside the second one, after the
    // first 57 bytes were accepted.
    setWriteFaultAfterBytes(100);
    typeText("KISA");
    // The second Enter answers the error message; the successful exports queue just one.
    queueTestKeys({KEY_ENTER, KEY_ENTER});
    EXPECT_FALSE(exportLognorm());
    EXPECT_TRUE(dialogProbeSawError("Tiedoston kirjoittaminen ei onnistunut\ntäydellisesti!"_cp));
    EXPECT_EQ(readFile("KISA.LOG"), "earlier export");
    EXPECT_EQ(entries(), (std::vector<std::string>{"KISA.LOG"}));
}

TEST_F(ExportTest, NamesThatCannotBeCreated) {
    std::filesystem::create_directory("HAKEMISTO.TXT");
    setLog({multiplierQso()});
    // With the default extension the first name meets the directory made above, the second lies in
    // a directory that does not exist, and the third is empty. All three must fail at creation,
    // with another message than a failed write.
    for (const char* name : {"HAKEMISTO", "EIOLE/KISA", ""}) {
        dialogProbeScreens().clear();
        typeText(name);
        queueTestKeys({KEY_ENTER, KEY_ENTER});
        EXPECT_FALSE(exportAscii()) << name;
        EXPECT_TRUE(dialogProbeSawError("Tiedoston luominen ei onnistu!")) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory("HAKEMISTO.TXT"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"HAKEMISTO.TXT"}));
}

}  // namespace
