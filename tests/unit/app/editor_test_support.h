// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up for the entry editor and main loop tests: every state record
// the editor touches back to its start, test keys, recorded sound, a fixed
// time of day and a chosen contest.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/editor_hooks.h"
#include "app/entry_editor.h"
#include "app/log_window.h"
#include "app/main_loop.h"
#include "app/new_record.h"
#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/program_clock.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "rules/scoring.h"
#include "ui/screen.h"

// Contest indexes of the built-in table used by the tests.
inline constexpr int CONTEST_VIITOSET = 2;  // serial numbers, number and group, 80 and 40 m

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetLog(200);
        resetRules();
        gRules.selectedContest = CONTEST_VIITOSET;
        resetSettings();
        gSettings.beeps = 1;
        resetScreen();
        resetVideo();
        resetEditor();
        resetEditorHooks();
        resetMainLoop();
        resetScoring();
        gSideWindow.mode = 0;
        useTestKeys(true);
        useRecordingSound(true);
        recordedTones().clear();
        setProgramTimeOfDay(12, 0, 0, 0);
    }
    void TearDown() override {
        useTestKeys(false);
        useRecordingSound(false);
    }

    // A contest row of our own, selected.
    ContestRules& customContest() {
        gRules.rows[0] = gRules.rows[CONTEST_VIITOSET];
        gRules.selectedContest = 0;
        return gRules.rows[0];
    }

    static std::string screenText(int row, int column, int length) {
        std::string s;
        for (int c = column; c < column + length; ++c) s += static_cast<char>(gVideo.cells[row][c].ch);
        return s;
    }
    static std::string logRowText(int windowRow) { return screenText(FIRST_LOG_ROW + windowRow, 0, LOG_ROW_WIDTH); }
    static std::string dupeLine() { return screenText(DUPE_ROW, 0, 35); }
    static bool heard(int hz) {
        for (const ToneEvent& t : recordedTones())
            if (t.hz == hz) return true;
        return false;
    }
    // Adds a stored contact at the end of the log (as if typed and accepted).
    static void addContact(const char* call, int band, int time, int numberRcvd = 1) {
        int i = gLog.count++;
        initNewRecord(i);
        QsoRecord& r = recordAt(i);
        std::strcpy(r.call, call);
        r.band = static_cast<int16_t>(band);
        r.time = static_cast<uint16_t>(time);
        r.numberRcvd = static_cast<int16_t>(numberRcvd);
        gLog.editIndex = i;
        scoreAndShow(SCORE_ADD);
    }
};
