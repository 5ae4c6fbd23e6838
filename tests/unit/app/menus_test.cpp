// SPDX-License-Identifier: GPL-3.0-or-later
// The menus: the shared window, the bar, hot keys, sub-menus in and out, and
// the request flags the main menu hands back. The screen is read back at
// each key read (the menu is modal).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/editor_hooks.h"
#include "app/editor_result.h"
#include "app/entry_editor.h"
#include "app/main_menu.h"
#include "files/files_test_support.h"
#include "files/log_file.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "platform/cp437.h"
#include "ui/status_line.h"

using namespace files_test;

namespace {

// One copy of the video memory per key read, taken when the menu asks for a key and so before that
// key acts. gScreens[0] is the menu as first drawn and gScreens[n] shows the effect of the first n
// keys; the tests index their reads by this rule.
std::vector<VideoState> gScreens;
void keepScreen() { gScreens.push_back(gVideo); }

// The quit hook only notes the code and returns, so a test goes on after a quit and can tell "not
// called" (empty) from "called with 0".
std::vector<int> gQuitCodes;
void recordQuit(int code) { gQuitCodes.push_back(code); }

// Scheme 1: frame 0x2a, items 0x20, hot keys and bar 0x2f.
constexpr uint8_t FRAME = 0x2a, TEXT = 0x20, MARK = 0x2f;

class Menus : public FilesStateTest {
protected:
    // The quit hook goes in after resetEditorHooks(), and the observer after gScreens is emptied,
    // so that read 0 belongs to the test's own first menu. Scheme 1 has to be selected because
    // FRAME, TEXT and MARK are that scheme's attributes.
    void SetUp() override {
        FilesStateTest::SetUp();
        resetMenus();
        resetEditor();
        resetEditorHooks();
        gEditorHooks.quitProgram = recordQuit;
        gQuitCodes.clear();
        gScreens.clear();
        setKeyReadObserver(keepScreen);
        selectScheme(1);
    }
    // The observer is global: left in place, it would go on copying screens during tests of other
    // fixtures.
    void TearDown() override {
        setKeyReadObserver(nullptr);
        resetScreen();
        FilesStateTest::TearDown();
    }
    // Runs the modal menu on the given keys until it returns. Each run must use up its keys and
    // leave the window and attribute stacks empty, whichever way the menu was left. gScreens is
    // not cleared here, so a second run in the same test appends its reads; clear it first if the
    // reads are to be indexed from 0 again.
    int run(std::initializer_list<int> keys) {
        queueTestKeys(keys);
        int result = mainMenu();
        EXPECT_EQ(testKeysLeft(), 0);
        EXPECT_EQ(gScreen.windowDepth, 0);
        EXPECT_EQ(gScreen.attrDepth, 0);
        return result;
    }
    // Takes x before y, while cells is indexed row first. at() throws when the menu read fewer
    // keys than the test expects, instead of reading past the end.
    static VideoCell seen(size_t read, int x, int y) { return gScreens.at(read).cells[y][x]; }
    // Keeps cells holding character 0 as NUL characters in the string, so the result can be longer
    // than it looks and a comparison has to allow for them.
    static std::string seenText(size_t read, int x, int y, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(seen(read, x + i, y).ch);
        return s;
    }
    // The heading stands in the 19 inner cells from column 60 and is followed by character 0 when
    // shorter. With no zero cell find() gives npos and all 19 characters are kept.
    static std::string heading(size_t read) {
        std::string s = seenText(read, 60, 3, 19);
        return s.substr(0, s.find('\0'));
    }
    // The item row that carries the bar at a key read (-1: none, -2: several).
    static int barItem(size_t read) {
        // A row counts only when all 20 cells from column 59 to 78 have the bar's attribute. A
        // hot-key letter has the same attribute but colours one cell, so it is not taken for the
        // bar.
        int found = -1;
        for (int item = 0; item < 8; ++item) {
            bool full = true;
            for (int x = 59; x <= 78; ++x) full = full && seen(read, x, 5 + item).attr == MARK;
            if (full) found = found == -1 ? item : -2;
        }
        return found;
    }
};

// An item as printed: the text without brackets, the marked column.
struct Shown {
    std::string text;
    int markColumn;
};
// The closing bracket is erased first so that the index of the opening one stays valid; the
// hot-key letter then slides into that index. "Lokin katselu [V]" has its bracket at 14, so V is
// expected in column 74. Both brackets must be present, as erase() throws on the npos of a failed
// find().
Shown shown(const std::string& item) {
    size_t open = item.find('[');
    std::string text = item;
    text.erase(item.find(']'), 1);
    text.erase(open, 1);
    return {text, 60 + static_cast<int>(open)};
}

}  // namespace

