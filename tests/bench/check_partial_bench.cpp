// SPDX-License-Identifier: GPL-3.0-or-later
// Check Partial runs on every typed character while Auto Check Partial is on:
// one refresh (walk, sort, listing) over a full log of 1023 contacts, for a
// short fragment that matches many calls and a longer one that matches few;
// and one Check Call over the same log.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "app/check_partial.h"
#include "app/entry_editor.h"
#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/video_memory.h"
#include "rules/scoring.h"
#include "ui/screen.h"

namespace {
constexpr int FULL_LOG = LOG_CAPACITY_LIMIT - 1;
constexpr int VEKKARON = 1;  // municipality numbers, 80/40 m, two periods

// About 600 stations over both bands and both periods, so calls repeat.
void fillLog() {
    resetLog();
    resetRules();
    resetSettings();
    resetVideo();
    resetScreen();
    resetEditor();
    resetScoring();
    gRules.selectedContest = VEKKARON;
    gSideWindow.mode = SIDE_WINDOW_CHECK_PARTIAL;
    gEditor.autoCheckPartialActive = true;
    std::mt19937 random(7);
    for (int i = 0; i < FULL_LOG; ++i) {
        QsoRecord& q = recordAt(i);
        std::memset(&q, 0, sizeof q);
        unsigned station = random() % 600;
        std::snprintf(q.call, sizeof q.call, "OH%u%c%c%c", station % 10, 'A' + station / 260 % 26,
                      'A' + station / 10 % 26, 'A' + random() % 3);
        q.time = static_cast<uint16_t>(13 * 60 + i * 120 / FULL_LOG);
        q.band = random() % 2 ? 40 : 80;
        q.numberRcvd = static_cast<int16_t>(1 + station % 400);
        std::strcpy(q.groupRcvd, "     ");
        q.mark = ' ';
        gLog.count = i + 1;
    }
}

QsoRecord entering(const char* call) {
    QsoRecord r{};
    std::strcpy(r.call, call);
    r.time = 14 * 60;
    r.band = 80;
    r.numberRcvd = NO_NUMBER;
    std::strcpy(r.groupRcvd, "     ");
    return r;
}

void BM_AutoCheckPartialRefresh(benchmark::State& state) {
    fillLog();
    QsoRecord record = entering(state.range(0) == 0 ? "OHA" : "OH3AB");
    for (auto _ : state) {
        checkPartial(record, FULL_LOG - 1, true);
        benchmark::DoNotOptimize(gVideo.cells[1][1]);
    }
}
BENCHMARK(BM_AutoCheckPartialRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CheckCall(benchmark::State& state) {
    fillLog();
    QsoRecord record = entering(recordAt(FULL_LOG / 2).call);
    for (auto _ : state) {
        checkCall(record, FULL_LOG - 1);
        benchmark::DoNotOptimize(gVideo.cells[1][1]);
    }
}
BENCHMARK(BM_CheckCall)->Unit(benchmark::kMicrosecond);
}  // namespace
