// SPDX-License-Identifier: GPL-3.0-or-later
// "CW optiot": the CW options of block 3, among them the fourteen message
// texts, two to a row.
#include "app/settings_forms.h"
#include "files/config_file.h"
#include "model/cw_state.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/settings_form_rows.h"

namespace {

// Fourteen messages at two to a row fill rows 10 to 16, just above the help text on row 17.
inline constexpr int MESSAGE_FIRST_ROW = 10;
inline constexpr int MESSAGE_RIGHT_COLUMN = 40;
// With a six-character prompt, a left-hand message takes 37 columns and so ends before the right
// one starts at column 40.
inline constexpr int MESSAGE_CHARS = 31;

// Indexed like cwMessages: the position decides both which message is edited and where it appears.
const char* const MESSAGE_PROMPTS[CW_MESSAGE_COUNT] = {
    "  F1: ", "  F2: ", "  F3: ", "  F4: ", "  F5: ", "  F6: ", "  F7: ",
    "a-F3: ", "a-F4: ", "a-F5: ", "a-F6: ", "a-F7: ", " INS: ", "PLUS: ",
};

}  // namespace

// The form edits a working copy through pointers in its rows, so a cancelled form leaves gSettings
// untouched. On acceptance only the CW block is copied back and saved.
void cwOptionsForm() {
    Settings w = gSettings;
    const FormRow head[] = {
        {2, 0, "CW:n ulostulo: ", 0, 0, 'w', &w.cwOutput},
        {2, 1, "Välilyönnin pituus: "_cp, 0, 9, FIELD_NUMBER, &w.wordSpace},
        {2, 2, "Ryhmän kirjainvälien pituus: "_cp, 0, 9, FIELD_NUMBER, &w.groupLetterSpace},
        {2, 4, "Oletusarvoinen CW:n antonopeus: ", 5, 495, FIELD_NUMBER, &w.cwSpeed},
        {2, 5, "Oletusarvoinen toinen CW:n antonopeus (F12 tai Alt-Z): ", 5, 495, FIELD_NUMBER, &w.cwSpeed2},
        {2, 6, "Oletusarvoinen Keyboard Moden CW-nopeus: ", 5, 495, FIELD_NUMBER, &w.keyboardCwSpeed},
        {2, 7, "Nopeuden vaihdon askel: ", 1, 100, FIELD_NUMBER, &w.speedStep},
        {2, 8, "Burstien askel ('+':t ja '-':t): ", 1, 100, FIELD_NUMBER, &w.burstStep},
    };
    FormRow messages[CW_MESSAGE_COUNT];
    // Even indexes go left and odd ones right: i = 7, "a-F3: ", lands at column 40, row 10 + 7 / 2
    // = 13.
    for (int i = 0; i < CW_MESSAGE_COUNT; ++i)
        messages[i] = FormRow{i % 2 ? MESSAGE_RIGHT_COLUMN : 0, MESSAGE_FIRST_ROW + i / 2, MESSAGE_PROMPTS[i], 0,
                              MESSAGE_CHARS, FIELD_UPPER_TEXT, w.cwMessages[i]};
    const FormRow tail[] = {
        {2, 17, "%O = oma kutsu            %N = annettava numero   %S = annettava sana", 0, 0,
         FORM_ROW_TEXT_ONLY, nullptr},
        {2, 18, "%C = vasta-aseman kutsu   +/- = suurenna/pienennä nopeutta"_cp, 0, 0, FORM_ROW_TEXT_ONLY,
         nullptr},
        {2, 20, "0=T ? ", 'E', 'K', FIELD_YES_NO, &w.cutZeroAsT},
        {18, 20, "9=N ? ", 'E', 'K', FIELD_YES_NO, &w.cutNineAsN},
        {34, 20, "1=A ? ", 'E', 'K', FIELD_YES_NO, &w.cutOneAsA},
        {2, 21, "Kansalliset merkit CW:llä:  Ä: "_cp, 0, 1, FIELD_TEXT, w.nationalCharAe},
        {36, 21, "Ö: "_cp, 0, 1, FIELD_TEXT, w.nationalCharOe},
        {42, 21, "Å: "_cp, 0, 1, FIELD_TEXT, w.nationalCharAa},
        {48, 21, "Ü: "_cp, 0, 1, FIELD_TEXT, w.nationalCharUe},
        {2, 22, "    (COM-portti: ", 1, 2, FIELD_NUMBER, &w.cwSerialPort},
        {23, 22, "nopeus: ", 300, 19200, FIELD_NUMBER, &w.cwSerialBaud},
    };

    pushAttrs();
    beginForm("CW optiot");
    declareFormRows(head);
    declareFormRows(messages);
    declareFormRows(tail);
    // Closes the bracket opened by the COM port prompt.
    printMarked(37, 22, ")");
    if (runForm(0)) {
        // Compared before the copy below, after which both values would be equal and the output
        // would not be reopened.
        const bool outputChanged = w.cwOutput != gSettings.cwOutput;
        copySettingsBlock(SETTINGS_BLOCK_CW, w, gSettings);
        // The hooks are optional and may be null. The speed is set only after opening, and only if
        // a device is then active.
        if (outputChanged && gSettingsFormHooks.openCwOutput) {
            gSettingsFormHooks.openCwOutput();
            if (gCw.activeDevice != 0 && gSettingsFormHooks.setCwSpeed) gSettingsFormHooks.setCwSpeed(0);
        }
        // Saves after every accepted form, whether or not the output changed.
        saveSettings();
    }
    endForm();
    popAttrs();
}