TEST_F(Menus, MainMenuWindowHeadingItemsAndBar) {
    EXPECT_EQ(run({KEY_ESC}), 0);
    ASSERT_EQ(gScreens.size(), 1u);
    // CP437 double-line corners: the window spans columns 58 to 79 and rows 2 to 13.
    EXPECT_EQ(seen(0, 58, 2).ch, 201);
    EXPECT_EQ(seen(0, 79, 2).ch, 187);
    EXPECT_EQ(seen(0, 58, 13).ch, 200);
    EXPECT_EQ(seen(0, 79, 13).ch, 188);
    EXPECT_EQ(seen(0, 58, 2).attr, FRAME);
    EXPECT_EQ(seen(0, 68, 2).ch, 205);  // no title
    EXPECT_EQ(heading(0), "PÄÄVALIKKO:"_cp);
    EXPECT_EQ(seen(0, 60, 3).attr, TEXT);
    const char* items[] = {"Lokin katselu [V] \x1a", "Tulostus [P] \x1a", "Tiedostot [F] \x1a", "[A]setukset \x1a",
                           "OHC-[d]atabase \x1a", "Kilpailusäännöt [R] \x1a"_cp, "Lopetus [Q]"};
    for (int i = 0; i < 7; ++i) {
        Shown s = shown(items[i]);
        EXPECT_EQ(seenText(0, 60, 5 + i, static_cast<int>(s.text.size())), s.text) << i;
        // The cell after a short item holds 0, not a space. An item of 19 characters, such as
        // "Kilpailusäännöt R" with its arrow, fills the inner width and the next cell is already
        // the frame, so it is not checked.
        if (s.text.size() < 19) {
            EXPECT_EQ(seen(0, 60 + static_cast<int>(s.text.size()), 5 + i).ch, 0) << i;
        }
        // Item 0 is under the bar, which hides its hot-key colouring. Item 3 is the one whose
        // marked letter comes first, hence the exception at column 60.
        if (i > 0) {
            EXPECT_EQ(seen(0, s.markColumn, 5 + i).attr, MARK) << i;
            EXPECT_EQ(seen(0, 60, 5 + i).attr, i == 3 ? MARK : TEXT) << i;
            EXPECT_EQ(seen(0, 59, 5 + i).attr, TEXT) << i;
        }
    }
    EXPECT_EQ(barItem(0), 0);
    EXPECT_EQ(gScreens[0].cursorY, 5);  // the cursor stands at the start of the bar's row
    EXPECT_EQ(gScreens[0].cursorX, 59);
}

