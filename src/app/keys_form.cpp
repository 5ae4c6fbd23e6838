// SPDX-License-Identifier: GPL-3.0-or-later
// "Näppäinkomennot": the key behaviour of block 4, each yes/no field after
// the first line of its explanation.
#include "app/settings_forms.h"
#include "files/config_file.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/settings_form_rows.h"

// Runs the form on a working copy of the settings, so that a cancel leaves gSettings as it was.
// When the form is accepted, the keys block alone is copied back and the settings are saved.
// Attributes are pushed before the form begins and popped after it ends, on both paths.
void keyCommandsForm() {
    Settings w = gSettings;
    constexpr char T = FORM_ROW_TEXT_ONLY;
    // Rows of type T only print explanation and carry no target, hence the nullptr; the yes/no
    // rows write into w, which must therefore outlive runForm.
    const FormRow rows[] = {
        {2, 1, "Insertin toiminta ZEKA-tyyppinen? ", 'E', 'K', FIELD_YES_NO, &w.insertSendsMessage},
        {2, 2, "    (=Lähettää CW:llä insertille määritellyn merkkijonon)"_cp, 0, 0, T, nullptr},
        {2, 4, "Välilyönnin toiminta ZEKA-tyyppinen? "_cp, 'E', 'K', FIELD_YES_NO, &w.spaceJumpsToReceived},
        {2, 5, "    (=Siirtää kursorin vastaanotettu-kenttään ja takaisin)"_cp, 0, 0, T, nullptr},
        {2, 7, "Plussan toiminta ZEKA-tyyppinen? ", 'E', 'K', FIELD_YES_NO, &w.plusSendsMessage},
        {2, 8, "    (=Lähettää CW:llä plussalle määritellyn merkkijonot)"_cp, 0, 0, T, nullptr},
        {2, 10, "Insert siirtää vastaanotettu-kenttään? "_cp, 'E', 'K', FIELD_YES_NO, &w.insertMovesToReceived},
        {2, 11, "    (Normaalisti insert vain lähettää CW:tä ja vastaanotettu-kenttään"_cp, 0, 0, T, nullptr},
        {2, 12, "     täytyy siirtyä TAB:lla. Tällä asetuksella insert siirtää kursorin"_cp, 0, 0, T, nullptr},
        {2, 13, "     suoraan vastaanotettu-kenttään.)"_cp, 0, 0, T, nullptr},
        {2, 15, "Insertin ja plussan toiminta 'advanced'? ", 'E', 'K', FIELD_YES_NO, &w.insertPlusAdvanced},
        {2, 16, "    (=Insert lähettää \"QSO B4\", jos kyseessä on dupe ja"_cp, 0, 0, T, nullptr},
        {2, 17, "      plus lähettää vasta-aseman kutsun, jos sitä on muutettu annon"_cp, 0, 0, T, nullptr},
        {2, 18, "      jälkeen)"_cp, 0, 0, T, nullptr},
    };

    pushAttrs();
    beginForm("Näppäinkomennot"_cp);
    declareFormRows(rows);
    // Copying comes before saving, since saveSettings takes no argument and w is known only here.
    if (runForm(0)) {
        copySettingsBlock(SETTINGS_BLOCK_KEYS, w, gSettings);
        saveSettings();
    }
    endForm();
    popAttrs();
}
