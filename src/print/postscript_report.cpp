// SPDX-License-Identifier: GPL-3.0-or-later
// The PostScript log pages and summary sheet: the prolog, then one procedure
// call per line with the data as strings. Every line ends in a single LF.
#include <cstring>
#include <string>

#include "model/contest_rules.h"
#include "model/display_format.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "print/postscript.h"
#include "rules/scoring.h"
#include "ui/screen.h"

namespace {

// The printable height of a log page in points, shared by the pitch choice
// and the lines per page.
inline constexpr int PAGE_HEIGHT_POINTS = 663;
// Largest first: postScriptPaging replaces its pick only on a strictly better remainder, so this
// order is what makes ties go to the larger pitch.
inline constexpr int PITCHES[] = {14, 13, 12};

// Stays within 0..99 for a negative year too: -1 % 100 is -1, plus 100 is 99.
int twoDigitYear() { return ((gLog.contestYear % 100) + 100) % 100; }

const char* modeText() { return gLog.contestMode == 1 ? "SSB" : "CW"; }

// The array size bounds the read, so a field that fills its array without a NUL is still read
// within its limits.
template <size_t N>
std::string psField(const char (&field)[N]) {
    return postScriptString(field, N);
}

// PostScript takes operands before the operator, hence argument first. The argument goes out as it
// is, so text must have passed through postScriptString.
void writeCall(const std::string& argument, const char* procedure) {
    printOut("%s %s\n", argument.c_str(), procedure);
}

void writeDateModeLines() {
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%02d", gLog.contestDay % 100, gLog.contestMonth % 100,
                  twoDigitYear());
    writeCall(postScriptString(date), "PrintPvm");
    writeCall(postScriptString(modeText()), "PrintMode");
}

// The contact's text of the log line, its columns meeting the page's rules.
std::string contactText(const QsoRecord& q) {
    // A NUL here would end the formatted line at the mark and lose the band after it, so an unset
    // mark becomes a space.
    char mark = q.mark == '\0' ? ' ' : static_cast<char>(upcase(static_cast<uint8_t>(q.mark)));
    // Each copy is one byte longer than its field and zero-filled, so %s finds a NUL even when the
    // field is full.
    char call[sizeof q.call + 1] = {};
    std::memcpy(call, q.call, sizeof q.call);
    char groupSent[sizeof q.groupSent + 1] = {};
    std::memcpy(groupSent, q.groupSent, sizeof q.groupSent);
    char groupRcvd[sizeof q.groupRcvd + 1] = {};
    std::memcpy(groupRcvd, q.groupRcvd, sizeof q.groupRcvd);
    char line[160];
    // The hours are cut to two digits so that a damaged time cannot push the later columns out of
    // place.
    std::snprintf(line, sizeof line, "%02d%02d %-10s %s %s %-5s %s %s %-5s %c %3d", q.time / 60 % 100,
                  q.time % 60, call, formatRst(q.rstSent), formatNumber(q.numberSent), groupSent,
                  formatRst(q.rstRcvd), formatNumber(q.numberRcvd), groupRcvd, mark, q.band);
    std::string text = line;
    if (gSettings.printPointsAndDupes == 1) {
        text += ' ';
        text += multiplierText(q);
        text += ' ';
        text += pointsText(q);
        text += ' ';
        if (q.flags & FLAG_DUPE) text += "DUPE";
    }
    return text;
}

}  // namespace

