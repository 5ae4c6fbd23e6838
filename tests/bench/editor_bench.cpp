// SPDX-License-Identifier: GPL-3.0-or-later
// Entry editor speed on a full log: one typed character of a call, with the
// screen update the renderer sends for it, and the bytes that update takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/editor_hooks.h"
#include "app/entry_editor.h"
#include "app/log_window.h"
#include "app/new_record.h"
#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/terminal_output.h"
#include "platform/video_memory.h"
#include "rules/scoring.h"
#include "ui/screen.h"

namespace {
// A full log (1022 contacts) and the new record after them, in the editor.
void startEditingOnAFullLog() {
    resetLog();
    resetRules();
    gRules.selectedContest = 2;
    resetSettings();
    resetVideo();
    resetScreen();
    resetScoring();
    resetEditor();
    resetEditorHooks();
    gSideWindow.mode = 0;
    useTestKeys(true);
    for (int i = 0; i < LOG_CAPACITY_LIMIT - 2; ++i) {
        gLog.count = i + 1;
        initNewRecord(i);
        std::snprintf(recordAt(i).call, sizeof recordAt(i).call, "OH%dA%c%c", i % 10, 'A' + i % 26,
                      'A' + (i / 26) % 26);
    }
    recountAndShow();
    gLog.count = LOG_CAPACITY_LIMIT - 1;
    initNewRecord(gLog.count - 1);
    gLog.lastRowWaiting = true;
    gLog.editIndex = gLog.count - 1;
    gLog.editSnapshot = recordAt(gLog.editIndex);
    showRow(5, recordAt(gLog.editIndex));
    beginEdit(recordAt(gLog.editIndex), EDIT_NEW);
}

// One character typed into the call and taken back again, each followed by
// the renderer's update of the terminal.
void BM_TypeCallCharacter(benchmark::State& state) {
    startEditingOnAFullLog();
    TerminalFrame frame;
    resetTerminalFrame(frame);
    std::string out;
    renderVideo(gVideo, frame, out);
    size_t bytes = 0;
    long characters = 0;
    for (auto _ : state) {
        out.clear();
        handleEditorKey('A');
        renderVideo(gVideo, frame, out);
        bytes += out.size();
        out.clear();
        handleEditorKey(KEY_BACKSPACE);
        renderVideo(gVideo, frame, out);
        characters += 1;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["terminal_bytes_per_char"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(characters ? characters : 1));
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypeCallCharacter);

// Leaving the call field on a full log: the dupe test over the whole log.
void BM_LeaveCallField(benchmark::State& state) {
    startEditingOnAFullLog();
    for (const char* p = "2ABC"; *p; ++p) handleEditorKey(*p);
    for (auto _ : state) {
        leaveCallField();
        benchmark::DoNotOptimize(gVideo.cells[DUPE_ROW][18].ch);
    }
}
BENCHMARK(BM_LeaveCallField);
}  // namespace
