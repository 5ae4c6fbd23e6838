// SPDX-License-Identifier: GPL-3.0-or-later
// The field types of the form engine: the fixed choice lists and the number
// of cells of each type. Every text of a list has the same length, so showing
// one entry overwrites the previous one completely.
#include "ui/form.h"

#include "platform/cp437.h"

namespace {

// A text's position in its array is the number stored in the field's value: 0 is OFF, 2 is
// AJOITTAIN. Reordering or inserting texts changes what existing values mean, so a new text
// belongs at the end.
const char* const AUTOSAVE_TEXTS[] = {"OFF      ", "AINA     ", "AJOITTAIN"};
const char* const ENTRY_MODE_TEXTS[] = {"IC", "AC"};
const char* const EXTRA_OPTION_TEXTS[] = {
    "Ei käytössä  "_cp, "WDT/TRA muu  ", "WDT/TRA itse ", "Kuntakilpailu", "2 num. sanoma", "WPA-kisa     ",
};
const char* const NUMBER_TYPE_TEXTS[] = {"Kuntanumero     ", "Juokseva        ", "Juokseva (2 num)"};
const char* const MULTIPLIER_TEXTS[] = {
    "Ei kertoimia         ", "Piirit               ", "Numerot              ",
    "Piirit ja 99x-numerot", "Piirit ja asemat     ", "Vastaanotetut ryhmät "_cp,
};
const char* const MODE_TEXTS[] = {"CW ", "SSB"};
const char* const SCORE_FORMULA_TEXTS[] = {"QSOt + Kertoimet", "QSOt * Kertoimet"};
const char* const PRINTER_PORT_TEXTS[] = {"LPT1", "LPT2", "LPT3"};
const char* const GROUP_TYPE_TEXTS[] = {"Viimeksi vastaanotettu", "Joka jaksossa oma     ",
                                          "Koko ajan sama        "};
const char* const PRINTER_TYPE_TEXTS[] = {"Tavallinen             ", "PostScript (SmartPrint)"};
const char* const IN_USE_TEXTS[] = {"Ei käytössä"_cp, "Käytössä   "_cp};
const char* const CW_OUTPUT_TEXTS[] = {
    "Kaiutin    ", "COM1       ", "COM2       ", "COM3       ", "COM4       ", "LPT1       ",
    "LPT2       ", "LPT3       ", "Modem      ", "Ascii      ", "Ei käytössä"_cp, "cwdaemon   ",
};

// The count is taken from the array and follows when a text is added. cells is given by hand and
// must equal the length of the texts, or entries are cut or padded.
template <int N>
constexpr FormChoiceList list(char type, int cells, const char* const (&texts)[N]) {
    return FormChoiceList{type, cells, N, texts};
}

// The first match wins, so each letter may appear once. The letters B, N, n, d, S and s must stay
// out, or editField would treat those fields as choices.
const FormChoiceList CHOICE_LISTS[] = {
    list('a', 9, AUTOSAVE_TEXTS),         // autoSave
    list('c', 2, ENTRY_MODE_TEXTS),       // newFileEntryMode
    list('e', 13, EXTRA_OPTION_TEXTS),    // extraOption
    list('j', 16, NUMBER_TYPE_TEXTS),     // numberType
    list('k', 21, MULTIPLIER_TEXTS),      // multiplierKind
    list('m', 3, MODE_TEXTS),             // contestMode
    list('o', 16, SCORE_FORMULA_TEXTS),   // scoreFormula
    list('p', 4, PRINTER_PORT_TEXTS),     // printerPort
    list('r', 22, GROUP_TYPE_TEXTS),      // groupType
    list('t', 23, PRINTER_TYPE_TEXTS),    // printerType
    list('u', 11, IN_USE_TEXTS),          // colourScheme, ohcEnabled
    list('w', 11, CW_OUTPUT_TEXTS),       // cwOutput
};

// Zero still takes one digit; 99 gives 2 and 100 gives 3.
int decimalDigits(int value) {
    if (value < 0) value = -value;
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

const FormChoiceList* formChoiceList(char type) {
    for (const FormChoiceList& l : CHOICE_LISTS)
        if (l.type == type) return &l;
    // editField uses this nullptr to tell typed fields from choice fields.
    return nullptr;
}

int formFieldCells(const FormField& field) {
    switch (field.type) {
        case FIELD_YES_NO: return 1;
        case FIELD_NUMBER:
        case FIELD_NUMBER_NONE:
        // The range -10 to 100 gets 3 digits and a sign, 4 cells. Only the sign of low counts, so
        // low must not have more digits than high.
        case FIELD_NUMBER_DASH: return decimalDigits(field.high) + (field.low < 0 ? 1 : 0);
        case FIELD_TEXT:
        case FIELD_UPPER_TEXT:
            if (field.high < 1) return 1;
            // The cap keeps a text within the buffer that storeFormField reads the cells into.
            return field.high > FORM_WIDEST_FIELD ? FORM_WIDEST_FIELD : field.high;
        default: {
            const FormChoiceList* l = formChoiceList(field.type);
            return l ? l->cells : 1;
        }
    }
}
