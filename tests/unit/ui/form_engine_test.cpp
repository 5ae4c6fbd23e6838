// SPDX-License-Identifier: GPL-3.0-or-later
// The form engine: field types, editing keys, storing with the range and
// letter checks, moving between fields, insert mode kept across a form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "ui/form.h"
#include "ui/forms_test_util.h"
#include "ui/screen.h"

namespace {

// Drives the form engine the way an operator does: a test adds fields bound to local variables,
// queues keys, calls runForm, then checks the variables, the cells in video memory and the
// recorded tones. The keys must be queued before runForm, which takes them as its input. The
// variables must outlive the run, because the field table keeps pointers to them. The setup leaves
// an empty form open with overwrite mode on, and a test may run the same table several times, each
// run starting from the current values of the variables.
class FormEngine : public ::testing::Test {
protected:
    void SetUp() override {
        resetVideo();
        resetScreen();
        selectScheme(1);
        resetSettings();
        // Must follow resetSettings. With beeps at 0 a refused key records no tone, and the beep
        // counts below would have nothing to count.
        gSettings.beeps = 1;
        resetForm();
        useTestKeys(true);
        useRecordingSound(true);
        recordedTones().clear();
        gScreen.insertMode = 0;
        beginForm("Testi");
    }
    // Most tests leave their form window open, so the windows are closed here.
    void TearDown() override {
        while (gScreen.windowDepth > 0) closeWindow();
        useTestKeys(false);
        useRecordingSound(false);
    }

