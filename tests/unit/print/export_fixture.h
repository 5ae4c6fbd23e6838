// SPDX-License-Identifier: GPL-3.0-or-later
// What the export tests start from: fresh log, rules, settings and scoring,
// the dialogs recorded, one contest (row 0, selected) of 14.5.1992 in CW, and
// an empty working directory. Each fixture then sets the rules it exports by.
#pragma once
#include "scratch_directory.h"
#include "print/print_test_support.h"
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "rules/scoring.h"
#include "ui/dialog_probe.h"

class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetLog(100);
        resetRules();
        resetSettings();
        resetScoring();
        dialogProbeStart();
        gRules.rows[0] = newContestRules();
        gRules.selectedContest = 0;
        gLog.contestDay = 14;
        gLog.contestMonth = 5;
        gLog.contestYear = 92;
        gLog.contestMode = 0;
    }
    void TearDown() override { dialogProbeStop(); }

    // The log holds these records; waitingRow adds the row the editor keeps
    // for the next contact, with waitingNumberSent as its sent number.
    void setLog(std::initializer_list<QsoRecord> records, bool waitingRow = false) {
        int i = 0;
        for (const QsoRecord& r : records) recordAt(i++) = r;
        if (waitingRow)
            recordAt(i++) = print_test::makeContact(0, "OH", 599, waitingNumberSent, "", 599, NO_NUMBER, "", 80, 0);
        gLog.count = i;
        gLog.lastRowWaiting = waitingRow;
    }
    ContestRules& rules() { return gRules.rows[0]; }

    int waitingNumberSent = 0;
    ScratchDirectory scratch_;
};

namespace print_test {
// Queues the characters of text as keys, one by one.
inline void typeText(const std::string& text) {
    for (unsigned char c : text) queueTestKeys({c});
}
}  // namespace print_test
