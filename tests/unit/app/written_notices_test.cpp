// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/written_notices.h"

#include <gtest/gtest.h>

// Compares three kinds of notice, word for word, with literal Finnish strings. The count picks the
// noun form: 1 gives "1 QSO" or "1 sivu", while 0, 11 and 12 give "QSOa" and 3 gives "sivua". A
// file name comes through unchanged, directory part included.
TEST(WrittenNotices, NameTheFileAndCountContactsOrPages) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {fastSaveNoticeText(0), "FastSave: 0 QSOa tiedostoon $KARVELO.TMP"},
        {fastSaveNoticeText(1), "FastSave: 1 QSO tiedostoon $KARVELO.TMP"},
        {fastSaveNoticeText(12), "FastSave: 12 QSOa tiedostoon $KARVELO.TMP"},
        {printFileNoticeText("YHTEENV.TXT", 1), "Tulostettu 1 sivu tiedostoon YHTEENV.TXT"},
        {printFileNoticeText("kisat/LOKI.PS", 3), "Tulostettu 3 sivua tiedostoon kisat/LOKI.PS"},
        {exportNoticeText("KUNTA26.LOG", 11), "Talletettu 11 QSOa tiedostoon KUNTA26.LOG"},
        {exportNoticeText("A.ADI", 1), "Talletettu 1 QSO tiedostoon A.ADI"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}