TEST_F(Menus, ClosingRestoresTheScreenAndShowsTheInsertMode) {
    // A screen full of dots makes anything the closed window leaves behind visible.
    for (int y = 0; y < SCREEN_ROWS; ++y)
        for (int x = 0; x < SCREEN_COLUMNS; ++x) gVideo.cells[y][x] = VideoCell{'.', 0x07};
    for (int key : {KEY_ESC, KEY_F10}) {
        gScreen.insertMode = 1;
        queueTestKeys({KEY_INS, key});
        EXPECT_EQ(mainMenu(), 0);
        EXPECT_EQ(gScreen.insertMode, 0);
        EXPECT_EQ(gVideo.cells[2][58].ch, '.');
        EXPECT_EQ(gVideo.cells[13][79].ch, '.');
        EXPECT_EQ(gVideo.cells[5][70].ch, '.');
        // These cells lie inside the area the menu covered, so the status text can only show here
        // if it is written after the window has given back the saved screen.
        std::string status;
        for (int x = 58; x < 72; ++x) status += static_cast<char>(gVideo.cells[10][x].ch);
        EXPECT_EQ(status, "   Insert: OFF");
    }
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(Menus, BarMovesWithinTheItemsAndGivesTheHotKeyBack) {
    struct Case {
        std::vector<int> moves;
        int bar;
    } cases[] = {
        {{KEY_UP}, 0},
        {{KEY_DOWN, KEY_DOWN, KEY_UP}, 1},
        {{KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN}, 6},
        {{KEY_DOWN, KEY_F1, KEY_HOME, KEY_PGDN, KEY_INS}, 1},  // other extended keys leave it
        {{KEY_DOWN, 2, 8, 9, 254, 255}, 1},                    // so do control codes
    };
    for (const Case& c : cases) {
        gScreens.clear();
        for (int k : c.moves) queueTestKeys({k});
        queueTestKeys({KEY_ESC});
        EXPECT_EQ(mainMenu(), 0);
        // Each move costs one read, so the read of the closing Esc shows the bar after all the
        // moves. Eight Downs, for example, stop at item 6, the last of seven.
        size_t last = gScreens.size() - 1;
        EXPECT_EQ(last, c.moves.size());
        EXPECT_EQ(heading(last), "PÄÄVALIKKO:"_cp);
        EXPECT_EQ(barItem(last), c.bar) << c.moves.size();
    }
    // Off item 0 again: its row is back in the text colour with "V" marked.
    gScreens.clear();
    run({KEY_DOWN, KEY_ESC});
    EXPECT_EQ(seen(1, 59, 5).attr, TEXT);
    EXPECT_EQ(seen(1, 73, 5).attr, TEXT);
    EXPECT_EQ(seen(1, 74, 5).attr, MARK);
    EXPECT_EQ(seen(1, 74, 5).ch, 'V');
    EXPECT_EQ(seen(1, 75, 5).attr, TEXT);
}

// The letters work in either case, and 'o' opens the settings menu as well although the marked
// letter there is A.
TEST_F(Menus, HotKeysEnterAndRightOpenTheSubMenus) {
    struct Case {
        std::vector<int> keys;
        const char* heading;
        int mainItem;
    } cases[] = {
        {{'V'}, "Katselu-valikko:", 0},
        {{'p'}, "Tulostus-valikko:", 1},
        {{'F'}, "Tiedosto-valikko:", 2},
        {{'A'}, "Asetukset-valikko:", 3},
        {{'o'}, "Asetukset-valikko:", 3},
        {{'D'}, "Database-valikko:", 4},
        {{'R'}, "Kilpailut-valikko:", 5},
        {{KEY_DOWN, KEY_DOWN, KEY_ENTER}, "Tiedosto-valikko:", 2},
        {{KEY_DOWN, KEY_RIGHT}, "Tulostus-valikko:", 1},
    };
    for (const Case& c : cases) {
        gScreens.clear();
        for (int k : c.keys) queueTestKeys({k});
        queueTestKeys({KEY_LEFT, KEY_ESC});  // back to the main menu, then out
        EXPECT_EQ(mainMenu(), 0);
        EXPECT_EQ(testKeysLeft(), 0);
        // The read after the opening keys is the sub-menu's first. Left then gives one more read,
        // in the main menu with the bar on the item that was opened, which makes the total sub +
        // 2.
        size_t sub = c.keys.size();
        ASSERT_EQ(gScreens.size(), sub + 2);
        EXPECT_EQ(heading(sub), c.heading);
        EXPECT_EQ(barItem(sub), 0);
        EXPECT_EQ(heading(sub + 1), "PÄÄVALIKKO:"_cp);
        EXPECT_EQ(barItem(sub + 1), c.mainItem) << c.heading;
    }
    gScreens.clear();
    // Read 3 is the closing Esc's, so it shows the menu after Left has been tried.
    run({'X', '1', KEY_LEFT, KEY_ESC});  // no hot keys, and Left at the top: nothing
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(heading(i), "PÄÄVALIKKO:"_cp);
        EXPECT_EQ(barItem(i), 0);
    }
}

