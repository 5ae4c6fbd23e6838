// SPDX-License-Identifier: GPL-3.0-or-later
// Main screen frame. Rows and columns are absolute, 0-based.
//
// Colours: the boxes and labels use the slots whose roles the colour table
// gives them (rate box 14 and its scale labels 15, status box 17, summary box
// 21 and its column header 20, key hints 27), which are the same slots the
// rate chart, status lines and summary figures are drawn in.
#include "app/screen_frame.h"

#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "platform/cp437.h"
#include "ui/screen.h"

namespace {
struct PanelBox {
    int x, y, width, height;
    const char* title;
    int insideSlot;
};

// The three boxes right of the log, frame only (nothing under them is saved).
const PanelBox PANEL_BOXES[] = {
    {56, 0, 22, 7, "QSO-vauhti/  min", 14},
    {56, 9, 22, 3, "Status", 17},
    {56, 14, 22, 9, "Yhteenveto", 21},
};

// The side window by its mode: 0 district map, 1 Check Partial, 2 Check Call.
struct SideWindowLook {
    const char* title;
    int insideSlot;
};
const SideWindowLook SIDE_WINDOW_LOOKS[] = {{"Piirikartta", 3}, {"Check Partial", 7}, {"Check Call", 11}};
constexpr int SIDE_WINDOW_WIDTH = 52, SIDE_WINDOW_HEIGHT = 8;

constexpr int COLOUR_HEADER = 29;
constexpr int COLOUR_PANEL_FRAME = 34;
constexpr int COLOUR_PANEL_TITLE = 35;
constexpr int COLOUR_KEY_HINTS = 27;
constexpr int COLOUR_SUMMARY_LABELS = 20;
constexpr int COLOUR_RATE_LABELS = 15;

void drawSummaryLabels(const ContestRules& rules) {
    setTextAttr(colour(COLOUR_SUMMARY_LABELS));
    printAt(64, 16, " QSO Dupe Mult");
    if (rules.periodCount < 3) {
        printAt(58, 17, "1/%.2d: ", rules.band1);
        if (rules.band2 != 0) printAt(58, 18, "1/%.2d: ", rules.band2);
        if (rules.periodCount > 1) {
            if (rules.band2 != 0) printAt(58, 19, "2/%.2d: ", rules.band2);
            printAt(58, 20, "2/%.2d: ", rules.band1);
        }
    } else {
        for (int p = 1; p <= rules.periodCount && p <= 4; ++p) printAt(58, 16 + p, "   %d: ", p);
    }
    printAt(58, 21, " YHT: ");
    printAt(58, 23, "   Pisteet: ");
}

void drawRateLabels() {
    setTextAttr(colour(COLOUR_RATE_LABELS));
    // Scale of the rate chart, half a contact a minute per row (rows 1-7).
    static const char* const labels[] = {"3½"_cp, " 3", "2½"_cp, " 2", "1½"_cp, " 1", " ½"_cp};
    for (int i = 0; i < 7; ++i) printAt(57, 1 + i, "%s%20s", labels[i], "");
}
void drawPanel(int x, int y, int width, int height, const char* title, int insideSlot) {
    setWindowColours(colour(insideSlot), colour(COLOUR_PANEL_FRAME), colour(COLOUR_PANEL_TITLE));
    openWindow(x, y, width, height, title, WINDOW_STYLE_PANEL);
}
}  // namespace

void drawLogHeader() {
    const ContestRules& rules = currentRules();
    char rs = gLog.contestMode == 1 ? ' ' : 'T';
    const char* number = (rules.messageContent & 1) ? "Num" : "";
    const char* group = (rules.extraOption == 1 || rules.extraOption == 2) ? "K-Num"
                        : (rules.messageContent & 2)                     ? "Ryhmä"_cp
                                                                         : "";
    setTextAttr(colour(COLOUR_HEADER));
    printAt(0, 12, "%s", "┌────┬──────────┐┌── Annettu ──┐┌─── Saatu ───┬─┐┌───┐"_cp);
    printAt(0, 13, "│Aika│Kutsu     ││RS%c│%3s│%5s││RS%c│%3s│%5s│I││Bnd│"_cp, rs, number, group, rs,
            number, group);
    printAt(0, 14, "%s", "├────┼──────────┤├───┼───┼─────┤├───┼───┼─────┼─┤├───┤"_cp);
}

void drawSideWindowFrame(int mode) {
    if (mode < 0 || mode > 2) mode = 0;
    const SideWindowLook& side = SIDE_WINDOW_LOOKS[mode];
    pushAttrs();
    drawPanel(DISTRICT_MAP_X, DISTRICT_MAP_Y, SIDE_WINDOW_WIDTH, SIDE_WINDOW_HEIGHT, side.title, side.insideSlot);
    popAttrs();
}

void drawScreenFrame() {
    const ContestRules& rules = currentRules();
    pushAttrs();
    setTextAttr(backColour(0));
    clearRegion();
    drawLogHeader();
    drawSideWindowFrame(gSideWindow.mode);
    for (const PanelBox& box : PANEL_BOXES) drawPanel(box.x, box.y, box.width, box.height, box.title, box.insideSlot);
    setTextAttr(colour(COLOUR_KEY_HINTS));
    printAt(40, 10, "%s", "F10=Päävalikko"_cp);
    printAt(40, 11, "%s", "    Alt-H=Apua");
    if (rules.band1 != 0) {
        drawSummaryLabels(rules);
        drawRateLabels();
    }
    popAttrs();
}
