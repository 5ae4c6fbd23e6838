// SPDX-License-Identifier: GPL-3.0-or-later
// The message row under the log window, with and without a window over it.
#include "ui/status_message.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/forms_test_util.h"
#include "ui/screen.h"

namespace {
class StatusMessage : public ::testing::Test {
protected:
    void SetUp() override {
        resetVideo();
        resetScreen();
    }
};

TEST_F(StatusMessage, AMessageWrittenUnderAWindowShowsWholeWhenItCloses) {
    showStatusMessage("vanha viesti");
    openWindow(5, STATUS_MESSAGE_ROW - 1, 10, 1, nullptr, WINDOW_STYLE_NEW);
    std::string window = screenText(5, STATUS_MESSAGE_ROW, 12);
    showStatusMessage("Radion ohjaus: yhteys katkesi");
    EXPECT_EQ(screenText(5, STATUS_MESSAGE_ROW, 12), window);  // the window keeps its text
    EXPECT_EQ(screenText(0, STATUS_MESSAGE_ROW, 5), "Radio");
    closeWindow();
    EXPECT_EQ(screenText(0, STATUS_MESSAGE_ROW, 32), "Radion ohjaus: yhteys katkesi   ");
}
}  // namespace