TEST_F(Menus, SubMenuItemsAndHotKeyColours) {
    struct Case {
        int key;
        std::vector<const char*> items;
    } cases[] = {
        {'V',
         {"N[o]rmaali järjestys"_cp, "Kutsun mukaan [C]", "[N]umeron mukaan", "Kertoimen mukaan [M]",
          "Ryhmän mukaan [G]"_cp, "Ajan mukaan [T]"}},
        {'P', {"Koh[d]e: KIRJOITIN", "[L]oki", "Yhteenveto [S]", "L[o]ki + yhteenveto"}},
        {'F',
         {"Talleta [S]", "[L]ataa", "Poista [D]", "Nimeä uudelleen [R]"_cp, "Uusi tiedosto [N]", "Talleta [A]SCIIna",
          "Talleta [m]uussa muod"}},
        {'A',
         {"[M]oodi: IC", "Käyttäjän tiedot [U]"_cp, "Kirjoitin optiot [P]", "Yleiset optiot [G]", "[C]W-optiot",
          "Näppäin[k]omennot"_cp, "[A]seta aika"}},
        {'D', {"Päivitä databasea [U]"_cp, "Database [o]ptiot", "Tuhoa database [D]"}},
        {'R', {"Muuta sääntöjä [C]"_cp, "Uudet säännöt [N]"_cp, "Poista säännöt [D]"_cp, "Valitse [s]äännöt"_cp}},
    };
    for (const Case& c : cases) {
        // Two reads per case: the hot key in the main menu, then Esc in the sub-menu, which closes
        // both levels. The sub-menu's bar is on item 0, so hot-key colours are checked from item 1
        // on.
        gScreens.clear();
        queueTestKeys({c.key, KEY_ESC});
        EXPECT_EQ(mainMenu(), 0);
        ASSERT_EQ(gScreens.size(), 2u);
        for (size_t i = 0; i < c.items.size(); ++i) {
            Shown s = shown(c.items[i]);
            int row = 5 + static_cast<int>(i);
            EXPECT_EQ(seenText(1, 60, row, static_cast<int>(s.text.size())), s.text);
            if (s.text.size() < 19) {
                EXPECT_EQ(seen(1, 60 + static_cast<int>(s.text.size()), row).ch, 0) << s.text;
            }
            if (i > 0) {
                EXPECT_EQ(seen(1, s.markColumn, row).attr, MARK) << s.text;
            }
        }
        EXPECT_EQ(seen(1, 60, 5 + static_cast<int>(c.items.size())).ch, 0);  // nothing below
    }
    // Third level: read 0 is the main menu, read 1 the file menu and read 2 the format menu.
    gScreens.clear();
    queueTestKeys({'F', 'M', KEY_ESC});
    mainMenu();
    EXPECT_EQ(heading(2), "Muu muoto-valikko:");
    EXPECT_EQ(seenText(2, 60, 5, 5), "OH1AA");
    EXPECT_EQ(seenText(2, 60, 6, 7), "LOGNORM");
    EXPECT_EQ(seenText(2, 60, 7, 8), "Cabrillo");
    EXPECT_EQ(seen(2, 60, 7).attr, MARK);  // [C]abrillo
    EXPECT_EQ(seenText(2, 60, 8, 4), "ADIF");
    EXPECT_EQ(seen(2, 60, 8).attr, TEXT);
    EXPECT_EQ(seen(2, 61, 8).attr, MARK);  // A[D]IF
    EXPECT_EQ(seenText(2, 60, 9, 10), "<Joku muu>");
    EXPECT_EQ(seen(2, 60, 9).attr, TEXT);
    // The marked letter is the J after the angle bracket, not the first character of the item.
    EXPECT_EQ(seen(2, 61, 9).attr, MARK);
}

