// SPDX-License-Identifier: GPL-3.0-or-later
// "Yleiset optiot": the general options of block 2, the colour scheme and
// the vertical-bar character of tables written to files.
#include "app/entry_editor.h"
#include "app/settings_forms.h"
#include "files/config_file.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/settings_form_rows.h"

// Edits a working copy of the settings and takes it over only when the form is accepted. The rows
// point into that copy, except the last two, which edit the file bar character split into a
// graphic flag and a normal character. On acceptance the colour scheme is switched first, then the
// general block goes to gSettings and is saved. The result is 1 when the scheme changed and 0
// otherwise, also after a cancel.
int generalOptionsForm() {
    Settings w = gSettings;
    BarChoice bar = barChoiceOf(gSettings.fileBarChar);
    // In the yes/no rows the letter for off comes first and the letter for on second: 'E' and 'K',
    // or 'N' and 'G', where G sets bar.graphic.
    const FormRow rows[] = {
        {2, 0, "AutoSave: ", 0, 0, 'a', &w.autoSave},
        {25, 0, "Ajoittain tapahtuvan AutoSaven aikaväli: "_cp, 1, 60, FIELD_NUMBER, &w.autoSaveInterval},
        {2, 1, "Paikallisen ajan ero GMT:hen: ", -12, 12, FIELD_NUMBER, &w.gmtOffsetHours},
        {46, 1, "Aika Real-Time Clockista? ", 'E', 'K', FIELD_YES_NO, &w.clockFromRtc},
        {2, 2, "QSO-vauhdin resoluution pyöristystarkkuus: "_cp, 1, 60, FIELD_NUMBER, &w.rateRounding},
        {2, 3, "Kopioidaanko kuntanumerot lokista, jos kutsu on jo lokissa? ", 'E', 'K', FIELD_YES_NO,
         &w.copyNumberFromLog},
        {2, 4, "Laitetaanko aika lokiin kun kirjoitetaan [e]nsimmäinen merkki vai"_cp, 0, 0, FORM_ROW_TEXT_ONLY,
         nullptr},
        {2, 5, "  kun QSO [h]yväksytään ENTERillä? "_cp, 'E', 'H', FIELD_YES_NO, &w.timeStampOnEnter},
        {2, 6, "Kysytäänkö ladattaessa [t]iedostonimeä vai näytetäänkö suoraan [l]ista? "_cp, 'T', 'L',
         FIELD_YES_NO, &w.loadShowsList},
        {2, 8, "Tehdäänkö Check Call (F9) automaattisesti? "_cp, 'E', 'K', FIELD_YES_NO, &w.autoCheckCall},
        {2, 9, "Tehdäänkö Auto Check Partial [a]ina vai [v]ain alt-F8:lla? "_cp, 'V', 'A', FIELD_YES_NO,
         &w.autoCheckPartialAlways},
        {2, 11, "Käytetäänkö numerokentissä edeltäviä nollia? "_cp, 'E', 'K', FIELD_YES_NO, &w.leadingZeros},
        {2, 12, "Tehdäänkä Autotab numerokentästä? "_cp, 'E', 'K', FIELD_YES_NO, &w.autoTab},
        {2, 14, "Värit: "_cp, 0, 0, 'u', &w.colourScheme},
        {2, 15, "Insert-tila oletusarvoisesti päällä? "_cp, 'E', 'K', FIELD_YES_NO, &w.insertModeDefault},
        {2, 16, "Oletusprefiksi: ", 0, 2, FIELD_UPPER_TEXT, w.defaultPrefix},
        {2, 17, "Duplikaattitarkistus: ", 'E', 'K', FIELD_YES_NO, &w.dupeCheck},
        {31, 17, "Piippaukset: ", 'E', 'K', FIELD_YES_NO, &w.beeps},
        {2, 19, "Mikä on tulee moodiksi, kun tehdään uusi tiedosto? "_cp, 0, 0, 'c', &w.newFileEntryMode},
        {2, 20, "Tehdäänkö tiedostojen viivat [g]rafiikka- vai [n]ormaaleilla merkeillä? "_cp, 'N', 'G',
         FIELD_YES_NO, &bar.graphic},
        {2, 21, "'Normaalin' pystyviivan merkki: ", 0, 1, FIELD_TEXT, bar.normal},
    };

    int schemeChanged = 0;
    pushAttrs();
    beginForm("Yleiset optiot");
    declareFormRows(rows);
    const bool accepted = runForm(0) != 0;
    endForm();
    popAttrs();
    // Only w and bar have been edited so far, so dropping them is all a cancel needs.
    if (!accepted) return 0;

    // The scheme is switched after the form's window has gone, so the window
    // is not closed in colours it was not opened in; the caller redraws.
    if (w.colourScheme != gSettings.colourScheme) {
        // This has to come before the block copy below: once w is in gSettings, the two schemes
        // can no longer be compared.
        selectScheme(w.colourScheme);
        schemeChanged = 1;
    }
    // The form edited bar and not w.fileBarChar, so the choice is joined back into w before the
    // copy.
    w.fileBarChar = barCharOf(bar);
    copySettingsBlock(SETTINGS_BLOCK_GENERAL, w, gSettings);
    saveSettings();
    // Turning the option on also activates it in the editor at once; turning it off leaves the
    // editor's flag as it is.
    if (gSettings.autoCheckPartialAlways) gEditor.autoCheckPartialActive = true;
    return schemeChanged;
}
