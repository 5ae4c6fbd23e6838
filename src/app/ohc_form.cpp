// SPDX-License-Identifier: GPL-3.0-or-later
// "OHC-database optiot": the municipality-number database options of
// block 5; switching the database on or off loads or empties it.
#include "app/settings_forms.h"
#include "files/config_file.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/settings_form_rows.h"

// Edits a copy of the settings: the rows point into w, so leaving the form without accepting
// changes nothing in gSettings. On acceptance the database hook runs first, then the block is
// copied back and saved.
void ohcOptionsForm() {
    Settings w = gSettings;
    const FormRow rows[] = {
        {2, 1, "OHC-database status: ", 0, 0, 'u', &w.ohcEnabled},
        {2, 3, "Käytetäänkö OHC-databasea kuntanumeron 'muistamiseen'? "_cp, 'E', 'K', FIELD_YES_NO,
         &w.ohcRememberNumbers},
        {2, 4, "Käytetäänkö OHC-databasea Check Partialissa (F8) ? "_cp, 'E', 'K', FIELD_YES_NO,
         &w.ohcInCheckPartial},
        {2, 5, "Käytetäänkö OHC-databasea Auto Check Partialissa (Alt-F8) ? "_cp, 'E', 'K', FIELD_YES_NO,
         &w.ohcInAutoCheckPartial},
        {2, 7, "Päivitetäänkö OHC-database automaattisesti aina talletuksen jälkeen? "_cp, 'E', 'K', FIELD_YES_NO,
         &w.ohcAutoUpdate},
        {2, 8, "Tulostetaanko varoitus, jos päivitetään kilpailua ilman kuntanumeroita? "_cp, 'E', 'K',
         FIELD_YES_NO, &w.ohcWarnNoNumbers},
    };

    pushAttrs();
    beginForm("OHC-database optiot");
    declareFormRows(rows);
    if (runForm(0)) {
        // Compared before the copy below, which would make both values equal and hide the change.
        // The hook is optional and gets the new state, on or off.
        if (w.ohcEnabled != gSettings.ohcEnabled && gSettingsFormHooks.loadOhcDatabase)
            gSettingsFormHooks.loadOhcDatabase(w.ohcEnabled);
        // Copies back the OHC block alone, not the whole of w.
        copySettingsBlock(SETTINGS_BLOCK_OHC, w, gSettings);
        saveSettings();
    }
    endForm();
    popAttrs();
}
