// SPDX-License-Identifier: GPL-3.0-or-later
// Fixture for the scoring tests: a fresh log, the built-in contests, colour
// scheme 1, test keys (an error box closes at once) and recorded sound.
#pragma once
#include "keys_and_sound.h"
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/rate_chart.h"
#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "rules/scoring.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

inline constexpr int KUNTAKILPAILU = 0;
inline constexpr int VEKKARON = 1;
inline constexpr int VIITOSTEN = 2;
inline constexpr int KUUTOSTEN = 3;
inline constexpr int KUSORALLI = 8;
inline constexpr int PERUSKILPAILU_CW = 9;
inline constexpr int OH_KEVAT = 6;
inline constexpr int NELOSTEN = 7;
inline constexpr int INTERNATIONAL_SERIAL = 13;
inline constexpr int INTERNATIONAL_ZONE = 14;

struct Contact {
    const char* call;
    int time;
    int band;
    char mark = ' ';
    int numberRcvd = 100;
    const char* groupRcvd = "";
};

// Copies a text into a zeroed field, leaving its last byte NUL.
template <size_t N>
inline void copyText(char (&field)[N], const char* text) {
    std::memcpy(field, text, strnlen(text, N - 1));
}

inline QsoRecord makeRecord(const Contact& c) {
    QsoRecord r;
    std::memset(&r, 0, sizeof r);
    copyText(r.call, c.call);
    r.time = static_cast<uint16_t>(c.time);
    r.band = static_cast<int16_t>(c.band);
    r.mark = c.mark;
    r.rstSent = 599;
    r.rstRcvd = 599;
    r.numberSent = 1;
    r.numberRcvd = static_cast<int16_t>(c.numberRcvd);
    copyText(r.groupRcvd, c.groupRcvd);
    return r;
}

class ScoringFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetLog();
        resetRules();
        resetSettings();
        resetVideo();
        resetScreen();
        selectScheme(1);
        resetDialogs();
        resetScoring();
        resetRateChart();
        gSideWindow.mode = SIDE_WINDOW_DISTRICT_MAP;
        std::strcpy(gUserInfo.ownCall, "OH2XYZ");
        startTestKeysAndSound();
    }
    void TearDown() override {
        stopTestKeysAndSound();
    }

    // Selects a contest and starts from an empty recount, as the main loop does.
    void select(int contest) {
        gRules.selectedContest = static_cast<int16_t>(contest);
        recountAndShow();
    }
    const ContestRules& rules() { return currentRules(); }
    ContestRules& editableRules() { return gRules.rows[gRules.selectedContest]; }

    // Stores a new contact at the end of the log, as the editor does.
    int add(const Contact& c) {
        int index = gLog.count;
        recordAt(index) = makeRecord(c);
        ++gLog.count;
        gLog.editIndex = index;
        scoreAndShow(SCORE_ADD);
        return index;
    }
    // Puts a contact in the log without scoring it (for recounts).
    int put(const Contact& c) {
        int index = gLog.count;
        recordAt(index) = makeRecord(c);
        ++gLog.count;
        return index;
    }
    // Changes a stored contact, as the editor does: snapshot, edit, Replace.
    void replace(int index, const Contact& c) {
        gLog.editIndex = index;
        gLog.editSnapshot = recordAt(index);
        recordAt(index) = makeRecord(c);
        scoreAndShow(SCORE_REPLACE);
    }
    // Deletes a contact, as the main loop does: Remove, then out of the log.
    void remove(int index) {
        gLog.editIndex = index;
        gLog.editSnapshot = recordAt(index);
        scoreAndShow(SCORE_REMOVE);
        removeRecordAt(index);
    }
    uint8_t flags(int index) { return recordAt(index).flags; }
    int points(int index) { return recordAt(index).flags & POINTS_MASK; }
    bool isDupe(int index) { return (recordAt(index).flags & FLAG_DUPE) != 0; }
    bool isMult(int index) { return (recordAt(index).flags & FLAG_MULT) != 0; }

    // Text of n cells at (x, y) of video memory.
    static std::string screenText(int x, int y, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(gVideo.cells[y][x + i].ch);
        return s;
    }
    int errorBoxesShown() {
        int beeps = 0;
        for (const auto& t : recordedTones())
            if (t.hz == 1000) ++beeps;
        return beeps / 2;
    }
};

// A time (from 08:00 on) offset minutes into period p under the rules.
inline int timeInPeriod(const ContestRules& r, int p, int offset = 0) {
    return 480 + 60 * r.startHourOdd + r.periodMinutes * p + offset;
}
