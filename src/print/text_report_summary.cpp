// SPDX-License-Identifier: GPL-3.0-or-later
// The summary sheet: the operator's data, counts per band, the score formula
// and the certificate.
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "print/text_report.h"
#include "rules/scoring.h"

namespace {

// Lines of the sheet around the band rows, for the page eject.
inline constexpr int SHEET_HEAD_LINES = 18;
inline constexpr int SHEET_TOTAL_LINES = 3;
// Score boxes take 4 lines, the station block 10 and the certificate 13. A line added to or
// removed from those functions must change this sum, or the final eject in printSummarySheet
// starts from a wrong line count.
inline constexpr int SHEET_TAIL_LINES = 27;

// One table line in two spellings of equal width; ruleLine picks one at each call, so a layout
// change has to be made in both.
struct TableRules {
    const char* boxStyle;
    const char* plainStyle;
};

// The segments are 7, 7, 7, 11 and 11 characters wide and must match the row formats in
// printBandTable: %10d and a space fill 11.
const TableRules DOUBLE_RULE = {"╞═══════╪═══════╪═══════╪═══════════╪═══════════╡"_cp,
                                "+=======+=======+=======+===========+===========+"};
const TableRules SINGLE_RULE = {"├───────┼───────┼───────┼───────────┼───────────┤"_cp,
                                "+-------+-------+-------+-----------+-----------+"};
const TableRules BOTTOM_RULE = {"└───────┴───────┴───────┴───────────┴───────────┘"_cp,
                                "+-------+-------+-------+-----------+-----------+"};
// Each box is 7 characters wide inside, as the %7d and %7ld fields in printScoreBoxes require.
const TableRules SCORE_BOX_TOP = {"                            ┌───────┐   ┌───────┐   ╔═══════╗"_cp,
                                  "                            +-------+   +-------+   +=======+"};
const TableRules SCORE_BOX_BOTTOM = {"                            └───────┘   └───────┘   ╚═══════╝"_cp,
                                     "                            +-------+   +-------+   +=======+"};

void ruleLine(const TableRules& rules) { printOut("%s\r\n", boxStyle() ? rules.boxStyle : rules.plainStyle); }

void emptyLines(int n) {
    for (int i = 0; i < n; ++i) printBytes("\r\n", 2);
}

const char* modeText() { return gLog.contestMode == 1 ? "SSB" : "CW"; }

// Prints 16 lines, which with the two heading lines of the band table make the 18 of
// SHEET_HEAD_LINES.
void printOperatorBlock() {
    const UserInfo& u = gUserInfo;
    emptyLines(3);
    printOut("  Kilpailu: %-38sMode: %s\r\n", currentRules().name, modeText());
    // A negative year has a negative remainder, so 100 is added before the second one: 1994 gives
    // 94, -3 gives 97.
    printOut("Päivämäärä: %02d.%02d.%02d\r\n"_cp, gLog.contestDay, gLog.contestMonth,
             ((gLog.contestYear % 100) + 100) % 100);
    emptyLines(2);
    printOut("   Kutsu: %-22sLuokka: %s\r\n", u.ownCall, u.contestClass);
    emptyLines(1);
    printOut("    Nimi: %s\r\n", u.operatorName);
    printOut("  Osoite: %s\r\n", u.address1);
    printOut("          %s\r\n", u.address2);
    printOut("          %s\r\n", u.address3);
    emptyLines(3);
}

// The band table; returns the band rows printed.
int printBandTable() {
    const char b = static_cast<char>(gPrint.barChar);
    // Without a second band the heading cell stays blank and the total row stands alone.
    const bool twoBands = currentRules().band2 != 0;
    printOut("%c       %c Netto %c Dupe  %c           %c           %c\r\n", b, b, b, b, b, b);
    printOut("%c %5s %c  QSO  %c  QSO  %c QSO pist. %c Kertoimet %c\r\n", b, twoBands ? "Bandi" : "", b, b, b, b,
             b);
    int rows = 0;
    if (twoBands) {
        ruleLine(DOUBLE_RULE);
        for (int i = 0; i < BAND_TALLY_ROWS && gScoring.bands[i].band != 0; ++i) {
            const BandTally& t = gScoring.bands[i];
            // The double rule already stands above the first row, so each band row comes with one
            // rule: the factor 2 in printSummarySheet.
            if (i > 0) ruleLine(SINGLE_RULE);
            printOut("%c %5d %c   %3d %c   %3d %c%10d %c%10d %c\r\n", b, t.band, b, t.qsos, b, t.dupes, b, t.points, b,
                     t.mults, b);
            ++rows;
        }
    }
    const ScoreTotals& s = gScoring.totals;
    ruleLine(DOUBLE_RULE);
    printOut("%c  YHT: %c   %3d %c   %3d %c%10d %c%10d %c\r\n", b, b, s.qsos, b, s.dupes, b, s.points, b, s.mults, b);
    ruleLine(BOTTOM_RULE);
    return rows;
}

void printScoreBoxes() {
    const ContestRules& rules = currentRules();
    const ScoreTotals& s = gScoring.totals;
    const char b = static_cast<char>(gPrint.barChar);
    // 0xBA is code page 437's double vertical bar, which meets the double corners of the score
    // box.
    const char scoreRule = boxStyle() ? '\xBA' : b;
    emptyLines(1);
    ruleLine(SCORE_BOX_TOP);
    // Widened first so that the product is formed in long. With 10 points per multiplier and 12
    // multipliers the middle box shows 120; the result box shows the stored score, which is not
    // worked out here.
    long multPart = static_cast<long>(rules.pointsPerMult) * s.mults;
    printOut("                            %c%7d%c %c %c%7ld%c = %c%7ld%c\r\n", b, s.points, b,
             rules.scoreFormula == 1 ? '*' : '+', b, multPart, b, scoreRule, static_cast<long>(s.score), scoreRule);
    ruleLine(SCORE_BOX_BOTTOM);
}

void printStationBlock() {
    const UserInfo& u = gUserInfo;
    emptyLines(5);
    printOut("     Lähetin: %-34sTeho: %d W\r\n"_cp, u.transmitter, u.powerWatts);
    printOut("  Antenni(t): %s\r\n", u.antennas);
    printOut("Huomautuksia: %s\r\n", u.remarks1);
    printOut("              %s\r\n", u.remarks2);
    printOut("              %s\r\n", u.remarks3);
}

void printCertificate() {
    emptyLines(6);
    printOut("     \"This is to certify that I have operated within the limitations\r\n");
    printOut("      of my license and fully observed the rules and regulations\r\n");
    printOut("      of this contest.\"\r\n");
    emptyLines(1);
    printOut("%s", "                                        Päiväys: ____________________\r\n"_cp);
    emptyLines(1);
    printOut("                                  Allekirjoitus: ____________________\r\n");
}

}  // namespace

void printSummarySheet(bool logPrinted) {
    // The eject is given the lines used on the log's last page, so it must come before the sheet
    // prints its first line.
    if (logPrinted && gSettings.formFeedAfterPrint == 0) pageEject(gPrint.linesOnLastPage);
    ++gPrint.pagesStarted;
    printOperatorBlock();
    int bandRows = printBandTable();
    printScoreBoxes();
    printStationBlock();
    printCertificate();
    // Two band rows give 18 + 4 + 3 + 27 = 52 lines, no band rows 48.
    if (gSettings.formFeedAfterPrint == 1)
        pageEject(SHEET_HEAD_LINES + 2 * bandRows + SHEET_TOTAL_LINES + SHEET_TAIL_LINES);
}
