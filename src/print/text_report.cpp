// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text job and its log pages.
#include "print/text_report.h"

#include <algorithm>

#include "model/contest_rules.h"
#include "model/display_format.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "rules/scoring.h"
#include "ui/dialogs.h"

namespace {

// Prints the log as plain text pages and starts and ends the job for both report styles.
// printReport checks the page size, begins the job, stores the layout in gPrint and then calls
// either the PostScript hook or the plain pages and summary. walkPage lays out a page both for
// counting and for printing, so logPageCount and printLogPages break at the same contacts. Lines
// per page, page count and bar character must be in gPrint before printLogPages runs.
inline constexpr int PERIOD_LINE_WIDTH = 65;

// page starts again at zero after each page break; grand runs through the whole log.
struct PageSums {
    long page = 0;
    long grand = 0;
};

int twoDigitYear() { return ((gLog.contestYear % 100) + 100) % 100; }

char upperMark(char mark) {
    if (mark >= 'a' && mark <= 'z') return static_cast<char>(mark - 'a' + 'A');
    return mark == '\0' ? ' ' : mark;
}

// Whether a period line goes before contact r, d lines into the page.
bool periodLineBefore(int r, int d, bool previousWasPeriodLine) {
    // No period line opens a page (d == 0), and r == 0 has no earlier contact to compare with.
    if (gSettings.printPeriodLines != 1 || d == 0 || previousWasPeriodLine || r == 0) return false;
    return periodOf(gLog.records[r].time) != periodOf(gLog.records[r - 1].time);
}

void printPeriodLine() {
    char line[PERIOD_LINE_WIDTH];
    std::fill(line, line + PERIOD_LINE_WIDTH, boxStyle() ? '\xC4' : '-');
    // The buffer has no NUL at its end, so it goes out by length and not through printOut.
    printBytes(line, PERIOD_LINE_WIDTH);
    printBytes("\r\n", 2);
}

void printContactLine(const QsoRecord& q) {
    const char b = static_cast<char>(gPrint.barChar);
    // The formatters keep several results apart, so one call can hold them all.
    // Hours in two digits: a damaged time never widens the ruled line.
    printOut("%c%02d%02d%c%-10s%c%c%s%c%s%c%-5s%c%c%s%c%s%c%-5s%c%c%c%c%3d%c", b, q.time / 60 % 100, q.time % 60, b,
             q.call, b, b, formatRst(q.rstSent), b, formatNumber(q.numberSent), b, q.groupSent, b, b,
             formatRst(q.rstRcvd), b, formatNumber(q.numberRcvd), b, q.groupRcvd, b, upperMark(q.mark), b, b,
             q.band, b);
    if (gSettings.printPointsAndDupes == 1) {
        printOut("%c%s", b, multiplierText(q));
        printOut("%c%s%c%s", b, pointsText(q), b, (q.flags & FLAG_DUPE) ? "DUPE" : "");
    }
    printBytes("\r\n", 2);
}

void printColumnHeader() {
    const ContestRules& rules = currentRules();
    const bool extra = gSettings.printPointsAndDupes == 1;
    const char b = static_cast<char>(gPrint.barChar);
    if (boxStyle())
        printOut("%s%s\r\n", "┌────┬──────────┐┌── Annettu ──┐┌─── Saatu ───┬─┐┌───┐"_cp, extra ? "┌──────┬──┐"_cp : "");
    else
        printOut("%s%s\r\n", "+----+----------++-- Annettu --++--- Saatu ---+-++---+", extra ? "+------+--+" : "");

    // The letter completes the "RS" column head to "RST" when contestMode is 0; otherwise a space
    // keeps the column width.
    const char rs = gLog.contestMode == 0 ? 'T' : ' ';
    const char* number = (rules.messageContent & 1) ? "Num" : "";
    const char* group = (rules.extraOption == 1 || rules.extraOption == 2) ? "K-Num"
                        : (rules.messageContent & 2)                       ? "Ryhmä"_cp
                                                                           : "";
    printOut("%cAika%cKutsu     %c%cRS%c%c%3s%c%5s%c%cRS%c%c%3s%c%5s%cI%c%cBnd%c", b, b, b, b, rs, b, number, b,
             group, b, b, rs, b, number, b, group, b, b, b, b);
    if (extra) printOut("%cMultip%cP.%c", b, b, b);
    printBytes("\r\n", 2);

    if (boxStyle())
        printOut("%s%s\r\n", "├────┼──────────┤├───┼───┼─────┤├───┼───┼─────┼─┤├───┤"_cp, extra ? "├──────┼──┤"_cp : "");
    else
        printOut("%s%s\r\n", "+----+----------++---+---+-----++---+---+-----+-++---+", extra ? "+------+--+" : "");
}

void printPageTitle(int page, int pages) {
    // After the top margin the title takes three lines, the last one empty, and the column header
    // three more. logLinesPerPage subtracts the same numbers, so change both together.
    for (int i = 0; i < gSettings.topMargin; ++i) printBytes("\r\n", 2);
    printOut("Kilpailu: %-36s Päivämäärä: %02d.%02d.%02d\r\n"_cp, currentRules().name, gLog.contestDay,
             gLog.contestMonth, twoDigitYear());
    printOut("Kutsu: %-12s   Mode: %-3s                                      Sivu %d/%d\r\n\r\n",
             gUserInfo.ownCall, gLog.contestMode == 1 ? "SSB" : "CW", page + 1, pages);
    if (gSettings.printHeaderLine == 1) printColumnHeader();
}

// Lays out one page from contact start: up to L lines of contacts and period
// lines. Prints them when sums is given. Returns the next contact; used gets
// the lines the page took.
int walkPage(int start, int linesPerPage, PageSums* sums, int& used) {
    const int total = contactCount();
    int r = start;
    bool previousWasPeriodLine = false;
    used = 0;
    while (used < linesPerPage && r < total && !printFailed()) {
        // A period line uses up a line without advancing r; the next round prints the contact
        // itself. If the period line was the last that fitted, the contact opens the next page,
        // where no second period line is printed.
        if (periodLineBefore(r, used, previousWasPeriodLine)) {
            if (sums) printPeriodLine();
            previousWasPeriodLine = true;
        } else {
            const QsoRecord& q = gLog.records[r];
            // Without sums nothing is printed but the lines are counted alike, which is how
            // logPageCount measures the log.
            if (sums) {
                printContactLine(q);
                sums->page += q.flags & POINTS_MASK;
                sums->grand += q.flags & POINTS_MASK;
            }
            previousWasPeriodLine = false;
            ++r;
        }
        ++used;
    }
    return r;
}

void printTotalRule(const char* boxRule, const char* plainRule) {
    // The width counts bytes, so the rule must be in a one-byte code page to end at column 65.
    printOut("%65s\r\n", boxStyle() ? boxRule : plainRule);
}

}  // namespace

