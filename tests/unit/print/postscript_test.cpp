// SPDX-License-Identifier: GPL-3.0-or-later
// The PostScript log and summary: string escaping, the pitch and page breaks,
// the procedure calls written for a small log and summary, and the whole
// program rendered by Ghostscript without an error.
#include "scratch_directory.h"
#include "print/print_test_support.h"
#include <gtest/gtest.h>

#include <sys/wait.h>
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
#include "print/postscript.h"
#include "rules/scoring.h"

namespace {
using print_test::readFile;

// Times are minutes since midnight: 23 * 60 + 59 prints as 2359. The sent side is 599, 1, KALLE
// and the received side 579, 12, PEKKA. The low bits of flags carry the contact's points, so
// FLAG_COUNTED | 2 counts as 2 points.
QsoRecord makeQso(int time, const char* call, int band, int flags) {
    return print_test::makeContact(time, call, 599, 1, "KALLE", 579, 12, "PEKKA", band, flags);
}


// The lines written after the prolog (the prolog ends with its own SHF line).
std::vector<std::string> callLines(const std::string& output, const char* prolog) {
    // Without a match for the prolog the split starts at offset 0, so the prolog's own text would
    // shift the indexes the tests use. Text after the last newline still becomes a line, but a
    // final newline adds no empty one.
    std::vector<std::string> lines;
    size_t from = output.find(prolog);
    from = from == std::string::npos ? 0 : from + std::strlen(prolog);
    while (from < output.size()) {
        size_t end = output.find('\n', from);
        if (end == std::string::npos) end = output.size();
        lines.push_back(output.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// Compares whole lines, so a contact or heading text that merely contains the wanted call is not
// counted.
int countOf(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
}

// The size check comes first because s.size() - tail.size() is unsigned and would wrap for a short
// line. Callers put a space or ") " before the procedure name, so that the match covers the
// complete name.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class PostScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetLog(400);
        resetRules();
        resetSettings();
        resetScoring();
        resetPrint();
        ContestRules rules = newContestRules();
        // The _cp literals are code page 437 bytes, one per letter: ä is 0x84, which the expected
        // output shows as \204.
        std::snprintf(rules.name, sizeof rules.name, "%s", "Kevät (testi)"_cp);
        rules.startHourOdd = 0;
        // Periods of 60 minutes put 07:59 and 08:00 in different periods. The period line tests
        // depend on this.
        rules.periodMinutes = 60;
        rules.periodCount = 2;
        rules.messageContent = 3;
        rules.extraOption = 0;
        rules.band2 = 0;
        // With scoreFormula 1 the summary multiplies: 30 * 4 = 120. The two band test switches to
        // 0, which adds, and to 10 points per multiplier.
        rules.scoreFormula = 1;
        rules.pointsPerMult = 1;
        gRules.rows[0] = rules;
        gRules.selectedContest = 0;
        std::snprintf(gUserInfo.ownCall, sizeof gUserInfo.ownCall, "OH1XX");
        std::snprintf(gUserInfo.operatorName, sizeof gUserInfo.operatorName, "%s", "Väinö Ääliö (OH1XX)"_cp);
        std::snprintf(gUserInfo.remarks1, sizeof gUserInfo.remarks1, "%s", "Sää: huono :) \\ (sade"_cp);
        // Unescaped, the first parenthesis would end the PostScript string and showpage would run
        // as an operator, so this text shows whether user input stays inside its string.
        std::snprintf(gUserInfo.antennas, sizeof gUserInfo.antennas, "%s", "Dipoli ) showpage ("_cp);
        gSettings.leadingZeros = 1;
        gSettings.printSubtotals = 1;
        gSettings.printPeriodLines = 1;
        gSettings.printPointsAndDupes = 1;
        gSettings.printerType = 1;
        gLog.contestDay = 14;
        gLog.contestMonth = 5;
        gLog.contestYear = 126;  // 2026
        gLog.contestMode = 0;
    }
    // Each contact is worth 1 point, so a sum of points equals a number of contacts. All have the
    // same time, so no period changes. Call resetLog first when a loop reuses the log, as the rows
    // beyond n are left alone here.
    void setLogSize(int n) {
        for (int i = 0; i < n; ++i) recordAt(i) = makeQso(7 * 60, "OH2ABC", 80, FLAG_COUNTED | 1);
        gLog.count = n;
    }
    // Runs what into a file through the job's output layer.
    std::string printToFile(int what, const char* name = "out.ps") {
        // GoogleTest's ASSERT macros return without a value, so a helper that returns a string has
        // to use EXPECT. Binary mode keeps the newlines as written.
        std::FILE* f = std::fopen(name, "wb");
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(beginPrintJob(PrintDestination{false, f}, true));
        printPostScriptReport(what);
        // ok_ holds the result of the latest job, so a test has to look at it before it prints
        // again. The file is closed before readFile so that buffered bytes have reached it.
        ok_ = endPrintJob();
        std::fclose(f);
        return readFile(name);
    }
    ScratchDirectory scratch_;
    const std::string& dir_ = scratch_.path;
    bool ok_ = false;
};

// Bytes outside printable ASCII become three octal digits: 0x84 is 2 * 64 + 0 * 8 + 4, hence \204.
// Tab is padded to \011, since with fewer digits a digit following in the text could be read as
// part of the escape. DEL is below 0x80 but is escaped too.
TEST(PostScriptStringTest, EscapesParenthesesBackslashesAndBytesOutsideAscii) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"OH2ABC", "(OH2ABC)"},
        {"", "()"},
        {"a(b)c", "(a\\(b\\)c)"},
        {"x\\y", "(x\\\\y)"},
        {") show (", "(\\) show \\()"},
        {"\x84\x8E\x94\x99\x86\x8F", "(\\204\\216\\224\\231\\206\\217)"},
        {"\t\x7F\xFF", "(\\011\\177\\377)"},
    };
    for (const Case& c : cases) EXPECT_EQ(postScriptString(c.text), c.expected) << c.text;
}

