// SPDX-License-Identifier: GPL-3.0-or-later
// The command list of Alt-H. Key names stand out in slot 80, the rest of each
// line is slot 79; the lines are printed at column 1, rows 1-22 of the window.
#include "app/help_screen.h"

#include "platform/cp437.h"
#include "ui/screen.h"

namespace {
inline constexpr int SLOT_HELP_FRAME = 77;
inline constexpr int SLOT_HELP_TITLE = 78;
inline constexpr int SLOT_HELP_TEXT = 79;
inline constexpr int SLOT_HELP_KEY = 80;
}  // namespace

const char* const HELP_LINES[HELP_LINE_COUNT] = {
    "    ~%cF10~%c = Päävalikko"_cp,
    "     ~%cF9~%c = Check Call (aikaisemmat QSOt aseman kanssa)"_cp,
    "     ~%cF8~%c = Check Partial (kutsun, numeron tai ryhmän mukaan)"_cp,
    "~%cAlt-B~%c, ~%cAlt-F1~%c tai ~%cAlt-F2~%c"_cp,
    "        = Bandin vaihto"_cp,
    "  ~%cAlt-S~%c = FastSave (lokin väliaikaistalletus)"_cp,
    "  ~%cAlt-O~%c = Pienentää kellonaikaa"_cp,
    "  ~%cAlt-P~%c = Suurentaa kellonaikaa"_cp,
    "  ~%cAlt-M~%c = Piirikartta-ikkuna ruudulle"_cp,
    " ~%cCtrl-F~%c = Kopioi senhetkisessa kentässä olevaa arvoa seuraaviin QSOihin"_cp,
    " ~%cCtrl-N~%c = Lisää rivin senhetkisen yläpuolelle"_cp,
    " ~%cCtrl-Y~%c = Poistaa senhetkisen rivin"_cp,
    "  ~%cAlt-H~%c = Tämä komentolista"_cp,
    " ~%cAlt-F9~%c = CW-nopeuden pienennys"_cp,
    "~%cAlt-F10~%c = CW-nopeuden suurennus"_cp,
    "~%cESC~%c tai ~%cCtrl-C~%c"_cp,
    "        = CW-annon lopetus"_cp,
    "~%cF1..F7~%c ja ~%cAlt-F3..Alt-F7~%c sekä asetuksista riippuen ~%cINS~%c ja/tai ~%cPLUS~%c"_cp,
    "        = CW-annon merkkijonot"_cp,
    "  ~%cAlt-K~%c = CW:n anto näppäimistöltä"_cp,
    "  ~%cAlt-I~%c = CW:n annon alustus"_cp,
    "  ~%cAlt-R~%c = SSB: puheviestin äänitys (Alt-R, viestin näppäin), KARVELO.VOI"_cp,
};

void drawHelpWindow() {
    setWindowColours(colour(SLOT_HELP_TEXT), colour(SLOT_HELP_FRAME), colour(SLOT_HELP_TITLE));
    openWindow(0, 0, 78, 23, "Karvelon tuntemat komennot", WINDOW_STYLE_NEW);
    setTextAttr(colour(SLOT_HELP_TEXT));
    uint8_t key = colour(SLOT_HELP_KEY), text = colour(SLOT_HELP_TEXT);
    // Every line takes at most four pairs; the attributes a line does not use
    // are ignored by the formatting.
    for (int row = 0; row < HELP_LINE_COUNT; ++row)
        printIn(1, row + 1, HELP_LINES[row], key, text, key, text, key, text, key, text);
}

void showHelp() {
    pushAttrs();
    drawHelpWindow();
    readKey();
    closeWindow();
    popAttrs();
}
