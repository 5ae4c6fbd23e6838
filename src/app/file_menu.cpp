// SPDX-License-Identifier: GPL-3.0-or-later
// The file menu ("Tiedosto-valikko:"): save, load, delete, rename, a new
// log, and the exports with the other-format menu ("Muu muoto-valikko:") and
// its information window.
#include <string>

#include "app/choose_contest.h"
#include "app/editor_result.h"
#include "app/entry_editor.h"
#include "app/main_menu.h"
#include "app/written_notices.h"
#include "files/fast_save.h"
#include "files/log_file.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "print/export_cabrillo_adif.h"
#include "print/export_formats.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

constexpr int SLOT_INFO_FRAME = 77;
constexpr int SLOT_INFO_TEXT = 79;
constexpr int SLOT_INFO_TNX = 80;

// A replaced or emptied log: the request in the low nibble, the redraw flags kept.
void requestLogChange(int request) {
    // Only the low four bits are replaced, so a flag word of 0x35 with request 2 becomes 0x32. A
    // request must fit in 0 to 15, or it would set redraw flags as well.
    gMenus.menuRequests = static_cast<int16_t>((gMenus.menuRequests & ~0x0F) | request);
    // The edited row belongs to the log being replaced. With this set, acceptRowTime lets the row
    // go without checking its time and settleWaitingRow leaves it alone.
    gEditor.discardEdit = true;
    clearFastSaveMarks();
}

int saveItem() {
    saveLog(false);
    return MENU_STAY;
}

int loadItem() {
    const char* picked = chooseLogFile(false);
    // No pick, an empty name and an entry starting with '<' all count as no file chosen, and
    // nothing has been changed yet.
    if (!picked || picked[0] == 0 || picked[0] == '<') return MENU_STAY;
    std::string path = picked;  // the save question may list files again
    // Any answer but 1 ends the load here, before the current log is touched.
    if (askSaveFirst() != 1) return MENU_STAY;
    // A failed load skips the mode change and the request, so the running edit is not discarded.
    if (!loadLog(path.c_str())) return MENU_STAY;
    // In AC mode the time is read back from the row; in IC mode the clock writes it.
    gLog.entryMode = ENTRY_AC;
    requestLogChange(RESET_VIEW);
    return MENU_CLOSE;
}

int deleteItem() {
    deleteLogFile();
    return MENU_STAY;
}

int renameItem() {
    renameLog();
    return MENU_STAY;
}

// The steps that can be called off come first: file names and edit are given up only after the
// save question and the contest choice have both gone through.
int newFileItem() {
    if (askSaveFirst() != 1) return MENU_STAY;
    int16_t before = gRules.selectedContest;
    // No contest counts as selected while the list is open; a cancel puts the earlier number back.
    gRules.selectedContest = -1;
    if (chooseContest(0, 0) == PICK_CANCELLED) {
        gRules.selectedContest = before;
        return MENU_STAY;
    }
    gLog.entryMode = gSettings.newFileEntryMode;
    gLogFile.currentLogName[0] = 0;
    gLogFile.currentFilePath[0] = 0;
    forgetCutFile();
    recoveredLogDropped();
    requestLogChange(NEW_LOG);
    return MENU_CLOSE;
}