TEST(PostScriptStringTest, StopsAtTheFieldLengthWithoutTerminator) {
    // The braces add no terminating zero, so the length argument is what ends the read after D.
    const char field[4] = {'A', 'B', 'C', 'D'};
    EXPECT_EQ(postScriptString(field, sizeof field), "(ABCD)");
}

// The definitions are matched as exact text, spacing included. FI14 is 12 point in the log prolog
// but 14 in the summary prolog, so the two sets of fonts are not interchangeable.
TEST(PostScriptPrologTest, FontsOfEachProlog) {
    struct Case {
        const char* prolog;
        const char* definition;
    } cases[] = {
        // The log page heading's italics are 12 point under both names.
        {POSTSCRIPT_LOG_PROLOG, "/FI14 /KTI findfont 12 scalefont def"},
        {POSTSCRIPT_LOG_PROLOG, "/FI12 /KTI findfont 12 scalefont def"},
        {POSTSCRIPT_LOG_PROLOG, "/FR14 /KTR findfont 14 scalefont def"},
        {POSTSCRIPT_LOG_PROLOG, "/FR12 /KTR findfont 12 scalefont def"},
        {POSTSCRIPT_LOG_PROLOG, "/FC12 /KCO findfont 12 scalefont def"},
        {POSTSCRIPT_SUMMARY_PROLOG, "/FI14 /KTI findfont 14 scalefont def"},
        {POSTSCRIPT_SUMMARY_PROLOG, "/FI12 /KTI findfont 12 scalefont def"},
        {POSTSCRIPT_SUMMARY_PROLOG, "/FR20 /KTR findfont 20 scalefont def"},
    };
    for (const Case& c : cases)
        EXPECT_NE(std::string(c.prolog).find(c.definition), std::string::npos) << c.definition;
}

