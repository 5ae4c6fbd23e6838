// SPDX-License-Identifier: GPL-3.0-or-later
// The message row: a lasting message, and a notice over it until the next key.
#include "ui/status_message.h"

#include "platform/key_codes.h"
#include "ui/forms_test_util.h"
#include "ui_test_support.h"

namespace {
// Writes lasting messages and key notices and compares the text left in the row's cells after each
// step. Keys reach the notice either by a direct call of clearNoticeOnKey or through waitKey and
// the test queue that UiTest sets up. The last test writes under an open window, which must keep
// its own text until it closes.
class StatusMessage : public UiTest {
protected:
    // Trailing blanks are cut off. For a row of blanks find_last_not_of gives npos, and npos + 1
    // wraps to 0, so the result is an empty string.
    std::string row() {
        std::string text;
        for (int c = 0; c < STATUS_MESSAGE_CELLS; ++c) text += static_cast<char>(gVideo.cells[STATUS_MESSAGE_ROW][c].ch);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};
}  // namespace

TEST_F(StatusMessage, ANoticeGoesWithTheNextKeyAndTheMessageComesBack) {
    showStatusMessage("rigctld ei vastaa");
    showKeyNotice("FastSave: 2 QSOa tiedostoon $KARVELO.TMP");
    EXPECT_EQ(row(), "FastSave: 2 QSOa tiedostoon $KARVELO.TMP");
    clearNoticeOnKey(KEY_NONE);
    clearNoticeOnKey(KEY_RADIO_EVENT);  // the radio's band is no key
    EXPECT_EQ(row(), "FastSave: 2 QSOa tiedostoon $KARVELO.TMP");
    clearNoticeOnKey('a');
    EXPECT_EQ(row(), "rigctld ei vastaa");
    clearNoticeOnKey('b');  // a lasting message stays
    EXPECT_EQ(row(), "rigctld ei vastaa");
}

TEST_F(StatusMessage, KeysReadByTheDialogsEndANotice) {
    showKeyNotice("Talletettu 3 QSOa tiedostoon KISA.LOG");
    queueTestKeys({KEY_ENTER});
    // No clearNoticeOnKey here: reading the key through waitKey has to end the notice by itself.
    EXPECT_EQ(waitKey(), KEY_ENTER);
    EXPECT_EQ(row(), "");
}

TEST_F(StatusMessage, ALongNoticeIsCutAtTheRowsEnd) {
    std::string name(80, 'X');
    // The notice is 29 + 80 = 109 characters long, more than the row takes.
    showKeyNotice(("Talletettu 3 QSOa tiedostoon " + name).c_str());
    EXPECT_EQ(row().size(), static_cast<size_t>(STATUS_MESSAGE_CELLS));
    EXPECT_EQ(row().substr(0, 18), "Talletettu 3 QSOa ");
    showStatusMessage("");  // a new message takes the row
    clearNoticeOnKey('a');
    EXPECT_EQ(row(), "");
}

TEST_F(StatusMessage, AMessageWrittenUnderAWindowShowsWholeWhenItCloses) {
    showStatusMessage("vanha viesti");
    // Opened one row higher so that the frame's top edge lies above and the window's single text
    // line falls on the message row; with the frame it covers columns 5 to 16.
    openWindow(5, STATUS_MESSAGE_ROW - 1, 10, 1, nullptr, WINDOW_STYLE_NEW);
    std::string window = screenText(5, STATUS_MESSAGE_ROW, 12);
    showStatusMessage("Radion ohjaus: yhteys katkesi");
    EXPECT_EQ(screenText(5, STATUS_MESSAGE_ROW, 12), window);  // the window keeps its text
    EXPECT_EQ(screenText(0, STATUS_MESSAGE_ROW, 5), "Radio");
    closeWindow();
    EXPECT_EQ(row(), "Radion ohjaus: yhteys katkesi");
}
