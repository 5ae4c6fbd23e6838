// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/title_screen.h"

#include "model/log_store.h"
#include "platform/cp437.h"
#include "ui/screen.h"

namespace {
// Rows of fixed text: column, row, colour slot, text.
struct TitleLine {
    int x, y, slot;
    // Printed through "%s", so a percent sign in the text would not be read as a format.
    const char* text;
};

const TitleLine TITLE_LINES[] = {
    {35, 1, 62, " KARVELO "},
    {46, 11, 65, "Ohjelma suomalaisten kontestien"},
    {46, 12, 65, "workkimiseen."},
    {0, 16, 66, "Jos löydät Karvelosta vikoja tai sinulla on parannusehdotuksia, voit"_cp},
    {0, 17, 66, "kirjoittaa seuraavaan osoitteeseen. Tästä osoitteesta saat myös uusimman"_cp},
    {0, 18, 66, "version lähettämällä levykkeen ja SASEn."_cp},
    {4, 20, 66, "Karvelo-projekti"},
    {4, 21, 66, "PL 1"},
    {4, 22, 66, "00100 HELSINKI"},
};
}  // namespace

// Needs gLog.capacity for its last line, so the log must be allocated first; runKarvelo does that
// well before the file prompt.
void showTitleScreen() {
    pushAttrs();
    // Corners are inclusive: 0..79 and 0..24 cover the full 80 x 25 screen.
    fillCells(0, 0, 79, 24, backColour(61));
    for (const TitleLine& line : TITLE_LINES) {
        setTextAttr(colour(line.slot));
        printAt(line.x, line.y, "%s", line.text);
    }
    setTextAttr(colour(63));
    // The ~%c switches colour inside the string, giving the label slot 63 and the value slot 64.
    printAt(12, 11, "Versio: ~%c%s", colour(64), PROGRAM_VERSION);
    printAt(4, 12, "Tekijä: ~%c%s"_cp, colour(64), "Karvelo-projekti");
    setTextAttr(colour(67));
    printAt(50, 23, "Muistia %d:lle QSO:lle", gLog.capacity);
    popAttrs();
}