// The rows fit r = contacts * pitch mod 663 for pitches 14, 13 and 12, where the largest r wins
// and lines is 663 / pitch rounded down. For 51 contacts r is 51, 0 and 612, so pitch 12 wins: a
// page filled exactly gives r 0 and loses. Breaks follow the contact indexes that are multiples of
// lines, except the last contact. For 284 these are 47, 94, 141, 188, 235 and 282, which makes 7
// pages.
TEST(PostScriptPagingTest, PitchFillsTheLastPageBestAndPagesFollowTheBreaks) {
    struct Case {
        int contacts, pitch, lines, pages;
    } cases[] = {
        {100, 13, 51, 2},  // r = 74, 637, 537
        {0, 14, 47, 1},    // all r 0: the first pitch stays
        {1, 14, 47, 1},
        {48, 13, 51, 1},   // 9, 624, 576
        {51, 12, 55, 1},
        {141, 14, 47, 3},  // breaks after 47 and 94
        {142, 14, 47, 3},  // index 141 is the last: no break after it
        {284, 14, 47, 7},  // 3976 / 663 + 1 would say 6 for the 7 pages printed
    };
    for (const Case& c : cases) {
        PostScriptPaging p = postScriptPaging(c.contacts);
        EXPECT_EQ(p.pitch, c.pitch) << c.contacts;
        EXPECT_EQ(p.linesPerPage, c.lines) << c.contacts;
        EXPECT_EQ(p.pages, c.pages) << c.contacts;
    }
}

TEST_F(PostScriptTest, LogHeadingCallsAndContactLine) {
    // Both contacts lie in the hour from 07:00, so no period line comes between them and the
    // indexes below stay fixed.
    recordAt(0) = makeQso(7 * 60 + 5, "OH2(A)", 80, FLAG_COUNTED | 2);
    recordAt(0).mark = 'x';
    recordAt(1) = makeQso(7 * 60 + 10, "OH3\\Z", 80, FLAG_DUPE);
    gLog.count = 2;
    std::string out = printToFile(PRINT_LOG);
    EXPECT_TRUE(ok_);
    ASSERT_EQ(out.compare(0, std::strlen(POSTSCRIPT_LOG_PROLOG), POSTSCRIPT_LOG_PROLOG), 0);
    EXPECT_EQ(out.find('\r'), std::string::npos);
    std::vector<std::string> lines = callLines(out, POSTSCRIPT_LOG_PROLOG);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "14 SetLinePitch");
    EXPECT_EQ(lines[1], "(Kev\\204t \\(testi\\)) PrintKilp");
    EXPECT_EQ(lines[2], "(OH1XX) PrintKutsu");
    EXPECT_EQ(lines[3], "(14.05.26) PrintPvm");
    EXPECT_EQ(lines[4], "(CW) PrintMode");
    // The page total is written ahead of the contacts, so it has to be worked out before any page
    // is printed.
    EXPECT_EQ(lines[5], "1 Pages");
    EXPECT_EQ(lines[6], "PrintSivu");
    EXPECT_EQ(lines[7], "SetMainFont");
    // Columns: time 0, call 5, report 16, number 20, group 24, 30, 34, 38,
    // mark 44, band 46, multiplier 50, points 57, DUPE 60.
    const std::string first = lines[8];
    ASSERT_TRUE(endsWith(first, ") PrintLine")) << first;
    // Columns are padded before escaping: OH2(A) counts as 6 characters and gets 5 spaces to reach
    // column 16. The two backslashes lengthen the PostScript source but not the printed text.
    EXPECT_EQ(first.substr(0, 21), "(0705 OH2\\(A\\)     59");
    EXPECT_EQ(lines[10], "(2) PrintTotal") << "points of both contacts, the dupe's 0";
    EXPECT_TRUE(endsWith(lines[9], " 0 DUPE) PrintLine")) << lines[9];
    EXPECT_NE(lines[9].find("OH3\\\\Z"), std::string::npos);
    EXPECT_EQ(lines[11], "LastPage");
}

