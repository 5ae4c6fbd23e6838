// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text log and summary, byte for byte on a small log: the title
// block, header, contact lines, period lines, subtotals and totals in both
// rule styles, page counts, the summary sheet; output failures; the printer
// back ends (a raw file under /dev/, a fake lp on PATH) and the file dialog.
#include "app/main_menu.h"
#include "scratch_directory.h"
#include "print/print_test_support.h"
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
#include "platform/key_codes.h"
#include "print/text_report.h"
#include "rules/scoring.h"
#include "ui/dialog_probe.h"

using namespace std::string_literals;

namespace {
using print_test::readFile;

// The fixed reports 599 and 579 and the groups KALLE and PEKKA are the ones spelled out in LINE_A
// to LINE_C, so changing them here means changing those lines too. Time is in minutes from
// midnight.
QsoRecord makeQso(int time, const char* call, int numberSent, int numberRcvd, int band, int flags) {
    return print_test::makeContact(time, call, 599, numberSent, "KALLE", 579, numberRcvd, "PEKKA", band, flags);
}


// Only CR LF ends a line. Text that ends in CR LF gives no empty last entry, while a tail without
// one is kept as it is. A form feed is no separator: it stays at the front of the next page's
// first line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find("\r\n", from);
        if (end == std::string::npos) {
            lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// These are the contacts of smallLog as printed with leading zeros on and '|' as the bar. Time 7 *
// 60 + 5 = 425 becomes 0705, number 1 becomes 001, and the low bits of the flags give the points.
// In LINE_B the mark 'x' comes out as a capital X. The dupe in LINE_C shows 0 points and the word
// DUPE after the last bar.
const char* const LINE_A = "|0705|OH2ABC    ||599|001|KALLE||579|012|PEKKA| || 80||      | 2|";
const char* const LINE_B = "|0710|OH3XYZ    ||599|002|KALLE||579|034|PEKKA|X|| 80||      | 3|";
const char* const LINE_C = "|0805|OH6QQ     ||599|003|KALLE||579|056|PEKKA| || 80||      | 0|DUPE";

class TextReportTest : public ::testing::Test {
protected:
    // The model, settings, print state and menus are globals shared by the tests, so they are
    // reset first and the values the expected lines depend on are set afterwards. In the other
    // order the resets would undo them.
    void SetUp() override {
        resetLog(200);
        resetRules();
        resetSettings();
        resetScoring();
        resetPrint();
        resetMenus();
        dialogProbeStart();
        ContestRules rules = newContestRules();
        std::snprintf(rules.name, sizeof rules.name, "Testikilpailu");
        rules.startHourOdd = 0;
        rules.periodMinutes = 60;
        rules.periodCount = 2;
        rules.numberType = 0;
        rules.messageContent = 3;  // number and group
        rules.extraOption = 0;
        rules.band2 = 0;
        gRules.rows[0] = rules;
        gRules.selectedContest = 0;
        std::snprintf(gUserInfo.ownCall, sizeof gUserInfo.ownCall, "OH1XX");
        gSettings.leadingZeros = 1;
        gSettings.fileBarChar = '|';
        gSettings.topMargin = 0;
        gSettings.bottomMargin = 0;
        gSettings.printHeaderLine = 1;
        gSettings.printSubtotals = 1;
        gSettings.printPeriodLines = 1;
        gSettings.printPointsAndDupes = 1;
        gSettings.formFeedByCode = 1;
        gSettings.formFeedAfterPrint = 0;
        gSettings.printerType = 0;
        // The three terms taken off are the title block (3 lines), the subtotal (2) and the header
        // (3). Three lines a page is small enough for the three contacts of smallLog to spill onto
        // a second page.
        gSettings.pageLength = 11;  // L = 11 - 3 - 2 - 3 = 3
        gLog.contestDay = 14;
        gLog.contestMonth = 5;
        gLog.contestYear = 126;  // 2026
        gLog.contestMode = 0;
        // The text is copied, not the pointer, because a later setenv may invalidate what getenv
        // returned.
        savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // A printer queue set in the developer's own environment would otherwise reach the
        // arguments that the lp tests compare.
        unsetenv("KARVELO_PRINTER1");
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        unsetenv("KARVELO_PRINTER1");
        // The hook is a global, so one left set could take over a later test's report.
        gPrintHooks.postScriptReport = nullptr;
        dialogProbeStop();
    }
    // Three contacts: two in one period, the third in the next, a dupe.
    void smallLog() {
        // Points are 2, 3 and 0 for the dupe, which makes the 5 seen in the totals. With 60-minute
        // periods the first two contacts fall in the hour from 7 and the third in the hour from 8,
        // so one period line separates them.
        recordAt(0) = makeQso(7 * 60 + 5, "OH2ABC", 1, 12, 80, FLAG_COUNTED | 2);
        recordAt(1) = makeQso(7 * 60 + 10, "OH3XYZ", 2, 34, 80, FLAG_COUNTED | 3);
        recordAt(1).mark = 'x';
        recordAt(2) = makeQso(8 * 60 + 5, "OH6QQ", 3, 56, 80, FLAG_DUPE);
        gLog.count = 3;
    }
    // The contacts share one time, so no change of period occurs between them and the page count
    // depends on n and the settings alone.
    void setLogSize(int n, int time = 7 * 60) {
        for (int i = 0; i < n; ++i) recordAt(i) = makeQso(time, "OH2ABC", i + 1, 1, 80, FLAG_COUNTED | 1);
        gLog.count = n;
    }
    // Runs a job into a file and gives its bytes.
    std::string printToFile(int what) {
        std::FILE* f = std::fopen("out.txt", "wb");
        EXPECT_NE(f, nullptr);
        // False with an open stream prints into that stream; the printer tests pass true and no
        // stream. The job leaves the stream open, so the caller closes it.
        ok_ = printReport(what, PrintDestination{false, f});
        // Closing comes before reading, since bytes still in the stream's buffer would be missing
        // from the file.
        std::fclose(f);
        return readFile("out.txt");
    }
    // A fake lp that writes its arguments one per line and its input to files.
    void fakeLp(int exitCode) {
        std::filesystem::create_directory("bin");
        std::ofstream script("bin/lp");
        // The quoted "$@" keeps an argument with spaces on one line, so the test can tell one
        // argument from several. The redirection on the loop creates lp-args even when there are
        // no arguments, and cat reads the input to its end so that the writing side does not meet
        // a closed pipe.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << dir_ << "/lp-args\ncat > " << dir_
               << "/lp-input\nexit " << exitCode << "\n";
        // The script must be closed before it is run: its text has to be on disk, and Linux
        // refuses to execute a file that is still open for writing.
        script.close();
        chmod("bin/lp", 0755);
        // The scratch bin goes first so that this lp is found before a real one. The old path
        // stays behind it because the script itself needs cat.
        setenv("PATH", (dir_ + "/bin:" + savedPath_).c_str(), 1);
    }
    // Tests mix relative names such as bin/lp with absolute ones under dir_, and both must mean
    // the same place, so they rely on the scratch directory being the current one. It is declared
    // before dir_, which refers to its path.
    ScratchDirectory scratch_;
    const std::string& dir_ = scratch_.path;
    std::string savedPath_;
    // Result of the latest printToFile call, which itself returns the bytes.
    bool ok_ = false;
};

TEST_F(TextReportTest, LinesPerPageFromTheSettings) {
    const struct {
        int pageLength, top, bottom, header, subtotals, lines;
    } cases[] = {
        {72, 1, 1, 1, 1, 62}, {72, 1, 1, 0, 0, 67}, {72, 0, 0, 1, 0, 66}, {66, 3, 3, 0, 1, 55}, {8, 1, 1, 1, 1, -2},
    };
    // The title block costs 3 lines, the header 3 and the subtotal 2, besides the margins. So 72 -
    // 1 - 1 - 3 - 3 - 2 = 62, and without header and subtotal 72 - 1 - 1 - 3 = 67. The result is
    // not clamped: 8 - 2 - 8 gives -2, and turning that down is left to the print job.
    for (const auto& c : cases) {
        gSettings.pageLength = static_cast<int16_t>(c.pageLength);
        gSettings.topMargin = static_cast<int16_t>(c.top);
        gSettings.bottomMargin = static_cast<int16_t>(c.bottom);
        gSettings.printHeaderLine = static_cast<int16_t>(c.header);
        gSettings.printSubtotals = static_cast<int16_t>(c.subtotals);
        EXPECT_EQ(logLinesPerPage(), c.lines) << c.pageLength << " " << c.top << " " << c.header;
    }
}

TEST_F(TextReportTest, PageCounts) {
    // Without period lines the count is contacts divided by lines, rounded up: 121 / 60 gives 3
    // pages and 120 exactly 2, with no empty third page. An empty log still takes one page.
    gSettings.printPeriodLines = 0;
    setLogSize(121);
    EXPECT_EQ(logPageCount(60), 3);
    setLogSize(120);
    EXPECT_EQ(logPageCount(60), 2);
    setLogSize(0);
    EXPECT_EQ(logPageCount(60), 1);

    // Room for periodCount - 1 period lines even when none are printed.
    gSettings.printPeriodLines = 1;
    // The two periods reserve one line, so 120 + 1 = 121 lines need a third page. With a single
    // period nothing is reserved and 120 lines fit on 2 pages again.
    setLogSize(120);
    EXPECT_EQ(logPageCount(60), 3);
    gRules.rows[0].periodCount = 1;
    EXPECT_EQ(logPageCount(60), 2);

    // Out of time order: a period line at every change; all contacts still fit.
    gRules.rows[0].periodCount = 2;
    for (int i = 0; i < 10; ++i) recordAt(i) = makeQso(i % 2 ? 8 * 60 : 7 * 60, "OH2ABC", i, 1, 80, 1);
    gLog.count = 10;
    // Two contacts and a period line per page (none at a page top): 5 pages,
    // where the count from the periods alone, (10 + 1) / 3, would give 4.
    EXPECT_EQ(logPageCount(3), 5);
}

TEST_F(TextReportTest, TheJobCountsThePagesItPrinted) {
    const int contactCounts[] = {0, 3, 200};
    const int kinds[] = {PRINT_LOG, PRINT_SUMMARY, PRINT_BOTH};
    for (int contacts : contactCounts) {
        for (int what : kinds) {
            setLogSize(contacts);
            // The count is taken before printing because it is the total announced in the titles;
            // the job must then start exactly that many pages, plus one for a summary.
            int logPages = logPageCount(logLinesPerPage());
            std::string out = printToFile(what);
            int expected = ((what & PRINT_LOG) ? logPages : 0) + ((what & PRINT_SUMMARY) ? 1 : 0);
            EXPECT_EQ(gPrint.pagesStarted, expected) << contacts << " " << what;
            // Every log page has its title line "Sivu n/m".
            int titles = 0;
            for (size_t at = out.find("Sivu "); at != std::string::npos; at = out.find("Sivu ", at + 1)) ++titles;
            EXPECT_EQ(titles, (what & PRINT_LOG) ? logPages : 0) << contacts << " " << what;
        }
    }
    // The loop compares the job with logPageCount's own figure, so this checks that several pages
    // really were printed. The last job has 200 contacts and both parts: 201 lines at 3 a page
    // make 67 log pages, and the summary makes 68.
    EXPECT_GT(gPrint.pagesStarted, 3);
}

// Page 1 holds LINE_A, LINE_B and the period line, which fills its 3 lines, then a subtotal of 2 +
// 3 = 5. Page 2 holds LINE_C and the final total under a double rule. Three contacts and one
// period line at 3 a page give the "/2" in the titles.
TEST_F(TextReportTest, PlainLogPagesByteForByte) {
    smallLog();
    std::string out = printToFile(PRINT_LOG);
    EXPECT_TRUE(ok_);
    // The name is padded to 36 columns: 13 letters and 23 spaces. Text with Finnish letters goes
    // through _cp because the output is in code page 437, where each such letter is one byte.
    const std::string title = "Kilpailu: " + std::string("Testikilpailu") + repeat(' ', 23) + " " +
                              "Päivämäärä: 14.05.26"_cp;
    const std::string header1 = "+----+----------++-- Annettu --++--- Saatu ---+-++---++------+--+";
    const std::string header2 = "|Aika|Kutsu     ||RST|Num|"s + "Ryhmä"_cp + "||RST|Num|" + "Ryhmä"_cp + "|I||Bnd||Multip|P.|";
    const std::string header3 = "+----+----------++---+---+-----++---+---+-----+-++---++------+--+";
    auto callLine = [](int page) {
        return "Kutsu: OH1XX          Mode: CW                                       Sivu " + std::to_string(page) + "/2";
    };
    std::string expected;
    for (const std::string& l : {title, callLine(1), std::string(), header1, header2, header3, std::string(LINE_A),
                                 std::string(LINE_B), repeat('-', 65), repeat(' ', 60) + "-----",
                                 repeat(' ', 63) + "5"})
        expected += l + "\r\n";
    // The form feed stands between the pages only. With formFeedAfterPrint off, nothing follows
    // the last total.
    expected += "\f";
    for (const std::string& l : {title, callLine(2), std::string(), header1, header2, header3, std::string(LINE_C),
                                 repeat(' ', 60) + "=====", repeat(' ', 63) + "5"})
        expected += l + "\r\n";
    EXPECT_EQ(out, expected);
}

TEST_F(TextReportTest, BoxDrawingStyleUsesCodePage437Rules) {
    smallLog();
    // 179 is 0xB3, the vertical line of code page 437. Setting it as the bar also changes the
    // rules and corners to box characters, not just the column bars.
    gSettings.fileBarChar = 179;
    std::vector<std::string> lines = splitLines(printToFile(PRINT_LOG));
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[3], "┌────┬──────────┐┌── Annettu ──┐┌─── Saatu ───┬─┐┌───┐┌──────┬──┐"_cp);
    EXPECT_EQ(lines[4], "│Aika│Kutsu     ││RST│Num│Ryhmä││RST│Num│Ryhmä│I││Bnd││Multip│P.│"_cp);
    EXPECT_EQ(lines[5], "├────┼──────────┤├───┼───┼─────┤├───┼───┼─────┼─┤├───┤├──────┼──┤"_cp);
    std::string a = LINE_A;
    for (char& c : a)
        if (c == '|') c = '\xB3';
    EXPECT_EQ(lines[6], a);
    EXPECT_EQ(lines[8], repeat('\xC4', 65));
    EXPECT_EQ(lines[9], repeat(' ', 60) + repeat('\xC4', 5));
    // The final total is the last line, so its double rule is the one before it.
    EXPECT_EQ(lines[lines.size() - 2], repeat(' ', 60) + repeat('\xCD', 5));
}

TEST_F(TextReportTest, HeaderTitlesFollowTheContest) {
    const struct {
        int mode, messageContent, extraOption;
        const char* line;
    } cases[] = {
        {1, 1, 0, "|Aika|Kutsu     ||RS |Num|     ||RS |Num|     |I||Bnd|"},
        {0, 0, 1, "|Aika|Kutsu     ||RST|   |K-Num||RST|   |K-Num|I||Bnd|"},
        {0, 0, 0, "|Aika|Kutsu     ||RST|   |     ||RST|   |     |I||Bnd|"},
    };
    // This drops the Multip and P. columns, so the expected lines end after Bnd. The log is left
    // empty, as the header is printed even without contacts.
    gSettings.printPointsAndDupes = 0;
    for (const auto& c : cases) {
        gLog.contestMode = static_cast<int16_t>(c.mode);
        gRules.rows[0].messageContent = static_cast<int16_t>(c.messageContent);
        gRules.rows[0].extraOption = static_cast<int16_t>(c.extraOption);
        std::vector<std::string> lines = splitLines(printToFile(PRINT_LOG));
        ASSERT_GT(lines.size(), 4u);
        EXPECT_EQ(lines[4], c.line);
    }
}

TEST_F(TextReportTest, DamagedTimeKeepsTheLineWidth) {
    smallLog();
    recordAt(0).time = 65535;  // 1092:15 read from a damaged file
    std::vector<std::string> lines = splitLines(printToFile(PRINT_LOG));
    ASSERT_GT(lines.size(), 6u);
    // 65535 minutes are 1092 hours and 15 minutes. Just the last two digits of the hour are
    // printed, giving 9215, and the rest of the line stays in its columns.
    EXPECT_EQ(lines[6], "|9215" + std::string(LINE_A).substr(5));
}

TEST_F(TextReportTest, EmptyLogPrintsOnePageWithAZeroTotal) {
    gSettings.printSubtotals = 0;
    gSettings.formFeedByCode = 0;
    gSettings.formFeedAfterPrint = 1;
    gSettings.bottomMargin = 2;
    gSettings.pageLength = 13;  // L = 13 - 3 - 2 - 3 = 5
    std::vector<std::string> lines = splitLines(printToFile(PRINT_LOG));
    // Title 3, header 3, total 2, then 2 + 5 - 2 empty lines to the page end.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_NE(lines[1].find("Sivu 1/1"), std::string::npos);
    EXPECT_EQ(lines[7], repeat(' ', 63) + "0");
    for (size_t i = 8; i < lines.size(); ++i) EXPECT_EQ(lines[i], "") << i;
}

TEST_F(TextReportTest, SummarySheet) {
    smallLog();
    gRules.rows[0].band2 = 2;
    gRules.rows[0].pointsPerMult = 10;
    gRules.rows[0].scoreFormula = 0;
    // The fourth value is the multipliers and the fifth the points, the reverse of the order on
    // the sheet, where this row ends in 3 and then 5. The entry with band 0 prints no row.
    gScoring.bands[0] = BandTally{80, 2, 1, 5, 3};
    gScoring.bands[1] = BandTally{2, 1, 0, 7, 4};
    gScoring.bands[2] = BandTally{0, 0, 0, 0, 0};
    // The totals are printed as given, not summed from the rows: the sheet shows 9 multipliers
    // although the bands hold 5 and 7. Formula 0 adds points and weighted multipliers, 7 + 9 * 10
    // = 97.
    gScoring.totals = ScoreTotals{3, 1, 9, 7, 97};
    std::snprintf(gUserInfo.contestClass, sizeof gUserInfo.contestClass, "A");
    std::snprintf(gUserInfo.operatorName, sizeof gUserInfo.operatorName, "%s", "Pekka Mäki"_cp);
    std::snprintf(gUserInfo.transmitter, sizeof gUserInfo.transmitter, "FT-1000");
    gUserInfo.powerWatts = 100;
    gSettings.formFeedAfterPrint = 1;
    std::string out = printToFile(PRINT_SUMMARY);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\f');
    // The closing form feed is cut off first, as it would otherwise count as one more line.
    std::vector<std::string> lines = splitLines(out.substr(0, out.size() - 1));
    ASSERT_EQ(lines.size(), 18u + 4 + 3 + 27);
    EXPECT_EQ(lines[3], "  Kilpailu: Testikilpailu" + repeat(' ', 25) + "Mode: CW");
    EXPECT_EQ(lines[4], "Päivämäärä: 14.05.26"_cp);
    EXPECT_EQ(lines[7], "   Kutsu: OH1XX" + repeat(' ', 17) + "Luokka: A");
    EXPECT_EQ(lines[9], "    Nimi: "s + "Pekka Mäki"_cp);
    EXPECT_EQ(lines[16], "|       | Netto | Dupe  |           |           |");
    EXPECT_EQ(lines[17], "| Bandi |  QSO  |  QSO  | QSO pist. | Kertoimet |");
    EXPECT_EQ(lines[18], "+=======+=======+=======+===========+===========+");
    EXPECT_EQ(lines[19], "|    80 |     2 |     1 |         3 |         5 |");
    EXPECT_EQ(lines[20], "+-------+-------+-------+-----------+-----------+");
    EXPECT_EQ(lines[21], "|     2 |     1 |     0 |         4 |         7 |");
    EXPECT_EQ(lines[22], "+=======+=======+=======+===========+===========+");
    EXPECT_EQ(lines[23], "|  YHT: |     3 |     1 |         7 |         9 |");
    EXPECT_EQ(lines[24], "+-------+-------+-------+-----------+-----------+");
    EXPECT_EQ(lines[27], repeat(' ', 28) + "|      7| + |     90| = |     97|");
    EXPECT_EQ(lines[34], "     Lähetin: FT-1000"_cp + repeat(' ', 27) + "Teho: 100 W");
    EXPECT_EQ(lines[45], "     \"This is to certify that I have operated within the limitations");
    EXPECT_EQ(lines[47], "      of this contest.\"");
    EXPECT_EQ(lines[51], "                                  Allekirjoitus: ____________________");
}

TEST_F(TextReportTest, SummaryBoxStyleAndOneBand) {
    gSettings.fileBarChar = 179;
    gScoring.totals = ScoreTotals{3, 1, 9, 7, 63};
    // Formula 1 multiplies instead of adding, so the boxes read 7 * 9 = 63. No band tallies are
    // set here, and the total row follows the heading rule directly.
    gRules.rows[0].scoreFormula = 1;
    gRules.rows[0].pointsPerMult = 1;
    std::vector<std::string> lines = splitLines(printToFile(PRINT_SUMMARY));
    ASSERT_GT(lines.size(), 25u);
    EXPECT_EQ(lines[17], "│       │  QSO  │  QSO  │ QSO pist. │ Kertoimet │"_cp);
    EXPECT_EQ(lines[18], "╞═══════╪═══════╪═══════╪═══════════╪═══════════╡"_cp);
    EXPECT_EQ(lines[19], "│  YHT: │     3 │     1 │         7 │         9 │"_cp);
    EXPECT_EQ(lines[20], "└───────┴───────┴───────┴───────────┴───────────┘"_cp);
    EXPECT_EQ(lines[22], "                            ┌───────┐   ┌───────┐   ╔═══════╗"_cp);
    EXPECT_EQ(lines[23], "                            │      7│ * │      9│ = ║     63║"_cp);
    EXPECT_EQ(lines[24], "                            └───────┘   └───────┘   ╚═══════╝"_cp);
}

TEST_F(TextReportTest, LogAndSummaryEjectTheLastLogPageFirst) {
    smallLog();
    gSettings.formFeedByCode = 0;
    gSettings.printSubtotals = 0;
    gSettings.pageLength = 18;  // L = 18 - 3 - 3 = 12
    std::vector<std::string> lines = splitLines(printToFile(PRINT_BOTH));
    // Title 3 + header 3 + 3 contacts + period line + total 2, then 12 - 6 empty.
    ASSERT_GT(lines.size(), 22u);
    EXPECT_EQ(lines[11], repeat(' ', 63) + "5");
    for (int i = 12; i < 18; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[21].rfind("  Kilpailu: ", 0), 0u);
}

TEST_F(TextReportTest, WriteFailureAbandonsTheJobAndSaysSo) {
    smallLog();
    // The file is created first because mode "rb" opens only an existing one.
    std::FILE* f = std::fopen("ro.txt", "w");
    std::fclose(f);
    f = std::fopen("ro.txt", "rb");  // a write to it fails
    // The key that closes the error box has to be waiting before the call, since the box is shown
    // inside printReport.
    queueTestKeys({KEY_ENTER});
    EXPECT_FALSE(printReport(PRINT_BOTH, PrintDestination{false, f}));
    std::fclose(f);
    EXPECT_TRUE(dialogProbeSawError("Tulostus ei onnistunut täydellisesti!"_cp));
}

TEST_F(TextReportTest, TooShortPageIsRefused) {
    smallLog();
    // With no margins this leaves 8 - 3 - 3 - 2 = 0 lines for contacts. The job is refused before
    // anything is written, so the file stays empty.
    gSettings.pageLength = 8;
    queueTestKeys({KEY_ENTER});
    std::string out = printToFile(PRINT_LOG);
    EXPECT_FALSE(ok_);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(dialogProbeSawError());
}

TEST_F(TextReportTest, PostScriptHookTakesOverTheJob) {
    // The lambda has no captures, so it can reach a static but not an ordinary local. The value is
    // cleared separately because a static keeps it when the test is run again in the same process.
    static int calledWith;
    calledWith = 0;
    gPrintHooks.postScriptReport = [](int what) {
        calledWith = what;
        // printOut takes a printf format, so the doubled percent sign comes out as one. The line
        // feed is passed on without becoming CR LF.
        printOut("%%!PS\n");
    };
    gSettings.printerType = 1;
    EXPECT_EQ(printToFile(PRINT_BOTH), "%!PS\n");
    EXPECT_EQ(calledWith, PRINT_BOTH);
}

TEST_F(TextReportTest, LpGetsTheQueueAsOneArgumentAndUtf8Text) {
    smallLog();
    fakeLp(0);
    gSettings.printerPort = 0;
    // The printer has its own bar setting; fileBarChar is still '|' here and must not show up in
    // what lp receives.
    gSettings.printBarChar = 179;
    // The name holds a space and a semicolon on purpose. It must arrive whole after -d; a shell
    // reading it would run the second half and leave a file named pwned in the current directory.
    setenv("KARVELO_PRINTER1", "office; touch pwned", 1);
    EXPECT_TRUE(printReport(PRINT_LOG, PrintDestination{true, nullptr}));
    EXPECT_EQ(readFile(dir_ + "/lp-args"), "-d\noffice; touch pwned\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    std::string input = readFile(dir_ + "/lp-input");
    EXPECT_EQ(input.rfind("Kilpailu: Testikilpailu", 0), 0u);
    EXPECT_NE(input.find("Päivämäärä: 14.05.26"), std::string::npos);  // UTF-8
    EXPECT_NE(input.find("│0705│OH2ABC"), std::string::npos);
    EXPECT_NE(input.find('\f'), std::string::npos);  // form feeds kept
    EXPECT_FALSE(dialogProbeSawError());
}

TEST_F(TextReportTest, LpDefaultDestinationAndFailure) {
    smallLog();
    // The fake lp takes the whole text but exits with 1, so this checks that the exit status alone
    // makes the job fail. With no queue named, lp gets no arguments.
    fakeLp(1);
    queueTestKeys({KEY_ENTER});
    EXPECT_FALSE(printReport(PRINT_SUMMARY, PrintDestination{true, nullptr}));
    EXPECT_EQ(readFile(dir_ + "/lp-args"), "");
    EXPECT_TRUE(dialogProbeSawError("Tulostus ei onnistunut täydellisesti!"_cp));
}

TEST_F(TextReportTest, PrinterNotReadyAsksUntilEsc) {
    smallLog();
    setenv("PATH", (dir_ + "/nothing").c_str(), 1);  // no lp to be found
    // ENTER tries again and ESC gives up, so the box appears exactly twice.
    queueTestKeys({KEY_ENTER, KEY_ESC});
    EXPECT_FALSE(printReport(PRINT_LOG, PrintDestination{true, nullptr}));
    EXPECT_TRUE(dialogProbeSawError("Laita kirjoitin valmiustilaan\nja paina ENTER (ESC lopettaa)"));
    int boxes = 0;
    for (const std::string& s : dialogProbeScreens()) boxes += s.find("Laita kirjoitin") != std::string::npos;
    EXPECT_EQ(boxes, 2);
}

TEST_F(TextReportTest, RawDeviceGetsCodePage437Bytes) {
    // A path under /dev/ is written to directly instead of going through lp, and /dev/shm is a
    // place there where an ordinary user can create a file.
    if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
    smallLog();
    gSettings.printerPort = 1;
    gSettings.printBarChar = 179;
    // The process number keeps test runs going on at the same time from sharing a file.
    std::string device = "/dev/shm/karvelo-lpt2-" + std::to_string(getpid());
    std::ofstream(device).close();
    setenv("KARVELO_PRINTER2", device.c_str(), 1);
    EXPECT_TRUE(printReport(PRINT_LOG, PrintDestination{true, nullptr}));
    // TearDown clears only KARVELO_PRINTER1, so this one is removed here, and so is the file,
    // which lies outside the scratch directory.
    unsetenv("KARVELO_PRINTER2");
    std::string bytes = readFile(device);
    std::filesystem::remove(device);
    EXPECT_NE(bytes.find("Päivämäärä: 14.05.26"_cp), std::string::npos);
    // The literal is split because a hex escape takes in every hex digit after it; written as one,
    // \xB30705 would be a single number too large for a char.
    EXPECT_NE(bytes.find("\xB3" "0705\xB3"), std::string::npos);
}

TEST_F(TextReportTest, MenuPrintsIntoATxtFileOrNothingOnEsc) {
    smallLog();
    gMenus.printTarget = PRINT_TO_FILE;
    // The name is typed without an ending and the menu adds .TXT to it.
    for (char c : std::string("KISA")) queueTestKeys({static_cast<unsigned char>(c)});
    queueTestKeys({KEY_ENTER});
    EXPECT_EQ(printMenuLog(), MENU_STAY);
    std::string out = readFile("KISA.TXT");
    EXPECT_EQ(out.rfind("Kilpailu: Testikilpailu", 0), 0u);
    EXPECT_NE(out.find(LINE_A), std::string::npos);

    queueTestKeys({KEY_ESC});
    EXPECT_EQ(printMenuSummary(), MENU_STAY);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file();
    // KISA.TXT is the one file there, so leaving the dialog with ESC created nothing.
    EXPECT_EQ(files, 1);
}

}  // namespace