    // A prompt at (2, row) of the window, then the field after it.
    static const FormField& field(int row, int low, int high, char type, int16_t* value) {
        // The prompt has to be printed first: addField is given no position and puts the field
        // where the last printing ended.
        printMarked(2, row, "Kenttä: "_cp);
        addField(low, high, type, value);
        // Refers to the table entry itself, not a copy. Tests keep it while they add more fields,
        // so entries must not move as the table grows.
        return gForm.table.fields[gForm.table.count - 1];
    }
    // For text types high is the number of cells, so the buffer needs high + 1 bytes: 11 cells go
    // with char[12].
    static const FormField& textField(int row, int high, char type, char* text) {
        printMarked(2, row, "Kenttä: "_cp);
        addField(0, high, type, text);
        return gForm.table.fields[gForm.table.count - 1];
    }
    // The cells of a field as they stand on the screen.
    static std::string cells(const FormField& f) { return screenText(f.x + 1, f.y + 1, formFieldCells(f)); }
    // One refused key sounds 800 Hz for 150 ms twice, so the matching tones are halved: four tones
    // mean two refusals.
    static int doubleBeeps() {
        int n = 0;
        for (const ToneEvent& t : recordedTones())
            if (t.hz == 800 && t.ms == 150) ++n;
        return n / 2;
    }
    // Judged by sound alone: a tone that is neither silence (0 Hz) nor the 800 Hz refusal beep
    // counts as the error box. It tells that a box was opened since the tones were last cleared,
    // not that one is still open.
    static bool errorBoxShown() {
        for (const ToneEvent& t : recordedTones())
            if (t.hz != 800 && t.hz != 0) return true;
        return false;
    }
};

TEST_F(FormEngine, FieldFollowsItsPromptInTheWindow) {
    int16_t v = 0;
    const FormField& f = field(3, 1, 12, FIELD_NUMBER, &v);
    EXPECT_EQ(f.x, 10);  // "Kenttä: " is 8 cells from column 2
    EXPECT_EQ(f.y, 3);
    queueTestKeys({KEY_ESC});
    runForm(0);
    // Window coordinates lie one below screen coordinates here: the prompt printed at (2, 3) is
    // read back from (3, 4).
    EXPECT_EQ(screenText(3, 4, 8), std::string("Kenttä: "_cp));
    EXPECT_EQ(gVideo.cells[4][3].attr, colour(58));  // prompt slot
    EXPECT_EQ(cells(f), "0 ");
}

struct CellCase {
    int low, high;
    char type;
    int cells;
};

// A number field is as wide as the digits of its maximum, plus one cell for the sign when the
// minimum is negative: -12 to 12 needs 2 + 1 = 3. For text types the maximum is itself the width,
// and a yes/no field has one cell whatever its letters.
TEST_F(FormEngine, CellsOfNumberFieldsFollowTheMaximum) {
    const CellCase cases[] = {
        {1, 9999, 'N', 4}, {1, 12, 'N', 2}, {-12, 12, 'N', 3}, {300, 19200, 'N', 5},
        {10, 80, 'n', 2},  {0, 9, 'd', 1},  {0, 31, 'S', 31}, {0, 11, 's', 11}, {'E', 'K', 'B', 1},
    };
    for (const CellCase& c : cases) {
        FormField f{0, 0, static_cast<int16_t>(c.low), static_cast<int16_t>(c.high), c.type, nullptr};
        EXPECT_EQ(formFieldCells(f), c.cells) << c.type << " " << c.high;
    }
}

// The texts are padded to one width so that a short entry covers all cells of a longer one shown
// before it. strlen can stand for cells because the CP437 strings hold one byte per character.
TEST_F(FormEngine, EveryChoiceTextHasTheWidthOfItsField) {
    const struct { char type; int count, cells; } lists[] = {
        {'a', 3, 9},  {'c', 2, 2},  {'e', 6, 13}, {'j', 3, 16}, {'k', 6, 21}, {'m', 2, 3},
        {'o', 2, 16}, {'p', 3, 4},  {'r', 3, 22}, {'t', 2, 23}, {'u', 2, 11}, {'w', 12, 11},
    };
    for (const auto& l : lists) {
        const FormChoiceList* c = formChoiceList(l.type);
        // ASSERT, not EXPECT: the lines below dereference the pointer.
        ASSERT_NE(c, nullptr) << l.type;
        EXPECT_EQ(c->count, l.count) << l.type;
        EXPECT_EQ(c->cells, l.cells) << l.type;
        for (int i = 0; i < c->count; ++i) EXPECT_EQ(static_cast<int>(std::strlen(c->texts[i])), l.cells) << l.type << i;
    }
    EXPECT_EQ(formChoiceList('N'), nullptr);
    EXPECT_STREQ(formChoiceList('w')->texts[10], "Ei käytössä"_cp);
    EXPECT_STREQ(formChoiceList('w')->texts[11], "cwdaemon   ");
    EXPECT_STREQ(formChoiceList('k')->texts[5], "Vastaanotetut ryhmät "_cp);
}

// For a yes/no field the limits are the two accepted letters, not numbers; the high one, K, is
// stored as 1.
TEST_F(FormEngine, YesNoLetterIsUpperCasedAndStored) {
    int16_t v = 0;
    const FormField& f = field(1, 'E', 'K', FIELD_YES_NO, &v);
    queueTestKeys({'k', KEY_ENTER});
    // runForm returns 1 when the form is accepted with Enter and 0 when it is left with Esc.
    EXPECT_EQ(runForm(0), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(cells(f), "K");
}

TEST_F(FormEngine, YesNoWrongLetterKeepsTheFieldOpen) {
    int16_t v = 0;
    field(1, 'E', 'K', FIELD_YES_NO, &v);
    queueTestKeys({'x', KEY_ENTER, KEY_ENTER /* closes the error box */, KEY_ESC});
    EXPECT_EQ(runForm(0), 0);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(errorBoxShown());
    // Had the wrong letter been accepted, the first Enter would have ended the form and left keys
    // in the queue.
    EXPECT_EQ(testKeysLeft(), 0);
}

TEST_F(FormEngine, YesNoAfterTheErrorTheSameFieldIsEditedAgain) {
    int16_t v = 0, other = 0;
    field(1, 'E', 'K', FIELD_YES_NO, &v);
    field(2, 'E', 'K', FIELD_YES_NO, &other);
    // The Tab fails to store x and so must not move on; the k typed after the error box shows by
    // its target which field is being edited.
    queueTestKeys({'x', KEY_TAB, KEY_ENTER /* error box */, 'k', KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(FormEngine, NumberWithLeadingZeroIsStoredAndShownPlainOnReentry) {
    int16_t v = 1, other = 0;
    const FormField& f = field(1, 1, 12, FIELD_NUMBER, &v);
    field(2, 0, 9, FIELD_NUMBER, &other);
    // The cells hold "05" when Tab stores them as 5; coming back with Shift-Tab redraws the field
    // from the value, as "5 ".
    queueTestKeys({'0', '5', KEY_TAB, KEY_SHIFT_TAB, KEY_ESC});
    EXPECT_EQ(runForm(0), 0);
    EXPECT_EQ(v, 5);  // stored when it was left, though the form was cancelled
    EXPECT_EQ(cells(f), "5 ");
    EXPECT_EQ(gVideo.cells[f.y + 1][f.x + 1].attr, colour(60));
}

TEST_F(FormEngine, SignedNumberHasASignCell) {
    int16_t v = 0;
    const FormField& f = field(1, -12, 12, FIELD_NUMBER, &v);
    EXPECT_EQ(formFieldCells(f), 3);
    queueTestKeys({'-', '5', KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_EQ(v, -5);
}

TEST_F(FormEngine, NumberOutOfRangeIsRefused) {
    int16_t v = 0;
    field(1, -12, 12, FIELD_NUMBER, &v);
    queueTestKeys({'1', '3', KEY_ENTER, KEY_ENTER /* error box */, KEY_ESC});
    EXPECT_EQ(runForm(0), 0);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(errorBoxShown());
}

TEST_F(FormEngine, AfterARangeErrorTheCellsStayAsTypedAndEditingStartsAtTheFirstCell) {
    int16_t v = 0;
    const FormField& f = field(1, -12, 12, FIELD_NUMBER, &v);
    // The refused "13 " stays in the cells, so the minus over the 1 leaves "-3 ", which is in
    // range. A redraw from the stored 0 would have lost the 3.
    queueTestKeys({'1', '3', KEY_ENTER, KEY_ENTER /* error box */, '-', KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_EQ(v, -3);  // "-3": the minus went over the first cell
    EXPECT_EQ(cells(f), "-3 ");
}

TEST_F(FormEngine, NumberFieldsRefuseLettersWithTheDoubleBeep) {
    // beeps counts refused keys, not single tones.
    struct Case { char type; std::vector<int> keys; int16_t stored; int beeps; };
    // A refused key must not move the cursor. In the second case "26 " becomes "16 ", x is
    // refused, and 2 lands on the second cell: 12.
    const Case cases[] = {
        {FIELD_NUMBER, {'Y', 'k', KEY_ENTER}, 26, 2},  // the year stays, not 0
        {FIELD_NUMBER, {'1', 'x', '2', KEY_ENTER}, 12, 1},
        {FIELD_NUMBER_NONE, {'a', KEY_ENTER}, 26, 1},
        {FIELD_NUMBER_DASH, {'4', '.', '0', KEY_ENTER}, 40, 1},
        {FIELD_NUMBER, {'-', '5', KEY_ENTER}, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The counts are per case, so tones of the round before must go.
        recordedTones().clear();
        beginForm("Testi");
        // A start value other than 0 makes a field wrongly stored as empty show up.
        int16_t v = 26;
        field(1, -99, 99, c.type, &v);
        for (int k : c.keys) queueTestKeys({k});
        EXPECT_EQ(runForm(0), 1);
        EXPECT_EQ(v, c.stored);
        EXPECT_EQ(doubleBeeps(), c.beeps);
        EXPECT_FALSE(errorBoxShown());
        endForm();
    }
}

// Zero means none here: it is shown as a dash and accepted although the range starts at 10.
// Deleting both digits of 40 leaves a blank field, which is stored as 0 as well.
TEST_F(FormEngine, NoneFieldShowsDashAndTakesZeroWithoutCheck) {
    int16_t v = 0;
    const FormField& f = field(1, 10, 80, FIELD_NUMBER_NONE, &v);
    queueTestKeys({KEY_ESC});
    runForm(0);
    EXPECT_EQ(cells(f), "- ");
    recordedTones().clear();
    v = 40;
    queueTestKeys({KEY_DEL, KEY_DEL, KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(errorBoxShown());
}

TEST_F(FormEngine, NoneFieldOtherValuesKeepTheRange) {
    int16_t v = 0;
    field(1, 10, 80, FIELD_NUMBER_NONE, &v);
    queueTestKeys({'5', KEY_ENTER, KEY_ENTER /* error box */, KEY_ESC});
    EXPECT_EQ(runForm(0), 0);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(errorBoxShown());
}

TEST_F(FormEngine, DashFieldShowsOneDash) {
    int16_t v = 0, w = 77;
    const FormField& f = field(1, 0, 999, FIELD_NUMBER_DASH, &v);
    const FormField& g = field(2, 0, 999, FIELD_NUMBER_DASH, &w);
    // Only the first field is visited, yet both are drawn. Enter on the untouched dash reads it
    // back as 0.
    queueTestKeys({KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_EQ(cells(f), "-  ");
    EXPECT_EQ(cells(g), "77 ");
    EXPECT_EQ(v, 0);
}

// The list has three entries, 0 to 2. Left from 0 wraps to 2, and Space steps forward like Right,
// so from 2 it wraps to 0. The limits are 0 because the list itself bounds the value.
TEST_F(FormEngine, ChoiceFieldWrapsBothWays) {
    int16_t v = 0;
    const FormField& f = field(1, 0, 0, 'a', &v);
    queueTestKeys({KEY_LEFT, KEY_ESC});
    runForm(0);
    EXPECT_EQ(cells(f), "AJOITTAIN");
    EXPECT_EQ(v, 0);  // Esc: not stored
    v = 2;
    queueTestKeys({KEY_SPACE, KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(cells(f), "OFF      ");
    queueTestKeys({KEY_RIGHT, KEY_RIGHT, KEY_LEFT, KEY_ENTER});
    runForm(0);
    EXPECT_EQ(v, 1);
}

TEST_F(FormEngine, ChoiceFieldRefusesLettersWithTheDoubleBeep) {
    int16_t v = 1;
    const FormField& f = field(1, 0, 0, 'a', &v);
    // Backspace and Del are ignored silently in a choice field; only the letter beeps, hence a
    // count of one for three keys.
    queueTestKeys({'x', KEY_BACKSPACE, KEY_DEL, KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_EQ(doubleBeeps(), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(cells(f), "AINA     ");
    gSettings.beeps = 0;
    recordedTones().clear();
    queueTestKeys({'x', KEY_ENTER});
    runForm(0);
    EXPECT_TRUE(recordedTones().empty());
}

TEST_F(FormEngine, ChoiceHomeAndEndShowTheEntryTheyStore) {
    int16_t v = 4;
    const FormField& f = field(1, 0, 0, 'w', &v);
    // No Enter follows: the Tab alone stores entry 11, though there is no next field to go to.
    queueTestKeys({KEY_END, KEY_TAB});
    runForm(0);
    EXPECT_EQ(v, 11);
    EXPECT_EQ(cells(f), "cwdaemon   ");
    queueTestKeys({KEY_HOME, KEY_ENTER});
    runForm(0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(cells(f), "Kaiutin    ");
}

TEST_F(FormEngine, ChoiceValueOutsideTheListShowsTheFirstEntry) {
    int16_t v = 40;
    const FormField& f = field(1, 0, 0, 'p', &v);
    // Enter stores the entry shown, so the stray 40 is replaced by 0 without an error.
    queueTestKeys({KEY_ENTER});
    runForm(0);
    EXPECT_EQ(cells(f), "LPT1");
    EXPECT_EQ(v, 0);
}

TEST_F(FormEngine, TabOnTheLastAndUpOnTheFirstFieldStoreAndStay) {
    int16_t a = 1, b = 1;
    field(1, 0, 99, FIELD_NUMBER, &a);
    field(2, 0, 99, FIELD_NUMBER, &b);
    queueTestKeys({'7', KEY_TAB, '8', KEY_ESC});
    EXPECT_EQ(runForm(1), 0);
    EXPECT_EQ(b, 7);  // Tab stored it and editing went on in the same field
    EXPECT_EQ(a, 1);
    // Up stores 6 and stays on the first field with the cursor back on its first cell, so 5
    // replaces the 6. Down then stores 5 and moves on, and 4 goes over the 7 left by the first
    // run.
    queueTestKeys({'6', KEY_UP, '5', KEY_DOWN, '4', KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 4);
}

TEST_F(FormEngine, HighlightMovesWithTheCurrentField) {
    int16_t a = 1, b = 2, c = 3;
    const FormField& fa = field(1, 0, 9, FIELD_NUMBER, &a);
    const FormField& fb = field(2, 0, 9, FIELD_NUMBER, &b);
    const FormField& fc = field(3, 0, 9, FIELD_NUMBER, &c);
    queueTestKeys({KEY_DOWN, KEY_ESC});
    runForm(0);
    EXPECT_EQ(gVideo.cells[fa.y + 1][fa.x + 1].attr, colour(59));
    EXPECT_EQ(gVideo.cells[fb.y + 1][fb.x + 1].attr, colour(60));
    EXPECT_EQ(gVideo.cells[fc.y + 1][fc.x + 1].attr, colour(59));
    EXPECT_EQ(gVideo.cursorX, fb.x + 1);
    EXPECT_EQ(gVideo.cursorY, fb.y + 1);
}

// Each Ins flips the mode, 1 to 0 to 1 to 0, and the value from before the form must come back at
// the end. In insert mode the X would have given "AXBC".
TEST_F(FormEngine, InsPressedThreeTimesIsUndoneWhenTheFormEnds) {
    char text[12] = "ABC";
    textField(1, 5, FIELD_TEXT, text);
    gScreen.insertMode = 1;
    // Three presses leave overwrite on while the form runs: X replaces B.
    queueTestKeys({KEY_INS, KEY_INS, KEY_INS, KEY_RIGHT, 'X', KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_STREQ(text, "AXC");
    EXPECT_EQ(gScreen.insertMode, 1);
    queueTestKeys({KEY_INS, KEY_INS, KEY_ENTER});
    runForm(0);
    EXPECT_EQ(gScreen.insertMode, 1);
}

// The twelfth letter is refused with a beep and must not overwrite the K in the last cell; eleven
// letters and the terminator fill the buffer exactly.
TEST_F(FormEngine, TextFieldRefusesACharacterPastItsEnd) {
    char text[12] = "";
    textField(1, 11, FIELD_TEXT, text);
    queueTestText("ABCDEFGHIJKL");
    queueTestKeys({KEY_ENTER});
    EXPECT_EQ(runForm(0), 1);
    EXPECT_STREQ(text, "ABCDEFGHIJK");
    EXPECT_EQ(doubleBeeps(), 1);
}

// X enters at the fourth cell, D to J move right, and K is lost.
TEST_F(FormEngine, InsertPushesTheRestRightAndTheLastFallsOff) {
    char text[12] = "ABCDEFGHIJK";
    const FormField& f = textField(1, 11, FIELD_TEXT, text);
    gScreen.insertMode = 1;
    queueTestKeys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, 'X', KEY_ENTER});
    runForm(0);
    EXPECT_STREQ(text, "ABCXDEFGHIJ");
    EXPECT_EQ(cells(f), "ABCXDEFGHIJ");
}

// First run: HELLO loses the O, then the H, and the exclamation mark goes after the last L, giving
// "ELL!".
TEST_F(FormEngine, CursorKeysBackspaceAndDel) {
    char text[12] = "HELLO";
    textField(1, 8, FIELD_TEXT, text);
    // End is one past the last letter; Backspace there takes the O.
    queueTestKeys({KEY_END, KEY_BACKSPACE, KEY_HOME, KEY_DEL, KEY_END, '!', KEY_ENTER});
    runForm(0);
    EXPECT_STREQ(text, "ELL!");
    queueTestKeys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT,
                   KEY_RIGHT, '?', KEY_ENTER});
    runForm(0);
    EXPECT_STREQ(text, "ELL!   ?");  // Right stops on the last cell
    // On the first cell Backspace and Left do nothing, so Z replaces the E.
    queueTestKeys({KEY_HOME, KEY_BACKSPACE, KEY_LEFT, 'Z', KEY_ENTER});
    runForm(0);
    EXPECT_STREQ(text, "ZLL!   ?");
}

TEST_F(FormEngine, EndOnABlankFieldGoesToTheFirstCell) {
    char text[12] = "";
    textField(1, 6, FIELD_TEXT, text);
    queueTestKeys({KEY_END, 'Q', KEY_ENTER});
    runForm(0);
    EXPECT_STREQ(text, "Q");
}

// The ä shows that upper-casing covers the CP437 letters beyond ASCII; digits and the slash pass
// unchanged.
TEST_F(FormEngine, UpperTextFieldUpcasesTypedLetters) {
    char text[12] = "";
    textField(1, 11, FIELD_UPPER_TEXT, text);
    queueTestText("oh2äb/p"_cp);
    queueTestKeys({KEY_ENTER});
    runForm(0);
    EXPECT_STREQ(text, "OH2ÄB/P"_cp);
}

TEST_F(FormEngine, TrailingBlanksAreRemovedAndLeadingKept) {
    char text[12] = "";
    textField(1, 11, FIELD_TEXT, text);
    queueTestText("  AB  ");
    queueTestKeys({KEY_ENTER});
    runForm(0);
    EXPECT_STREQ(text, "  AB");
}

// Typing changes only the cells; the variable is written when the field is stored. Fields already
// left keep their new values after Esc.
TEST_F(FormEngine, EscDoesNotStoreTheFieldBeingEdited) {
    char text[12] = "ABC";
    textField(1, 11, FIELD_TEXT, text);
    queueTestKeys({'X', KEY_ESC});
    EXPECT_EQ(runForm(0), 0);
    EXPECT_STREQ(text, "ABC");
}

TEST_F(FormEngine, ControlCharactersAreNotTyped) {
    char text[12] = "";
    textField(1, 11, FIELD_TEXT, text);
    // Code 3 and F1 both leave the text alone, but together they give just one beep.
    queueTestKeys({3, 'A', KEY_F1, KEY_ENTER});
    runForm(0);
    EXPECT_STREQ(text, "A");
    EXPECT_EQ(doubleBeeps(), 1);
}

// The start index counts from 0, so 1 is the second field.
TEST_F(FormEngine, StartIndexPicksTheFirstFieldEdited) {
    int16_t a = 0, b = 0;
    field(1, 0, 9, FIELD_NUMBER, &a);
    field(2, 0, 9, FIELD_NUMBER, &b);
    queueTestKeys({'3', KEY_ENTER});
    runForm(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
}

TEST_F(FormEngine, TableHoldsAtMost32Fields) {
    int16_t v[40] = {};
    for (int i = 0; i < 40; ++i) {
        // No prompt is printed here, so the position addField starts from is set by hand and all
        // fields share one place. The adds past the limit are dropped and the count stops there.
        gScreen.lastX = 2;
        gScreen.lastY = 1;
        addField(0, 9, FIELD_NUMBER, &v[i]);
    }
    EXPECT_EQ(gForm.table.count, FORM_MAX_FIELDS);
}

}  // namespace