TEST_F(PostScriptTest, ContactTextColumnsMeetTheRules) {
    recordAt(0) = makeQso(23 * 60 + 59, "OH2ABC", 80, FLAG_COUNTED | 2);
    // The mark is stored in lower case and printed as X in column 44.
    recordAt(0).mark = 'x';
    gLog.count = 1;
    // With points and dupes off, the line ends after the band, so the whole text can be compared.
    // The band is right-aligned in columns 46 to 48, which leaves two spaces before 80.
    gSettings.printPointsAndDupes = 0;
    std::vector<std::string> lines = callLines(printToFile(PRINT_LOG), POSTSCRIPT_LOG_PROLOG);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[8], "(2359 OH2ABC     599 001 KALLE 579 012 PEKKA X  80) PrintLine");
}

TEST_F(PostScriptTest, FirstBreakComesAfterContactIndexL) {
    struct Case {
        // With 94 contacts, indexes 0 to 47 fill the first page and 48 to 93 the second. With 47
        // the last index is 46, so there is no break.
        int contacts, nextPages;
    } cases[] = {{47, 0}, {94, 1}, {141, 2}, {142, 2}, {284, 6}};  // pitch 14, L 47
    for (const Case& c : cases) {
        resetLog(400);
        setLogSize(c.contacts);
        gSettings.printPeriodLines = 0;
        // The expected breaks hold for 47 lines per page, so a different pitch stops the test here
        // instead of giving misleading counts below.
        ASSERT_EQ(postScriptPaging(c.contacts).pitch, 14) << c.contacts;
        std::vector<std::string> lines = callLines(printToFile(PRINT_LOG), POSTSCRIPT_LOG_PROLOG);
        EXPECT_EQ(countOf(lines, "NextPage"), c.nextPages) << c.contacts;
        int subtotals = 0;
        for (const std::string& l : lines) subtotals += endsWith(l, ") PrintSubTotal");
        EXPECT_EQ(subtotals, c.nextPages) << c.contacts;
        if (c.nextPages > 0) {
            // The 48 contacts of the first page at 1 point each give 48. Exactly one match also
            // shows that no later page repeats that sum.
            EXPECT_EQ(countOf(lines, "(48) PrintSubTotal"), 1) << c.contacts;
        }
        EXPECT_EQ(lines[5], std::to_string(c.nextPages + 1) + " Pages") << c.contacts;
        // The page count must agree in three places: the breaks in the output, the total announced
        // in the heading and the job's own counter.
        EXPECT_EQ(gPrint.pagesStarted, c.nextPages + 1) << c.contacts;
        if (c.nextPages > 0) {
            int printed = 0;
            for (const std::string& l : lines) {
                if (l == "NextPage") break;
                printed += endsWith(l, " PrintLine");
            }
            EXPECT_EQ(printed, 48) << "the first page holds L + 1 lines";
        }
    }
}

TEST_F(PostScriptTest, PeriodLinesAtPeriodChangesNeverTwoInARow) {
    // Counting from 0, the hour changes before contacts 1, 2 and 4. The step back from 08:00 to
    // 07:30 gives two changes in succession, and the second gets no line.
    const int times[] = {7 * 60, 8 * 60, 7 * 60 + 30, 7 * 60 + 40, 8 * 60 + 1};
    for (int i = 0; i < 5; ++i) recordAt(i) = makeQso(times[i], "OH2ABC", 80, FLAG_COUNTED | 1);
    gLog.count = 5;
    std::vector<std::string> lines = callLines(printToFile(PRINT_LOG), POSTSCRIPT_LOG_PROLOG);
    // One letter per call keeps the order, so the comparison also catches a period line in the
    // wrong place, which a count would miss.
    std::string shape;
    for (const std::string& l : lines) {
        if (l == "PrintJaksoErotin") shape += 'J';
        if (endsWith(l, " PrintLine")) shape += 'L';
    }
    // A line before contact 1; none before 2 (one came before its previous
    // contact); one before 4.
    EXPECT_EQ(shape, "LJLLLJL");
    gSettings.printPeriodLines = 0;
    lines = callLines(printToFile(PRINT_LOG), POSTSCRIPT_LOG_PROLOG);
    EXPECT_EQ(countOf(lines, "PrintJaksoErotin"), 0);
}