// What is left for contacts and period lines: a page of 72 with margins of 4 and 4 gives 72 - 3 -
// 8 = 61, less 2 for the subtotal and 3 for the header is 56. Small settings can make it zero or
// negative; callers must check.
int logLinesPerPage() {
    int lines = gSettings.pageLength - 3 - gSettings.bottomMargin - gSettings.topMargin;
    if (gSettings.printSubtotals == 1) lines -= 2;
    if (gSettings.printHeaderLine == 1) lines -= 3;
    return lines;
}

int logPageCount(int linesPerPage) {
    // Guards the division and the loop below, which would never advance on a page without lines. A
    // PostScript job can get here with such a value.
    if (linesPerPage < 1) return 1;
    const int total = contactCount();
    int n = total;
    if (gSettings.printPeriodLines == 1) n += std::max(0, currentRules().periodCount - 1);
    int pages = std::max(1, (n + linesPerPage - 1) / linesPerPage);
    // A log out of time order has more period lines than the periods give
    // room for; every contact still gets printed.
    int laidOut = 0;
    int used = 0;
    // A dry run over the log. It needs the failure flag clear, since walkPage does not advance
    // while it is set; printReport calls this after beginPrintJob has cleared it.
    for (int r = 0; r < total; ++laidOut) r = walkPage(r, linesPerPage, nullptr, used);
    return std::max(pages, laidOut);
}

void printLogPages() {
    const int pages = gPrint.lastPageIndex + 1;
    PageSums sums;
    int r = 0;
    int used = 0;
    for (int j = 0; j < pages && !printFailed(); ++j) {
        ++gPrint.pagesStarted;
        printPageTitle(j, pages);
        r = walkPage(r, gPrint.linesPerPage, &sums, used);
        // The last page skips the subtotal and the eject; the grand total and the optional form
        // feed follow after the loop.
        if (j == pages - 1) break;
        if (gSettings.printSubtotals == 1) {
            printTotalRule("─────"_cp, "-----");
            printOut("%64ld\r\n", sums.page);
        }
        sums.page = 0;
        pageEject(used);
    }
    gPrint.linesOnLastPage = used;
    if (gSettings.printPointsAndDupes == 1) {
        printTotalRule("═════"_cp, "=====");
        printOut("%64ld\r\n", sums.grand);
        // With subtotals on, logLinesPerPage has already set two lines aside and the total uses
        // those. Otherwise its rule and sum are extra lines, which pageEject has to count.
        if (gSettings.printSubtotals == 0) gPrint.linesOnLastPage += 2;
    }
    if (gSettings.formFeedAfterPrint == 1) pageEject(gPrint.linesOnLastPage);
}

bool printReport(int what, const PrintDestination& destination) {
    // Without a hook a PostScript printer setting falls back to plain text.
    const bool postScript = gSettings.printerType == 1 && gPrintHooks.postScriptReport != nullptr;
    const int linesPerPage = logLinesPerPage();
    // Checked before the job begins, so nothing is opened or sent. PostScript works out its own
    // lines per page and is exempt.
    if (!postScript && linesPerPage < 1) {
        errorBox("%s", "Sivun pituus on liian pieni tulostukseen!");
        return false;
    }
    if (!beginPrintJob(destination, postScript)) return false;
    gPrint.barChar = destination.toPrinter ? gSettings.printBarChar : gSettings.fileBarChar;
    gPrint.linesPerPage = linesPerPage;
    gPrint.lastPageIndex = logPageCount(linesPerPage) - 1;
    gPrint.linesOnLastPage = -1;
    if (postScript) {
        gPrintHooks.postScriptReport(what);
    } else {
        if (what & PRINT_LOG) printLogPages();
        // The argument tells the sheet whether log pages came before it in this job.
        if ((what & PRINT_SUMMARY) && !printFailed()) printSummarySheet((what & PRINT_LOG) != 0);
    }
    // Runs after a failure too, since this is where the job is closed and the user told.
    return endPrintJob();
}