// "<[J]oku muu>": how to get another log format supported; any key closes it.
int otherProgramInfo() {
    // Rows count from the top of the window, and the numbers left out (1, 4, 8) stay as blank
    // lines. Texts with Finnish letters need _cp for the CP437 screen.
    static const struct {
        int row;
        const char* text;
    } LINES[] = {
        {0, "Eivätkö valikossa luetellut tiedostomuodot riitä?"_cp},
        {2, "Haluaisitko Karvelon tallettavan juuri oman ohjelmasi"},
        {3, "tiedostomuodossa?"},
        {5, "Syy siihen, että juuri sinun käyttämääsi lokiohjelmaa ei"_cp},
        {6, "ole lueteltu valikossa on se, että minä en ole kuullut"_cp},
        {7, "kyseisestä ohjelmasta tai että minulla ei ole sitä."_cp},
        {9, "Lisään käyttämäsi ohjelman tiedostomuodon Karvelon"_cp},
        {10, "tuntemiin, jos toimit seuraavasti:"},
        {11, "- Kopioi levykkeelle käyttämäsi lokiohjelma ja mielellään"_cp},
        {12, "  jokin lokitiedosto, jonka olet sillä tehnyt"_cp},
        {13, "- Laita levyke ja SASE kirjekuoreen ja lähetä kirje"_cp},
        {14, "  minulle osoitteeseen:"},
        {15, "      Karvelon tekijä"_cp},
        {16, "      Postilokero 1"},
        {17, "      00100 HELSINKI"},
        {18, "- Tarkkaile postiasi ja viikon tai kuukauden kuluessa"},
        {19, "  tulet todennäköisesti saamaan uuden version Karvelosta,"_cp},
        {20, "  joka tukee käyttämääsi ohjelmaa"_cp},
    };
    setWindowColours(colour(SLOT_INFO_TEXT), colour(SLOT_INFO_FRAME), colour(SLOT_INFO_FRAME));
    openWindow(9, 0, 60, 23, nullptr, WINDOW_STYLE_NEW);
    setTextAttr(colour(SLOT_INFO_TEXT));
    for (const auto& line : LINES) printIn(1, line.row, "%s", line.text);
    // The colour number goes into the text as a single character right after the tilde.
    printIn(1, 22, "~%cTNX!", colour(SLOT_INFO_TNX));
    waitKey();
    closeWindow();
    return MENU_STAY;
}

// An export item: the export, and the notice of the file it wrote.
template <bool (*exportLog)()>
int exportItem() {
    if (exportLog()) noticeExport();
    return MENU_STAY;
}

// The second string is the key, matching the bracketed letter: ADIF takes D because A already
// belongs to OH1AA.
const MenuItem OTHER_FORMAT_ITEMS[] = {
    {"OH1[A]A", "A", exportItem<exportOh1aa>, nullptr},
    {"[L]OGNORM", "L", exportItem<exportLognorm>, nullptr},
    {"[C]abrillo", "C", exportItem<exportCabrillo>, nullptr},
    {"A[D]IF", "D", exportItem<exportAdif>, nullptr},
    {"<[J]oku muu>", "J", otherProgramInfo, nullptr},
};

const MenuItem FILE_ITEMS[] = {
    {"Talleta [S]", "S", saveItem, nullptr},
    {"[L]ataa", "L", loadItem, nullptr},
    {"Poista [D]", "D", deleteItem, nullptr},
    {"Nimeä uudelleen [R]"_cp, "R", renameItem, nullptr},
    {"Uusi tiedosto [N]", "N", newFileItem, nullptr},
    {"Talleta [A]SCIIna", "A", exportItem<exportAscii>, nullptr},
    {"Talleta [m]uussa muod", "M", otherFormatMenu, nullptr},
};

// The item count comes from the array size, so a new row in the table needs no other change.
const Menu OTHER_FORMAT_MENU = {"Muu muoto-valikko:", OTHER_FORMAT_ITEMS,
                                sizeof OTHER_FORMAT_ITEMS / sizeof OTHER_FORMAT_ITEMS[0]};
const Menu FILE_MENU = {"Tiedosto-valikko:", FILE_ITEMS, sizeof FILE_ITEMS / sizeof FILE_ITEMS[0]};

}  // namespace

int fileMenu() { return runMenu(FILE_MENU, false); }

// Outside the unnamed namespace because FILE_ITEMS refers to it before this definition: the M item
// opens this menu from within the file menu.
int otherFormatMenu() { return runMenu(OTHER_FORMAT_MENU, false); }