// One printed page of the log: its contacts, and the lines they and the
// period lines before them take (a period line is a quarter of a line).
struct PrintedPage {
    int contacts = 0;
    // Quarters are exact in binary floating point, so the sums can be compared with the room on
    // the page without a tolerance.
    double lines = 0;
    bool periodLineAtTop = false;
};

std::vector<PrintedPage> printedPages(const std::vector<std::string>& lines) {
    // Starts with one page, because the output has a NextPage between pages but none before the
    // first.
    std::vector<PrintedPage> pages(1);
    for (const std::string& l : lines) {
        PrintedPage& page = pages.back();
        // Adding a page can move the vector's storage and leave the reference page dangling. That
        // is harmless only because a NextPage line matches neither test below; a new check after
        // this line must not use page for it.
        if (l == "NextPage") pages.emplace_back();
        if (l == "PrintJaksoErotin") {
            // No contact on the page yet means the period line stands at its top. The flag stays
            // set once raised.
            page.periodLineAtTop = page.periodLineAtTop || page.contacts == 0;
            page.lines += 0.25;
        }
        if (endsWith(l, " PrintLine")) {
            ++page.contacts;
            page.lines += 1;
        }
    }
    return pages;
}

TEST_F(PostScriptTest, PeriodLinesCountInThePageBreaks) {
    struct Case {
        const char* name;
        int contacts;
        // A plain function pointer is enough, as the lambdas capture nothing.
        int (*minutes)(int i);
        std::vector<int> perPage;
    } cases[] = {
        // 07:xx and 08:xx in turn: a period line before every second
        // contact, 2.25 lines for two contacts (pitch 14, L 47). Breaking
        // after every 47th contact ran the first page off the paper.
        {"alternating", 120, [](int i) { return (i % 2 ? 8 : 7) * 60 + i % 60; }, {42, 41, 37}},
        // In time order, one period change on the first page: its quarter
        // line leaves no room for the 48th contact.
        {"in order", 120, [](int i) { return 7 * 60 + 40 + i / 2; }, {47, 47, 26}},
        // Changes only on later pages never cost the first page a contact.
        {"late change", 100, [](int i) { return i < 60 ? 7 * 60 : 8 * 60; }, {52, 48}},
    };
    // In the alternating case the first page has room for 48 lines: 42 contacts and 21 period
    // lines take 47.25, and one more contact would make 48.25. The second has room for 47: 41
    // contacts and 20 period lines take 46, and the next contact with its period line would make
    // 47.25. That contact then opens the third page without a period line.
    for (const Case& c : cases) {
        resetLog(400);
        for (int i = 0; i < c.contacts; ++i) recordAt(i) = makeQso(c.minutes(i), "OH2ABC", 80, FLAG_COUNTED | 1);
        gLog.count = c.contacts;
        const PostScriptPaging paging = postScriptPaging(c.contacts);
        std::vector<std::string> lines = callLines(printToFile(PRINT_LOG), POSTSCRIPT_LOG_PROLOG);
        std::vector<PrintedPage> pages = printedPages(lines);
        std::vector<int> perPage;
        for (const PrintedPage& p : pages) perPage.push_back(p.contacts);
        EXPECT_EQ(perPage, c.perPage) << c.name;
        EXPECT_EQ(lines[5], std::to_string(pages.size()) + " Pages") << c.name;
        EXPECT_EQ(postScriptPageCount(paging.linesPerPage), static_cast<int>(pages.size())) << c.name;
        for (size_t j = 0; j < pages.size(); ++j) {
            // The first page holds one line more than the others, as its break comes after index L
            // and not L - 1.
            const int room = paging.linesPerPage + (j == 0 ? 1 : 0);
            EXPECT_LE(pages[j].lines, room) << c.name << " page " << j + 1;
            EXPECT_FALSE(pages[j].periodLineAtTop) << c.name << " page " << j + 1;
        }
        EXPECT_EQ(countOf(lines, "NextPage") + 1, static_cast<int>(pages.size())) << c.name;
        int subtotals = 0;
        for (const std::string& l : lines) subtotals += endsWith(l, ") PrintSubTotal");
        EXPECT_EQ(subtotals, static_cast<int>(pages.size()) - 1) << c.name;
    }
}

