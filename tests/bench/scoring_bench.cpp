// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring speed on a full log: the recount of 1023 contacts under each
// district contest, and the incremental update of the 1023rd contact.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "platform/cp437.h"
#include "model/log_store.h"
#include "app/rate_chart.h"
#include "platform/keyboard.h"
#include "platform/video_memory.h"
#include "model/contest_rules.h"
#include "rules/scoring.h"
#include "app/summary_window.h"
#include "ui/screen.h"
#include "model/settings.h"

namespace {
constexpr int FULL_LOG = LOG_CAPACITY_LIMIT - 1;

// A full log: about 600 different stations, so that many calls repeat, over
// both bands and the contest's periods.
void fillLog(int contest, int contacts) {
    resetLog();
    resetRules();
    resetSettings();
    resetVideo();
    resetScreen();
    resetScoring();
    resetRateChart();
    useTestKeys(true);
    std::strcpy(gUserInfo.ownCall, "OH2XYZ");
    gSideWindow.mode = SIDE_WINDOW_DISTRICT_MAP;
    gRules.selectedContest = static_cast<int16_t>(contest);
    const ContestRules& r = currentRules();
    std::mt19937 random(7);
    for (int i = 0; i < contacts; ++i) {
        QsoRecord& q = recordAt(i);
        std::memset(&q, 0, sizeof q);
        unsigned station = random() % 600;
        std::snprintf(q.call, sizeof q.call, "OH%u%c%c%c", station % 10, 'A' + station / 260 % 26,
                      'A' + station / 10 % 26, 'A' + random() % 3);
        q.time = static_cast<uint16_t>(480 + 60 * r.startHourOdd + i * r.periodMinutes * r.periodCount / contacts);
        q.band = (r.band2 != 0 && random() % 2) ? r.band2 : r.band1;
        q.mark = ' ';
        q.numberRcvd = static_cast<int16_t>(1 + random() % 999);
        q.rstRcvd = q.rstSent = 599;
        gLog.count = i + 1;
    }
}

const int DISTRICT_CONTESTS[] = {1, 2, 3, 4, 5, 7};  // kinds 1 and 4

void BM_RecountFullLog(benchmark::State& state) {
    int contest = DISTRICT_CONTESTS[state.range(0)];
    fillLog(contest, FULL_LOG);
    state.SetLabel(cp437ToUtf8(currentRules().name));
    for (auto _ : state) {
        recountAndShow();
        benchmark::DoNotOptimize(gScoring.totals.score);
    }
}
BENCHMARK(BM_RecountFullLog)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The same recount with every contact of one call (the longest chains).
void BM_RecountOneCall(benchmark::State& state) {
    fillLog(DISTRICT_CONTESTS[1], FULL_LOG);
    for (int i = 0; i < FULL_LOG; ++i) std::strcpy(recordAt(i).call, "OH3ABC");
    for (auto _ : state) {
        recountAndShow();
        benchmark::DoNotOptimize(gScoring.totals.score);
    }
}
BENCHMARK(BM_RecountOneCall)->Unit(benchmark::kMicrosecond);

void BM_AddLastContact(benchmark::State& state) {
    int contest = DISTRICT_CONTESTS[state.range(0)];
    fillLog(contest, FULL_LOG);
    state.SetLabel(cp437ToUtf8(currentRules().name));
    gLog.count = FULL_LOG - 1;
    recountAndShow();
    gLog.count = FULL_LOG;
    gLog.editIndex = FULL_LOG - 1;
    for (auto _ : state) {
        scoreAndShow(SCORE_ADD);
        state.PauseTiming();
        // Take the contact's share out again so every round adds the same one.
        gLog.editSnapshot = recordAt(FULL_LOG - 1);
        scoreAndShow(SCORE_REMOVE);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddLastContact)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
}  // namespace