TEST_F(Menus, EscAndF10InASubMenuCloseEverything) {
    for (int key : {KEY_ESC, KEY_F10}) {
        EXPECT_EQ(run({'F', key}), 0);
        EXPECT_EQ(run({'F', 'M', key}), 0);  // from the third level too
    }
}

TEST_F(Menus, EntryModeAndPrintTargetToggleInPlace) {
    gLog.entryMode = ENTRY_IC;
    // Three toggles take IC to AC, back to IC and to AC again. Read 1 is before any of them, read
    // 2 follows Down, and reads 3 to 5 follow one toggle each.
    EXPECT_EQ(run({'A', KEY_DOWN, 'm', 'M', 'M', KEY_ESC}), 0);
    EXPECT_EQ(gLog.entryMode, ENTRY_AC);
    EXPECT_EQ(seenText(1, 60, 5, 9), "Moodi: IC");
    EXPECT_EQ(seenText(3, 60, 5, 9), "Moodi: AC");
    EXPECT_EQ(seenText(4, 60, 5, 9), "Moodi: IC");
    EXPECT_EQ(seenText(5, 60, 5, 9), "Moodi: AC");
    EXPECT_EQ(barItem(2), 1);
    EXPECT_EQ(barItem(3), 0);  // the hot key moved the bar to its item

    gScreens.clear();
    // D switches to the file and Enter, on the item the hot key chose, switches back to the
    // printer.
    EXPECT_EQ(run({'P', 'D', KEY_ENTER, KEY_ESC}), 0);
    EXPECT_EQ(seenText(1, 60, 5, 16), "Kohde: KIRJOITIN");
    // "Kohde: TIEDOSTO" is one character shorter than the printer text, so the 16th cell must be
    // 0: the old final N has to be wiped when the item is reprinted.
    EXPECT_EQ(seenText(2, 60, 5, 16), std::string("Kohde: TIEDOSTO") + '\0');
    EXPECT_EQ(seenText(3, 60, 5, 16), "Kohde: KIRJOITIN");
    EXPECT_EQ(gMenus.printTarget, PRINT_TO_PRINTER);
    // The target outlives the menu, so one toggle from the printer left by the run above ends at
    // the file.
    run({'P', 'D', KEY_ESC});
    EXPECT_EQ(gMenus.printTarget, PRINT_TO_FILE);
}

TEST_F(Menus, QuitAsksToSaveFirst) {
    EXPECT_EQ(run({KEY_UP, 'Q'}), 0);  // unmodified: no question
    EXPECT_EQ(gQuitCodes, std::vector<int>{0});

    gQuitCodes.clear();
    gScreens.clear();
    gLog.logModified = true;
    // The first Esc answers the question at read 1, the second closes the menu at read 2. The hot
    // key has moved the bar to item 6 even though the quit was called off.
    EXPECT_EQ(run({'q', KEY_ESC, KEY_ESC}), 0);  // Esc at the question: the menu stays
    EXPECT_TRUE(gQuitCodes.empty());
    bool asked = false;
    for (int y = 0; y < SCREEN_ROWS; ++y)
        asked = asked || seenText(1, 0, y, 80).find("Talletatko uuden tiedoston?") != std::string::npos;
    EXPECT_TRUE(asked);
    EXPECT_EQ(heading(2), "PÄÄVALIKKO:"_cp);
    EXPECT_EQ(barItem(2), 6);

    gScreens.clear();
    EXPECT_EQ(run({'Q', 'E'}), 0);  // "no": quit without saving
    EXPECT_EQ(gQuitCodes, std::vector<int>{0});
}

TEST_F(Menus, ViewsDisabledAnswersWithAnErrorBox) {
    gMenus.viewsDisabled = true;
    // Enter answers the error box shown at read 1; read 2 is the main menu again, with no sub-menu
    // opened.
    EXPECT_EQ(run({'V', KEY_ENTER, KEY_ESC}), 0);
    bool shown = false;
    for (int y = 0; y < SCREEN_ROWS; ++y)
        shown = shown || seenText(1, 0, y, 80).find("Katselu on disabloitu!") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_EQ(heading(2), "PÄÄVALIKKO:"_cp);
    EXPECT_FALSE(recordedTones().empty());  // the error box's double beep

    gMenus.viewsDisabled = false;
    gScreens.clear();
    run({'V', KEY_ESC});
    EXPECT_EQ(heading(1), "Katselu-valikko:");
}