TEST_F(PostScriptTest, SummaryOfOneBandHasNoTotalsRow) {
    // The last two values change places in print: the tally ends in 4, 30 but the table row shows
    // (30) (4).
    gScoring.bands[0] = BandTally{80, 12, 1, 4, 30};
    gScoring.totals = ScoreTotals{12, 1, 4, 30, 120};
    std::string out = printToFile(PRINT_SUMMARY);
    EXPECT_TRUE(ok_);
    ASSERT_EQ(out.compare(0, std::strlen(POSTSCRIPT_SUMMARY_PROLOG), POSTSCRIPT_SUMMARY_PROLOG), 0);
    std::vector<std::string> lines = callLines(out, POSTSCRIPT_SUMMARY_PROLOG);
    // Empty fields are written as () and not left out, because each procedure takes its string
    // from the stack. The order differs from the log heading, where the call sign comes before the
    // date.
    const std::vector<std::string> expected = {
        "(Kev\\204t \\(testi\\)) PrintKilp",
        "(14.05.26) PrintPvm",
        "(CW) PrintMode",
        "(OH1XX) PrintKutsu",
        "() PrintLuokka",
        "(V\\204in\\224 \\216\\204li\\224 \\(OH1XX\\)) PrintNimi",
        "() PrintOsoite1",
        "() PrintOsoite2",
        "() PrintOsoite3",
        "[1 2 1] SetPrintTable",
        "[(80) (12) (1) (30) (4)]",
        "PrintTable",
        "(30) (*) (4) (120) PrintScore",
        "() PrintRadio",
        "(0) PrintTeho",
        "(Dipoli \\) showpage \\() PrintAntenni",
        "(S\\204\\204: huono :\\) \\\\ \\(sade) PrintHuom1",
        "() PrintHuom2",
        "() PrintHuom3",
        "FinishPage",
    };
    // Guards the indexing below. Lines after FinishPage are allowed and not compared.
    ASSERT_GE(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

TEST_F(PostScriptTest, SummaryOfTwoBandsHasRuleCodesAndTotals) {
    gRules.rows[0].band2 = 3;
    gRules.rows[0].scoreFormula = 0;
    // 6 multipliers at 10 points print as 60, and 40 + 60 gives the score of 100.
    gRules.rows[0].pointsPerMult = 10;
    gScoring.bands[0] = BandTally{80, 12, 1, 4, 30};
    gScoring.bands[1] = BandTally{3, 5, 0, 2, 10};
    gScoring.totals = ScoreTotals{17, 1, 6, 40, 100};
    std::vector<std::string> lines = callLines(printToFile(PRINT_SUMMARY), POSTSCRIPT_SUMMARY_PROLOG);
    // The nine heading calls take indexes 0 to 8 as in the summary of one band, so the table
    // starts at 9.
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[9], "[1 2 1 2 1] SetPrintTable");
    EXPECT_EQ(lines[10], "[(80) (12) (1) (30) (4)]");
    EXPECT_EQ(lines[11], "[(3) (5) (0) (10) (2)]");
    EXPECT_EQ(lines[12], "[(YHT:) (17) (1) (40) (6)]");
    EXPECT_EQ(lines[13], "PrintTable");
    EXPECT_EQ(lines[14], "(40) (+) (60) (100) PrintScore");
}

TEST_F(PostScriptTest, OutputFailureAbandonsTheJob) {
    setLogSize(3);
    // Linux's /dev/full opens normally but fails each write as if the disk were full.
    std::FILE* f = std::fopen("/dev/full", "wb");
    ASSERT_NE(f, nullptr);
    // Without a buffer the first write fails at once; with one, three contacts might stay in
    // memory until fclose, after printFailed has been asked. The call must come before any output
    // on the stream.
    std::setvbuf(f, nullptr, _IONBF, 0);
    ASSERT_TRUE(beginPrintJob(PrintDestination{false, f}, true));
    printPostScriptReport(PRINT_BOTH);
    EXPECT_TRUE(printFailed());
    std::fclose(f);
}

// Ghostscript renders the program; any PostScript error shows on stderr or in
// the exit code. A missing gs fails the test: the check is not optional.
void expectRendersInGhostscript(const std::string& file) {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(std::system("command -v gs >/dev/null 2>&1"), 0)
        << "Ghostscript (gs) is not installed: run scripts/install-deps (package ghostscript)";
    // The nullpage device interprets the pages without producing an image. Batch mode, no pauses
    // and input from /dev/null keep gs from waiting for a key. The name goes into the shell
    // command as it is, so callers pass plain names such as both.ps.
    const std::string command =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + file + " >gs.out 2>gs.err </dev/null";
    int status = std::system(command.c_str());
    // system returns -1 when it could not start a child process. Otherwise the value is a wait
    // status, whose exit code counts only after WIFEXITED.
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile("gs.out") << readFile("gs.err");
    EXPECT_EQ(readFile("gs.err"), "");
    EXPECT_EQ(readFile("gs.out").find("Error"), std::string::npos) << readFile("gs.out");
}

TEST_F(PostScriptTest, GhostscriptRendersLogAndSummaryWithFinnishLettersAndParentheses) {
    gRules.rows[0].band2 = 3;
    const char* calls[] = {"OH2(ÄÖ)", "OH3\\", "OH6)", "OH7("};
    for (int i = 0; i < 120; ++i) {
        // The times run from 07:00 to 08:59, so a period line is rendered too. The calls come from
        // an array of UTF-8 strings and are converted here at run time.
        recordAt(i) = makeQso(7 * 60 + i, utf8ToCp437(calls[i % 4]).c_str(), i % 2 ? 3 : 80,
                              FLAG_COUNTED | (i % 3));
        const std::string group = "Å(ä)"_cp;  // four bytes in code page 437
        // Copies five bytes, the four letters and the terminating zero, over the KALLE that
        // makeQso put there.
        std::memcpy(recordAt(i).groupSent, group.c_str(), group.size() + 1);
        // Replaces the flags completely, so these contacts lose their points and FLAG_COUNTED as
        // well.
        if (i % 7 == 0) recordAt(i).flags = FLAG_DUPE;
    }
    gLog.count = 120;
    gScoring.bands[0] = BandTally{80, 60, 9, 50, 20};
    gScoring.bands[1] = BandTally{3, 60, 8, 40, 25};
    gScoring.totals = ScoreTotals{120, 17, 45, 90, 4050};
    std::snprintf(gUserInfo.address1, sizeof gUserInfo.address1, "%s", "Hämeentie 3 (B)"_cp);
    std::snprintf(gUserInfo.transmitter, sizeof gUserInfo.transmitter, "%s", "Ü\\ü ÅåÄäÖö"_cp);
    // Both reports go into one program, so this also checks that the two prologs work one after
    // the other in the same interpreter.
    printToFile(PRINT_BOTH, "both.ps");
    ASSERT_TRUE(ok_);
    expectRendersInGhostscript("both.ps");
    // Each part stands alone as a file too.
    printToFile(PRINT_LOG, "log.ps");
    expectRendersInGhostscript("log.ps");
    gSettings.printSubtotals = 0;
    gSettings.printPointsAndDupes = 0;
    // A log without contacts must still give a valid program. The scoring set above stays, so the
    // summary keeps its two bands.
    gLog.count = 0;
    printToFile(PRINT_BOTH, "empty.ps");
    expectRendersInGhostscript("empty.ps");
}

}  // namespace
