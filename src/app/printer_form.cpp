// SPDX-License-Identifier: GPL-3.0-or-later
// "Kirjoitin optiot": the printing options of block 2 and the vertical-bar
// character of printed tables.
#include "app/settings_forms.h"
#include "files/config_file.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/settings_form_rows.h"

// Edits a copy of the settings, with the table bar character split into a separate choice because
// the form asks for it in two rows. The rows point into w and bar, so gSettings changes when the
// form is accepted and not while typing. The result is 0 whether the form was accepted or not.
int printerOptionsForm() {
    Settings w = gSettings;
    // Splits the one stored character into the graphic-or-normal answer and the normal character's
    // text, which the last two rows edit.
    BarChoice bar = barChoiceOf(gSettings.printBarChar);
    const FormRow rows[] = {
        {2, 1, "Tulostetaanko lasketut pisteet ja duplikaatit? ", 'E', 'K', FIELD_YES_NO, &w.printPointsAndDupes},
        {2, 3, "Tulostetaanko sivulle otsikkorivi? ", 'E', 'K', FIELD_YES_NO, &w.printHeaderLine},
        {2, 4, "Tulostetaanko viiva jakson vaihteisiin? ", 'E', 'K', FIELD_YES_NO, &w.printPeriodLines},
        {2, 5, "Tulostetaanko joka sivun loppuun välisummat? "_cp, 'E', 'K', FIELD_YES_NO, &w.printSubtotals},
        {2, 7, "Tehdäänkö tulostuksen jälkeen FormFeed? "_cp, 'E', 'K', FIELD_YES_NO, &w.formFeedAfterPrint},
        {2, 8, "Toteutetaanko FormFeed [k]oodilla 12 vai tulostamalla [t]yhjiä rivejä? "_cp, 'T', 'K', FIELD_YES_NO,
         &w.formFeedByCode},
        {2, 12, "Kirjoitinportti: ", 0, 0, 'p', &w.printerPort},
        {2, 13, "Kirjoittimen tyyppi: ", 0, 0, 't', &w.printerType},
        {2, 15, "Sivun pituus riveinä: "_cp, 1, 9999, FIELD_NUMBER, &w.pageLength},
        {2, 16, "Ylämarginaali riveinä: "_cp, 0, 9, FIELD_NUMBER, &w.topMargin},
        {2, 17, "Alamarginaali riveinä: "_cp, 0, 9, FIELD_NUMBER, &w.bottomMargin},
        {2, 19, "Tulostetaanko viivat [g]rafiikka- vai [n]ormaaleilla merkeillä? "_cp, 'N', 'G', FIELD_YES_NO,
         &bar.graphic},
        {2, 20, "'Normaalin' pystyviivan merkki: ", 0, 1, FIELD_TEXT, bar.normal},
    };

    pushAttrs();
    beginForm("Kirjoitin optiot");
    declareFormRows(rows);
    if (runForm(0)) {
        // The two answers are joined into one character again before the block is copied; done
        // later, the new bar would miss both gSettings and the save.
        w.printBarChar = barCharOf(bar);
        copySettingsBlock(SETTINGS_BLOCK_GENERAL, w, gSettings);
        saveSettings();
    }
    endForm();
    popAttrs();
    return 0;
}