TEST_F(Menus, ContestChoiceAsksForAFullRedrawEvenWhenCancelled) {
    gRules.selectedContest = 2;
    // The first Esc leaves the contest list at read 2, the second the menu at read 3. The redraw
    // flags come back although the selection is unchanged.
    EXPECT_EQ(run({'R', 'S', KEY_ESC, KEY_ESC}), REDRAW_ROWS | REDRAW_SCREEN);
    EXPECT_EQ(gRules.selectedContest, 2);
    EXPECT_EQ(heading(3), "Kilpailut-valikko:");
    EXPECT_EQ(barItem(3), 3);
    EXPECT_EQ(run({KEY_ESC}), 0);  // each opening starts from none
}

TEST_F(Menus, SetClockClosesAllMenus) {
    EXPECT_EQ(run({'A', 'A', KEY_ESC}), 0);
    // Main menu, settings menu and clock are the three reads. A menu that stayed open after the
    // clock's Esc would have read a fourth key.
    EXPECT_EQ(gScreens.size(), 3u);
}

TEST_F(Menus, RenameLeavesTheBarOnItsItem) {
    // The first Esc gives up the renaming; read 3 is the file menu again, with the bar on item 3,
    // the one R selected.
    EXPECT_EQ(run({'F', 'R', KEY_ESC, KEY_ESC}), 0);
    EXPECT_EQ(heading(3), "Tiedosto-valikko:");
    EXPECT_EQ(barItem(3), 3);
}

TEST_F(Menus, OtherProgramInformationWindow) {
    // Read 3 is the information window, which 'x' closes; read 4 is the format menu it was opened
    // from.
    EXPECT_EQ(run({'F', 'M', 'J', 'x', KEY_ESC}), 0);
    EXPECT_EQ(seen(3, 9, 0).ch, 201);
    EXPECT_EQ(seen(3, 70, 24).ch, 188);
    const char* first = "Eivätkö valikossa luetellut tiedostomuodot riitä?"_cp;
    const char* last = "  joka tukee käyttämääsi ohjelmaa"_cp;
    // CP437 text has one byte per character, so strlen() is also the number of cells to compare.
    EXPECT_EQ(seenText(3, 11, 1, static_cast<int>(std::strlen(first))), first);
    EXPECT_EQ(seenText(3, 11, 21, static_cast<int>(std::strlen(last))), last);
    EXPECT_EQ(seenText(3, 11, 23, 4), "TNX!");
    EXPECT_EQ(seen(3, 11, 23).attr, colour(80));
    EXPECT_EQ(seen(3, 11, 1).attr, colour(79));
    EXPECT_EQ(heading(4), "Muu muoto-valikko:");
    EXPECT_EQ(barItem(4), 4);
}

TEST_F(Menus, NewFileCancelledKeepsTheContest) {
    gRules.selectedContest = 2;
    std::strcpy(gLogFile.currentLogName, "Kisa");
    // The first Esc leaves the contest list and the second the file menu. The result is 0 and not
    // NEW_LOG, so the caller keeps its log.
    EXPECT_EQ(run({'F', 'N', KEY_ESC, KEY_ESC}), 0);
    EXPECT_EQ(gRules.selectedContest, 2);
    EXPECT_STREQ(gLogFile.currentLogName, "Kisa");
    EXPECT_FALSE(gEditor.discardEdit);
}