std::string postScriptString(const char* text, size_t maxLength) {
    std::string out = "(";
    for (size_t i = 0; i < maxLength && text[i] != '\0'; ++i) {
        // Unsigned, so that a byte such as 132 prints as \204. A negative value would be widened
        // to int and need far more octal digits than the buffer holds.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += ')';
    return out;
}

// Tries each pitch and keeps the one whose total height leaves the largest remainder on the last
// page. For 50 contacts the remainders are 37 (14 * 50 = 700), 650 and 600, so pitch 13 wins with
// 663 / 13 = 51 lines per page and one page.
PostScriptPaging postScriptPaging(int contacts) {
    if (contacts < 0) contacts = 0;
    int pitch = PITCHES[0];
    int best = pitch * contacts % PAGE_HEIGHT_POINTS;
    for (int p : PITCHES) {
        const int r = p * contacts % PAGE_HEIGHT_POINTS;
        if (r > best) {
            pitch = p;
            best = r;
        }
    }
    const int lines = PAGE_HEIGHT_POINTS / pitch;
    // Without period lines a break follows every contact whose index is a
    // positive multiple of L, except the last; the page count is taken from
    // those breaks so that "Sivu n/m" always agrees with the pages printed.
    const int pages = contacts >= 2 ? 1 + (contacts - 2) / lines : 1;
    return PostScriptPaging{pitch, lines, pages};
}

bool postScriptPeriodLineBefore(int i, int pageStart, bool periodLineBeforePrevious) {
    // The i <= 0 test also protects the records[i - 1] read below.
    if (gSettings.printPeriodLines != 1 || periodLineBeforePrevious || i == pageStart || i <= 0) return false;
    return periodOf(gLog.records[i].time) != periodOf(gLog.records[i - 1].time);
}

int postScriptPageEnd(int start, bool firstPage, int linesPerPage) {
    const int total = contactCount();
    // In quarter lines: a contact takes four, a period line one. The first
    // page holds one line more than the others, as the plain breaks give it.
    const int room = 4 * (firstPage ? linesPerPage + 1 : linesPerPage);
    int used = 0;
    bool periodLineBeforePrevious = false;
    int i = start;
    while (i < total) {
        const bool periodLine = postScriptPeriodLineBefore(i, start, periodLineBeforePrevious);
        const int needed = periodLine ? 5 : 4;
        // The first contact of a page is taken whatever the room, so each call moves forward while
        // contacts remain and the callers' loops end. With 47 lines per page the first page has 4
        // * 48 = 192 quarters: 48 contacts, or 47 with up to four period lines.
        if (i > start && used + needed > room) break;
        used += needed;
        periodLineBeforePrevious = periodLine;
        ++i;
    }
    return i;
}

// Steps through the same page ends as printPostScriptLog, so the total matches the pages printed.
// An empty log counts as one page.
int postScriptPageCount(int linesPerPage) {
    const int total = contactCount();
    int pages = 1;
    for (int start = postScriptPageEnd(0, true, linesPerPage); start < total; ++pages)
        start = postScriptPageEnd(start, false, linesPerPage);
    return pages;
}

void printPostScriptLog() {
    const int total = contactCount();
    const PostScriptPaging paging = postScriptPaging(total);
    const int lines = paging.linesPerPage;
    printBytes(POSTSCRIPT_LOG_PROLOG, std::strlen(POSTSCRIPT_LOG_PROLOG));
    printOut("%d SetLinePitch\n", paging.pitch);
    writeCall(psField(currentRules().name), "PrintKilp");
    writeCall(psField(gUserInfo.ownCall), "PrintKutsu");
    writeDateModeLines();
    // The total comes from postScriptPageCount and not from paging.pages, which leaves period
    // lines out.
    printOut("%d Pages\nPrintSivu\nSetMainFont\n", postScriptPageCount(lines));
    ++gPrint.pagesStarted;

    long pageSum = 0;
    long grandSum = 0;
    bool periodLineBeforePrevious = false;
    int pageStart = 0;
    int pageEnd = postScriptPageEnd(0, true, lines);
    for (int i = 0; i < total && !printFailed(); ++i) {
        const QsoRecord& q = gLog.records[i];
        const bool periodLine = postScriptPeriodLineBefore(i, pageStart, periodLineBeforePrevious);
        if (periodLine) printOut("PrintJaksoErotin\n");
        // Needs no reset at a page break: the first contact of a page never gets a period line,
        // which clears this just as postScriptPageEnd starts with false.
        periodLineBeforePrevious = periodLine;
        printOut("%s PrintLine\n", postScriptString(contactText(q).c_str()).c_str());
        // flags carries the dupe flag beside the points, so the mask has to come before adding.
        pageSum += q.flags & POINTS_MASK;
        grandSum += q.flags & POINTS_MASK;
        // The log's last contact starts no new page, even when it fills its page. LastPage ends
        // that page below, and it gets no subtotal.
        if (i == pageEnd - 1 && i != total - 1) {
            if (gSettings.printSubtotals == 1) {
                printOut("(%ld) PrintSubTotal\n", pageSum);
                pageSum = 0;
            }
            printOut("NextPage\n");
            ++gPrint.pagesStarted;
            pageStart = i + 1;
            pageEnd = postScriptPageEnd(pageStart, false, lines);
        }
    }
    if (gSettings.printPointsAndDupes == 1) printOut("(%ld) PrintTotal\n", grandSum);
    printOut("LastPage\n");
}

// Writes its own prolog, so the sheet can be printed without the log. The call order follows the
// prolog's procedures; keep the two in step.
void printPostScriptSummary() {
    const UserInfo& u = gUserInfo;
    const ContestRules& rules = currentRules();
    printBytes(POSTSCRIPT_SUMMARY_PROLOG, std::strlen(POSTSCRIPT_SUMMARY_PROLOG));
    ++gPrint.pagesStarted;
    writeCall(psField(rules.name), "PrintKilp");
    writeDateModeLines();
    writeCall(psField(u.ownCall), "PrintKutsu");
    writeCall(psField(u.contestClass), "PrintLuokka");
    writeCall(psField(u.operatorName), "PrintNimi");
    writeCall(psField(u.address1), "PrintOsoite1");
    writeCall(psField(u.address2), "PrintOsoite2");
    writeCall(psField(u.address3), "PrintOsoite3");

    int bandRows = 0;
    while (bandRows < BAND_TALLY_ROWS && gScoring.bands[bandRows].band != 0) ++bandRows;
    // The array grows with the band rows: none or one gives [1 2 1], three give [1 2 1 1 2 1]. It
    // must go out before the rows, and PrintTable after them.
    if (bandRows < 2) {
        printOut("[1 2 1]");
    } else {
        printOut("[1 2 ");
        for (int i = 1; i < bandRows; ++i) printOut("1 ");
        printOut("2 1]");
    }
    printOut(" SetPrintTable\n");
    for (int i = 0; i < bandRows; ++i) {
        const BandTally& t = gScoring.bands[i];
        printOut("[(%d) (%d) (%d) (%d) (%d)]\n", t.band, t.qsos, t.dupes, t.points, t.mults);
    }
    const ScoreTotals& s = gScoring.totals;
    // The sum row appears only from two bands up; with one band it would repeat that band's row.
    if (bandRows > 1) printOut("[(YHT:) (%d) (%d) (%d) (%d)]\n", s.qsos, s.dupes, s.points, s.mults);
    printOut("PrintTable\n");
    // Widened before the multiplication, so the product is computed as long.
    const long multPoints = static_cast<long>(rules.pointsPerMult) * s.mults;
    printOut("(%d) (%c) (%ld) (%ld) PrintScore\n", s.points, rules.scoreFormula == 1 ? '*' : '+', multPoints,
             static_cast<long>(s.score));

    writeCall(psField(u.transmitter), "PrintRadio");
    printOut("(%d) PrintTeho\n", u.powerWatts);
    writeCall(psField(u.antennas), "PrintAntenni");
    writeCall(psField(u.remarks1), "PrintHuom1");
    writeCall(psField(u.remarks2), "PrintHuom2");
    writeCall(psField(u.remarks3), "PrintHuom3");
    printOut("FinishPage\n");
}

// The log goes first, and a failure in it skips the summary. The caller begins and ends the job.
void printPostScriptReport(int what) {
    if (what & PRINT_LOG) printPostScriptLog();
    if ((what & PRINT_SUMMARY) && !printFailed()) printPostScriptSummary();
}