TEST_F(Menus, NewFileStartsAnUnnamedLog) {
    gRules.selectedContest = 2;
    // The current mode and the one for new files differ on purpose, so the check for AC below
    // shows that the setting was applied.
    gLog.entryMode = ENTRY_IC;
    gSettings.newFileEntryMode = ENTRY_AC;
    gLog.fastSaveMarks[3] = 1;
    std::strcpy(gLogFile.currentLogName, "Kisa");
    std::strcpy(gLogFile.currentFilePath, "KISA.KVL");
    // The first contest of the list; the own-group questions are answered by Esc.
    queueTestKeys({'F', 'N', KEY_HOME, KEY_ENTER});
    int result = mainMenu();
    EXPECT_EQ(result, NEW_LOG);
    EXPECT_GE(gRules.selectedContest, 0);
    EXPECT_LT(gRules.selectedContest, NULL_CONTEST_INDEX);  // no "<NULL>" offered
    EXPECT_EQ(gLog.entryMode, ENTRY_AC);
    EXPECT_STREQ(gLogFile.currentLogName, "");
    EXPECT_STREQ(gLogFile.currentFilePath, "");
    EXPECT_TRUE(gEditor.discardEdit);
    EXPECT_EQ(gLog.fastSaveMarks[3], 0);
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(Menus, LoadReplacesTheLogInAcMode) {
    gRules.selectedContest = 2;
    fillLog(3);
    std::strcpy(gLogFile.currentFilePath, "KISA.KVL");
    std::strcpy(gLogFile.currentLogName, "Kisa");
    ASSERT_TRUE(saveLog(true));
    // The log in memory is cut to one record after saving, so a count of 3 later can only come
    // from the file.
    fillLog(1);
    // With the log unmodified the next key read after L is the file name; the queue holds no
    // answer to a save question.
    gLog.logModified = false;
    gLog.entryMode = ENTRY_IC;
    gLog.fastSaveMarks[0] = 1;
    gSettings.loadShowsList = 0;

    queueTestKeys({'F', 'L'});
    // Typed without its extension, the name still finds KISA.KVL.
    queueTestText("KISA");
    queueTestKeys({KEY_ENTER});
    EXPECT_EQ(mainMenu(), RESET_VIEW);
    EXPECT_EQ(testKeysLeft(), 0);
    EXPECT_EQ(gLog.count, 3);
    EXPECT_EQ(gLog.entryMode, ENTRY_AC);
    EXPECT_TRUE(gEditor.discardEdit);
    EXPECT_EQ(gLog.fastSaveMarks[0], 0);

    // A cancelled file choice changes nothing and the menu stays.
    gEditor.discardEdit = false;
    gLog.entryMode = ENTRY_IC;
    gScreens.clear();
    // Reads: main menu, file menu, file name, then the file menu again with the bar still on the
    // load item.
    EXPECT_EQ(run({'F', 'L', KEY_ESC, KEY_ESC}), 0);
    EXPECT_EQ(heading(3), "Tiedosto-valikko:");
    EXPECT_EQ(barItem(3), 1);
    EXPECT_EQ(gLog.entryMode, ENTRY_IC);
    EXPECT_FALSE(gEditor.discardEdit);
}

TEST_F(Menus, ANewColourSchemeClosesTheMenusWithAFullRedraw) {
    // Starts from 0 so that one Space on the colour field makes it 1, a change the form must
    // report. Scheme 1 is also the one MARK belongs to, so barItem() still works in the second
    // half.
    gSettings.colourScheme = 0;
    queueTestKeys({'A', 'G'});
    for (int i = 0; i < 12; ++i) queueTestKeys({KEY_TAB});  // to "Värit:"
    queueTestKeys({KEY_SPACE, KEY_ENTER});
    EXPECT_EQ(mainMenu(), REDRAW_ROWS | REDRAW_SCREEN);
    EXPECT_EQ(testKeysLeft(), 0);
    EXPECT_EQ(gSettings.colourScheme, 1);
    EXPECT_EQ(gScreen.windowDepth, 0);

    // Left unchanged, the form hands back to the settings menu.
    gScreens.clear();
    // Esc at read 2 leaves the form unchanged, so no flags are raised and read 3 is the settings
    // menu with the bar on the general options.
    EXPECT_EQ(run({'A', 'G', KEY_ESC, KEY_ESC}), 0);
    EXPECT_EQ(heading(3), "Asetukset-valikko:");
    EXPECT_EQ(barItem(3), 3);
}
